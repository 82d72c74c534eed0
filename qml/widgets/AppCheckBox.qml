pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A check box in the program's colours: gold with a tick when checked, an outlined box otherwise
// (the plain style's white box glares on the dark theme).
CheckBox {
    id: root

    Accessible.role: Accessible.CheckBox
    Accessible.name: root.text
    Accessible.checkable: true
    Accessible.checked: root.checked

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    FocusRing {
        shown: root.visualFocus
        radius: 8
    }

    indicator: Rectangle {
        implicitWidth: 20
        implicitHeight: 20
        x: root.leftPadding
        y: root.topPadding + (root.availableHeight - height) / 2
        radius: 5
        color: root.checked ? AppTheme.gold : "transparent"
        border.width: root.checked ? 0 : 1.5
        border.color: root.visualFocus || root.hovered ? AppTheme.gold : AppTheme.muted
        opacity: root.enabled ? 1 : 0.5

        AppIcon {
            anchors.centerIn: parent
            visible: root.checked
            name: "check"
            size: 16
            color: AppTheme.onPrimary
        }
    }
}
