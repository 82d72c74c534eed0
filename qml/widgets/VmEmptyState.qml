pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// Centred: a gold-tinted circle with the icon, the message and, only when both a label and an action
// are given, an outlined button.
ColumnLayout {
    id: root
    required property string icon
    required property string message
    property string actionLabel
    // A function run by the button; without one no button is shown.
    property var action: null
    readonly property bool hasAction: root.actionLabel !== "" && typeof root.action === "function"

    spacing: 14

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 72
        Layout.preferredHeight: 72
        radius: 36
        color: AppTheme.alpha(AppTheme.gold, 0.12)

        AppIcon {
            anchors.centerIn: parent
            name: root.icon
            size: 30
            color: AppTheme.gold
        }
    }
    Text {
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: 360
        horizontalAlignment: Text.AlignHCenter
        text: root.message
        color: AppTheme.muted
        font: AppText.text(14)
        lineHeightMode: Text.FixedHeight
        lineHeight: 14 * 1.4
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
    }
    AppButton {
        objectName: "emptyStateAction"
        Layout.alignment: Qt.AlignHCenter
        visible: root.hasAction
        kind: "outlined"
        text: root.actionLabel
        onClicked: root.action.call(null)
    }
}
