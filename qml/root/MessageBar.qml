pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Transient feedback at the bottom of the window, in the colour of its tone, with an optional action.
Rectangle {
    id: bar

    property string text
    property string actionLabel
    property int actionId: 0
    property string iconName

    function show(text: string, color: string, durationMs: int, actionLabel: string, actionId: int,
                  iconName: string) {
        bar.text = text
        bar.iconName = iconName
        bar.color = color
        bar.actionLabel = actionLabel
        bar.actionId = actionId
        hideTimer.interval = Math.max(1000, durationMs)
        hideTimer.restart()
        bar.opacity = 1
    }

    // An alert, so a screen reader reads it out as it appears.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: bar.text
    Accessible.ignored: !bar.visible

    width: Math.min(560, (parent ? parent.width : 600) - 32)
    implicitHeight: row.implicitHeight + 24
    radius: 12
    opacity: 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 180 } }

    Timer {
        id: hideTimer
        onTriggered: bar.opacity = 0
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 8
        AppIcon {
            visible: bar.iconName.length > 0
            name: bar.iconName
            size: 20
            color: "#FFFFFF"
        }
        Text {
            Layout.fillWidth: true
            text: bar.text
            textFormat: Text.PlainText
            color: "#FFFFFF"
            font: AppText.text(13.5)
            wrapMode: Text.Wrap
        }
        AppButton {
            visible: bar.actionLabel.length > 0
            text: bar.actionLabel
            kind: "text"
            tone: "#FFFFFF"
            onClicked: {
                Ui.triggerMessageAction(bar.actionId)
                bar.opacity = 0
            }
        }
    }
}
