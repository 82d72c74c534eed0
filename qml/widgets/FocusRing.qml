pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The keyboard focus mark: a gold outline just outside the element it is placed in, edged where the
// background is light so the mark stands out from it. It shows at once (no fade), so the focus is
// never hidden mid-animation.
Rectangle {
    id: ring
    property bool shown: false
    property real gap: 3

    anchors.fill: parent
    anchors.margins: -ring.gap
    visible: ring.shown
    color: "transparent"
    radius: 12
    border.width: 2
    border.color: AppTheme.gold

    Rectangle {
        anchors.fill: parent
        anchors.margins: -1
        radius: ring.radius + 1
        color: "transparent"
        border.width: 1
        border.color: AppTheme.focusEdge
    }
}
