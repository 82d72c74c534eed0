pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Cormorant Garamond italic for tag lines.
Text {
    id: root
    property real size: 15

    color: AppTheme.ink
    font: AppText.editorial(root.size)
    lineHeightMode: Text.FixedHeight
    lineHeight: root.size * AppText.editorialHeight
    textFormat: Text.PlainText
}
