pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The message of the field above it, in red; takes no room while empty.
Text {
    visible: text !== ""
    leftPadding: 14
    color: AppTheme.danger
    font: AppText.text(12, 500)
    wrapMode: Text.Wrap
    textFormat: Text.PlainText
}
