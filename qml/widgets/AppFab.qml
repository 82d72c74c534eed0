pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The floating action button: gold, dark icon, radius 16, a small shadow.
AbstractButton {
    id: root
    property string iconName: "add"
    property string toolTip

    implicitWidth: 56
    implicitHeight: 56
    hoverEnabled: true
    AppToolTip {
        visible: root.toolTip !== "" && root.hovered
        text: root.toolTip
    }

    Accessible.role: Accessible.Button
    Accessible.name: root.toolTip

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    FocusRing {
        shown: root.visualFocus
        radius: 19
    }

    background: Item {
        SoftShadow {
            anchors.fill: parent
            radius: 16
            blur: 6
            offsetY: 2
            color: AppTheme.alpha("black", 0.3)
        }
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: root.down ? Qt.darker(AppTheme.gold, 1.12) : root.hovered ? Qt.lighter(AppTheme.gold, 1.06)
                                                                            : AppTheme.gold
        }
    }
    contentItem: AppIcon {
        name: root.iconName
        size: 24
        color: AppTheme.onTertiary
    }
}
