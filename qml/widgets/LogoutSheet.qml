pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The content of the sign-out sheet. Confirming replaces both buttons by a progress indicator while
// the sign-out runs.
ColumnLayout {
    id: root
    property bool busy: false
    signal confirmed()
    signal cancelled()

    spacing: 0

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 10
        Layout.bottomMargin: 18
        Layout.preferredWidth: 40
        Layout.preferredHeight: 4
        radius: 2
        color: AppTheme.border
    }
    OverlineText {
        text: "SESIÓN"
    }
    DisplayText {
        Layout.topMargin: 6
        text: "Cerrar sesión"
        size: 26
    }
    Text {
        Layout.topMargin: 8
        Layout.fillWidth: true
        text: "Se cerrará tu sesión en este equipo."
        color: AppTheme.muted
        font: AppText.text(14)
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
    }

    Item {
        Layout.fillWidth: true
        Layout.topMargin: 22
        implicitHeight: root.busy ? 52 : buttons.implicitHeight

        ColumnLayout {
            id: buttons
            anchors.left: parent.left
            anchors.right: parent.right
            visible: !root.busy
            spacing: 10

            HoldConfirmButton {
                objectName: "logoutHold"
                Layout.fillWidth: true
                label: "Mantén presionado para salir"
                iconName: "logout"
                onConfirm: root.confirmed()
            }
            AppButton {
                objectName: "logoutCancel"
                Layout.fillWidth: true
                Layout.preferredHeight: 46
                kind: "outlined"
                text: "Cancelar"
                onClicked: root.cancelled()
            }
        }
        AppProgress {
            anchors.centerIn: parent
            visible: root.busy
        }
    }
}
