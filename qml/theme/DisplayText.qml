pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Bebas Neue for headlines, greetings, counters and titles.
Text {
    id: root
    property real size: 24
    property real tracking: 1.6

    color: AppTheme.ink
    font: AppText.display(root.size, root.tracking)
    lineHeightMode: Text.FixedHeight
    lineHeight: root.size * AppText.displayHeight
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
}
