pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Text in one of the named roles of the text style table ("titleLarge", "bodyMedium", …).
Text {
    id: root
    property string role: "bodyMedium"

    color: AppText.roleMuted(root.role) ? AppTheme.muted : AppTheme.ink
    font: AppText.roleFont(root.role)
    lineHeightMode: AppText.roleLineHeight(root.role) > 0 ? Text.FixedHeight : Text.ProportionalHeight
    lineHeight: AppText.roleLineHeight(root.role) > 0 ? AppText.roleLineHeight(root.role) : 1
    textFormat: Text.PlainText
}
