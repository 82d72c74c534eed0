pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The last page: a gold check that grows in, the welcome and the person's name.
ColumnLayout {
    id: root
    required property PrimerIngresoScreen screen
    readonly property ThemePalette look: AppTheme.dark

    spacing: 10

    Rectangle {
        id: check
        objectName: "check"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 92
        Layout.preferredHeight: 92
        radius: 46
        color: AppTheme.gold
        scale: root.screen.paso === 4 ? 1 : 0
        Behavior on scale {
            NumberAnimation { duration: 600; easing.type: Easing.OutElastic }
        }
        AppIcon {
            anchors.centerIn: parent
            name: "check"
            size: 44
            color: AppTheme.onTertiary
        }
    }
    OverlineText {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 14
        text: "BIENVENIDO A VELMORA"
        size: 11
    }
    DisplayText {
        objectName: "nombreExito"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.screen.nombreMayusculas
        size: 38
        color: root.look.ink
        wrapMode: Text.WordWrap
    }
    Text {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.screen.paginas[4].texto
        color: root.look.muted
        font: AppText.text(14)
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
    }
}
