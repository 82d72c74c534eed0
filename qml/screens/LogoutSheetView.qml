pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The sign-out sheet. Confirming replaces both buttons by a progress indicator until the sign-out
// has finished; then the sheet closes itself.
Item {
    id: root
    required property LogoutDialog dialog

    implicitWidth: 480
    implicitHeight: column.implicitHeight + 24

    Connections {
        target: root.dialog
        function onSignedOut() {
            Ui.closeTop(true);
        }
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 24
        anchors.rightMargin: 24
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
            Accessible.role: Accessible.Heading
            Accessible.name: "Cerrar sesión"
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

        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 22
            visible: !root.dialog.busy
            spacing: 10

            HoldConfirmButton {
                objectName: "logoutHold"
                Layout.fillWidth: true
                label: "Mantén presionado para salir"
                iconName: "logout"
                onConfirm: root.dialog.confirm()
            }
            AppButton {
                objectName: "logoutCancel"
                Layout.fillWidth: true
                Layout.preferredHeight: 46
                kind: "outlined"
                text: "Cancelar"
                onClicked: Ui.closeTop(false)
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.topMargin: 22
            Layout.preferredHeight: 52
            visible: root.dialog.busy
            AppProgress {
                objectName: "logoutProgress"
                anchors.centerIn: parent
            }
        }
    }
}
