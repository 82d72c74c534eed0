pragma ComponentBehavior: Bound
import QtQuick

// A blurred rounded-rectangle shadow drawn as stacked translucent layers (no shader effects): each
// layer grows a little and the overlap builds a soft edge about `blur` pixels wide.
Item {
    id: root
    property real radius: 16
    property real blur: 14
    property real offsetY: 4
    property color color: "black"
    readonly property int layers: 8

    Repeater {
        model: root.layers
        Rectangle {
            required property int index
            readonly property real spread: -root.blur / 2 + index * root.blur / (root.layers - 1)
            x: -spread
            y: root.offsetY - spread
            width: root.width + 2 * spread
            height: root.height + 2 * spread
            radius: Math.max(0, root.radius + spread)
            color: Qt.rgba(root.color.r, root.color.g, root.color.b, root.color.a / root.layers)
        }
    }
}
