pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The text field of the theme: filled, rounded, outlined; gold outline while focused. Optional icons
// at either end (muted); extra controls at the end go into `trailing`.
TextField {
    id: root
    property string leadingIcon
    default property alias trailing: trailingRow.data

    leftPadding: 14 + (root.leadingIcon !== "" ? 30 : 0)
    rightPadding: 14 + (trailingRow.width > 0 ? trailingRow.width + 6 : 0)
    topPadding: 14
    bottomPadding: 14
    font: AppText.text(14)
    color: AppTheme.ink
    placeholderTextColor: AppTheme.alpha(AppTheme.muted, 0.75)
    selectionColor: AppTheme.alpha(AppTheme.gold, 0.4)
    selectedTextColor: AppTheme.ink
    verticalAlignment: TextInput.AlignVCenter
    Accessible.role: Accessible.EditableText
    Accessible.name: root.placeholderText

    background: Rectangle {
        implicitWidth: 200
        radius: 12
        color: AppTheme.fieldFill
        border.width: root.activeFocus ? 1.4 : 1
        border.color: root.activeFocus ? AppTheme.gold : AppTheme.border

        AppIcon {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: root.leadingIcon !== ""
            name: root.leadingIcon
            size: 20
            color: AppTheme.muted
        }
    }

    Row {
        id: trailingRow
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
    }
}
