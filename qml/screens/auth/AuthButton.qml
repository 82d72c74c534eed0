pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The theme's button kinds in the dark look of the sign-in screens, whatever the mode in force.
AppButton {
    id: root
    readonly property ThemePalette look: AppTheme.dark
    readonly property color shownForeground: root.filled ? root.look.onPrimary : root.tone

    tone: root.look.ink

    contentItem: AuthButtonContent {
        busy: root.busy
        iconName: root.iconName
        label: root.text
        labelFont: root.font
        foreground: root.shownForeground
    }

    background: Rectangle {
        implicitHeight: 40
        radius: 12
        color: root.filled ? root.tone
                           : AppTheme.alpha(root.look.ink, root.down ? 0.10 : root.hovered ? 0.05 : 0)
        border.width: root.outlined ? 1 : 0
        border.color: root.look.border

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: root.filled
            color: AppTheme.alpha(root.look.onPrimary, root.down ? 0.16 : root.hovered ? 0.08 : 0)
        }
    }
}
