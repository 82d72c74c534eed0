pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// A shortcut to a section: gold-tinted round icon, title, subtitle and an arrow.
VmCard {
    id: root
    required property var link
    signal chosen()

    padding: 14
    implicitHeight: row.implicitHeight + 28
    tapAction: () => root.chosen()
    Accessible.name: root.link.resumen

    RowLayout {
        id: row
        width: parent.width
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 20
            color: AppTheme.alpha(AppTheme.gold, 0.14)
            AppIcon {
                anchors.centerIn: parent
                name: root.link.icono
                size: 20
                color: AppTheme.gold
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: root.link.titulo
                color: AppTheme.ink
                font: AppText.text(14, 700)
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Text {
                Layout.fillWidth: true
                text: root.link.subtitulo
                color: AppTheme.muted
                font: AppText.text(12)
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }
        AppIcon {
            name: "arrow_forward"
            size: 18
            color: AppTheme.muted
        }
    }
}
