pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The three steps of recovery in equal columns: done steps gold with a check, the current one gold
// with its number and a light-gold label, later ones outlined with a muted number.
Row {
    id: root
    required property int paso
    readonly property ThemePalette look: AppTheme.dark

    Repeater {
        model: ["CORREO", "CÓDIGO", "CONTRASEÑA"]

        Column {
            id: step
            required property int index
            required property string modelData
            readonly property bool done: step.index < root.paso
            readonly property bool current: step.index === root.paso

            width: root.width / 3
            spacing: 8

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 26
                height: 26
                radius: 13
                color: step.done || step.current ? AppTheme.gold : "transparent"
                border.width: step.done || step.current ? 0 : 1.2
                border.color: root.look.border

                AppIcon {
                    anchors.centerIn: parent
                    visible: step.done
                    name: "check"
                    size: 16
                    color: AppTheme.onTertiary
                }
                Text {
                    anchors.centerIn: parent
                    visible: !step.done
                    text: step.index + 1
                    font: AppText.text(12, 700)
                    color: step.current ? AppTheme.onTertiary : root.look.muted
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: step.modelData
                font: AppText.text(10, 700, 1.4)
                color: step.current ? AppTheme.lightGold : step.done ? AppTheme.gold : root.look.muted
                textFormat: Text.PlainText
            }
        }
    }
}
