pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A chip: field fill, outlined, radius 10. Checked chips take a gold tint; `removable` adds a cross
// that emits `removed`.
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
    font: AppText.text(12, 500)

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: 10
        color: root.checked ? AppTheme.alpha(AppTheme.gold, 0.14) : AppTheme.fieldFill
        border.width: 1
        border.color: root.checked ? AppTheme.alpha(AppTheme.gold, 0.6) : AppTheme.border
    }
    contentItem: Row {
        spacing: 4
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: root.font
            color: root.checked ? AppTheme.gold : AppTheme.ink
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
