pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The strength of a new password: a bar filled by `value` (0 to 1) and the label, both in the level's
// colour. While not shown it keeps its height, so the form below does not jump.
RowLayout {
    id: root
    property bool shown: false
    property real value: 0
    property string label
    property color tone: AppTheme.danger
    property color trackColor: AppTheme.border

    implicitHeight: 18
    spacing: 12
    opacity: root.shown ? 1 : 0

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 5
        radius: 2.5
        color: root.trackColor

        Rectangle {
            width: parent.width * root.value
            height: parent.height
            radius: parent.radius
            color: root.tone
            Behavior on width {
                NumberAnimation { duration: 180; easing.type: Easing.OutCubic }
            }
        }
    }
    Rectangle {
        implicitWidth: 8
        implicitHeight: 8
        radius: 4
        color: root.tone
    }
    Text {
        objectName: "strengthLabel"
        text: root.label
        color: root.tone
        font: AppText.text(12, 600)
        textFormat: Text.PlainText
    }
}
