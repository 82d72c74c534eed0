pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A tool tip in the colours of the mode (the toolkit's own one keeps its light default).
ToolTip {
    id: root
    delay: 500
    padding: 8

    contentItem: Text {
        text: root.text
        color: AppTheme.ink
        font: AppText.text(12, 500)
        textFormat: Text.PlainText
    }
    background: Rectangle {
        radius: 8
        color: AppTheme.surface
        border.width: 1
        border.color: AppTheme.border
    }
}
