pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The upload tile of a photo strip: "Agregar foto", or a progress indicator while that strip's
// upload runs (taps are then ignored).
Rectangle {
    id: root
    required property bool subiendo
    signal subir()

    objectName: "subirFoto"
    radius: 12
    color: AppTheme.alpha(AppTheme.ink, 0.04)
    border.width: 1
    border.color: AppTheme.alpha(AppTheme.ink, 0.25)

    AppProgress {
        anchors.centerIn: parent
        size: 24
        visible: root.subiendo
    }
    Column {
        anchors.centerIn: parent
        spacing: 6
        visible: !root.subiendo
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "add_a_photo"
            size: 26
            color: AppTheme.muted
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: "Agregar\nfoto"
            font: AppText.text(12, 500)
            color: AppTheme.muted
            textFormat: Text.PlainText
        }
    }
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: "Agregar foto"
    Accessible.onPressAction: root.subir()
    Keys.onSpacePressed: root.subir()
    Keys.onReturnPressed: root.subir()

    FocusRing {
        shown: root.activeFocus
    }
    MouseArea {
        anchors.fill: parent
        enabled: !root.subiendo
        cursorShape: Qt.PointingHandCursor
        onClicked: root.subir()
    }
}
