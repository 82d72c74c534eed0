pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The floating save bar: slides up and fades in while something differs from what was loaded.
Rectangle {
    id: root
    required property PortalPerfilScreen screen
    readonly property bool mostrada: root.screen.dirty

    objectName: "barraGuardar"
    implicitHeight: 68
    radius: 16
    color: AppTheme.surface
    border.width: 1
    border.color: AppTheme.alpha(AppTheme.gold, 0.5)
    opacity: root.mostrada ? 1 : 0
    enabled: root.mostrada
    transform: Translate {
        y: root.mostrada ? 0 : root.height + 24
        Behavior on y {
            NumberAnimation { duration: 240; easing.type: Easing.OutCubic }
        }
    }
    Behavior on opacity {
        NumberAnimation { duration: 200 }
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10
        AppButton {
            objectName: "descartar"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            kind: "outlined"
            text: "Descartar"
            enabled: !root.screen.saving
            onClicked: root.screen.descartar()
        }
        AppButton {
            objectName: "guardar"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            tone: AppTheme.gold
            iconName: "check"
            text: root.screen.textoGuardar
            busy: root.screen.saving
            labelWhileBusy: true
            enabled: !root.screen.saving
            onClicked: root.screen.guardar()
        }
    }
}
