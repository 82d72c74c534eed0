pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// One class of the agenda: the day column (coming days only), the group with its class number,
// the topics and a chevron. Tapping opens the group.
VmCard {
    id: root
    required property var entry
    signal chosen()

    padding: 14
    implicitHeight: row.implicitHeight + 28
    tapAction: () => root.chosen()
    Accessible.name: root.entry.resumen

    RowLayout {
        id: row
        width: parent.width
        spacing: 12

        OverlineText {
            objectName: "dayColumn"
            Layout.preferredWidth: 82
            Layout.alignment: Qt.AlignVCenter
            visible: root.entry.conDia
            text: root.entry.dia
            size: 9
            color: AppTheme.muted
            wrapMode: Text.WordWrap
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Text {
                    Layout.fillWidth: root.entry.clase === ""
                    text: root.entry.grupo
                    color: AppTheme.ink
                    font: AppText.text(14, 700)
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                Text {
                    Layout.fillWidth: true
                    visible: root.entry.clase !== ""
                    text: root.entry.clase
                    color: AppTheme.gold
                    font: AppText.text(11, 700)
                    textFormat: Text.PlainText
                }
            }
            Text {
                Layout.fillWidth: true
                text: root.entry.temas
                color: AppTheme.muted
                font: AppText.text(12)
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }
        AppIcon {
            Layout.alignment: Qt.AlignVCenter
            name: "chevron_right"
            color: AppTheme.muted
        }
    }
}
