pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A text field in the dark look of the sign-in screens, whatever the mode in force: filled, rounded,
// outlined, gold while focused and red while its message is shown. The label sits inside the field
// and moves up once the field has focus or text.
AppTextField {
    id: root
    property string label
    property bool invalid: false
    readonly property ThemePalette look: AppTheme.dark
    readonly property bool raised: root.activeFocus || root.text !== ""

    Accessible.name: root.label !== "" ? root.label : root.placeholderHint
    color: root.look.ink
    selectedTextColor: root.look.ink
    // A hint inside the empty field, drawn here because the style hides its own placeholder in a
    // focused centred field.
    property string placeholderHint
    topPadding: root.label !== "" ? 25 : 14
    bottomPadding: root.label !== "" ? 9 : 14

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 54
        radius: 12
        color: root.look.fieldFill
        border.width: root.activeFocus ? 1.4 : 1
        border.color: root.invalid ? AppTheme.danger : root.activeFocus ? AppTheme.gold : root.look.border

        AppIcon {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: root.leadingIcon !== ""
            name: root.leadingIcon
            size: 20
            color: root.look.muted
        }

        Text {
            x: root.horizontalAlignment === TextInput.AlignHCenter
               ? root.leftPadding + (root.width - root.leftPadding - root.rightPadding - width) / 2
               : root.leftPadding
            anchors.verticalCenter: parent.verticalCenter
            visible: root.placeholderHint !== "" && root.text === "" && (root.label === "" || root.raised)
            text: root.placeholderHint
            font: root.font
            color: AppTheme.alpha(root.look.muted, 0.75)
            textFormat: Text.PlainText
        }

        Text {
            x: root.leftPadding
            y: root.raised ? 8 : (parent.height - height) / 2
            visible: root.label !== ""
            text: root.label
            font: AppText.text(root.raised ? 11.5 : 14, root.raised ? 500 : 400)
            color: root.invalid ? AppTheme.danger : root.activeFocus ? AppTheme.gold : root.look.muted
            textFormat: Text.PlainText
            Behavior on y {
                NumberAnimation { duration: 120; easing.type: Easing.OutCubic }
            }
        }
    }
}
