import QtQuick
import Velmora

// The small label above a form field.
Text {
    font: AppText.text(12, 600)
    color: AppTheme.muted
    elide: Text.ElideRight
    textFormat: Text.PlainText
}
