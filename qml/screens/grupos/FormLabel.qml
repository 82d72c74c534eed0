pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The small label above a field of the group and class forms.
Text {
    color: AppTheme.muted
    font: AppText.text(12, 600)
    textFormat: Text.PlainText
}
