pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A round icon button of the top bars and rows, with an optional tool tip.
AbstractButton {
    id: root
    property string iconName
    property real iconSize: 22
    property color color: AppTheme.ink
    property string toolTip

    implicitWidth: 40
    implicitHeight: 40
    hoverEnabled: true
    opacity: root.enabled ? 1 : 0.45

    AppToolTip {
        visible: root.toolTip !== "" && root.hovered
        text: root.toolTip
    }

    // Icon buttons say what they do; the tool tip is that text unless the owner names it.
    Accessible.role: Accessible.Button
    Accessible.name: root.toolTip

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    FocusRing {
        shown: root.visualFocus
        radius: width / 2
    }

    background: Rectangle {
        radius: width / 2
        color: AppTheme.alpha(AppTheme.ink, root.down ? 0.12 : root.hovered ? 0.06 : 0)
    }
    contentItem: AppIcon {
        name: root.iconName
        size: root.iconSize
        color: root.color
    }
}
