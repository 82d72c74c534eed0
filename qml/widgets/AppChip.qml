pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A chip: field fill, outlined, radius 10. Checked chips take a gold tint and border with bold text
// in the normal ink (gold text on the tint is too faint to read); `removable` adds a cross that
// emits `removed`. A gold ring shows keyboard focus.
AbstractButton {
    id: root
    property bool removable: false
    signal removed()

    checkable: true
    hoverEnabled: true
    leftPadding: 10
    rightPadding: root.removable ? 6 : 10
    topPadding: 4
    bottomPadding: 4
    implicitHeight: Math.max(30, implicitContentHeight + topPadding + bottomPadding)
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    font: AppText.text(12, root.checked ? 700 : 500)

    // A chip is a check box to a screen reader: its text and whether it is on.
    Accessible.role: Accessible.CheckBox
    Accessible.name: root.text
    Accessible.checkable: root.checkable
    Accessible.checked: root.checked

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: 10
        color: root.checked ? AppTheme.alpha(AppTheme.gold, 0.14) : AppTheme.fieldFill
        border.width: root.visualFocus ? 2 : 1
        border.color: root.visualFocus ? AppTheme.gold
                    : root.checked ? AppTheme.alpha(AppTheme.gold, 0.6) : AppTheme.border
    }
    contentItem: Row {
        spacing: 4
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: root.font
            color: AppTheme.ink
            textFormat: Text.PlainText
        }
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.removable
            name: "close"
            size: 16
            color: AppTheme.muted
            TapHandler {
                onTapped: root.removed()
            }
        }
    }
}
