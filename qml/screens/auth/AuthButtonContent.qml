pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// What an AuthButton shows: its icon and label, or a small progress indicator while busy.
Item {
    id: content
    required property bool busy
    required property string iconName
    required property string label
    required property font labelFont
    required property color foreground

    implicitWidth: row.implicitWidth
    implicitHeight: Math.max(row.implicitHeight, 18)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        visible: !content.busy

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: content.iconName !== ""
            name: content.iconName
            size: 18
            color: content.foreground
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: content.label
            font: content.labelFont
            color: content.foreground
            textFormat: Text.PlainText
        }
    }
    AppProgress {
        anchors.centerIn: parent
        visible: content.busy
        size: 18
        color: content.foreground
    }
}
