pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The round indicator of a list pulled down past its top: it follows the pull, turns with it, and
// stays while the reload it started runs. Place it in the list's parent, centred over the list.
Rectangle {
    id: root
    required property Flickable flickable
    property bool busy: false

    z: 1
    y: root.flickable.y + (root.busy ? 16 : Math.min(16, -root.flickable.contentY - 40))
    width: 40
    height: 40
    radius: 20
    color: AppTheme.surface
    border.width: 1
    border.color: AppTheme.border
    visible: root.flickable.visible && (root.busy || root.flickable.contentY < -8)

    AppProgress {
        anchors.centerIn: parent
        size: 20
        rotation: root.busy ? 0 : -root.flickable.contentY * 3
    }
}
