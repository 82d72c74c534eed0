pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A Material icon by its ligature name ("home", "people", "logout").
Text {
    id: root
    property string name
    property real size: 22

    text: root.name
    color: AppTheme.ink
    font.family: AppText.iconFamily
    font.pixelSize: Math.round(root.size)
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    width: root.size
    height: root.size
    textFormat: Text.PlainText
}
