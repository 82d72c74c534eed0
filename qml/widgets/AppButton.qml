pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The three button kinds of the theme: "filled" (ink on the mode's primary), "outlined" and "text".
// While busy it shows a small progress indicator instead of its label (or, with labelWhileBusy, instead
// of its icon, next to the label) and takes no clicks.
Button {
    id: root
    property string kind: "filled"
    property string iconName
    property bool busy: false
    property bool labelWhileBusy: false
    property color tone: AppTheme.ink
    // Label colour of a filled button (its background is the tone).
    property color labelColor: AppTheme.onPrimary

    readonly property bool filled: root.kind === "filled"
    readonly property bool outlined: root.kind === "outlined"
    readonly property color foreground: root.filled ? root.labelColor : root.tone

    enabled: !root.busy
    horizontalPadding: root.filled ? 24 : root.outlined ? 20 : 12
    verticalPadding: root.filled ? 14 : root.outlined ? 12 : 8
    font: root.filled ? AppText.text(14.5, 600, 0.3) : AppText.text(14, 600, 0.2)
    opacity: root.enabled || root.busy ? 1 : 0.45
    hoverEnabled: true

    Accessible.role: Accessible.Button
    Accessible.name: root.text

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    FocusRing {
        shown: root.visualFocus
        radius: 15
    }

    contentItem: ButtonContent {
        busy: root.busy
        labelWhileBusy: root.labelWhileBusy
        iconName: root.iconName
        label: root.text
        labelFont: root.font
        foreground: root.foreground
    }

    background: Rectangle {
        implicitHeight: 40
        radius: 12
        color: root.filled ? root.tone
                           : AppTheme.alpha(AppTheme.ink, root.down ? 0.10 : root.hovered ? 0.05 : 0)
        border.width: root.outlined ? 1 : 0
        border.color: AppTheme.border

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: root.filled
            color: AppTheme.alpha(AppTheme.onPrimary, root.down ? 0.16 : root.hovered ? 0.08 : 0)
        }
    }

    component ButtonContent: Item {
        id: content
        required property bool busy
        required property bool labelWhileBusy
        required property string iconName
        required property string label
        required property font labelFont
        required property color foreground

        implicitWidth: row.implicitWidth
        implicitHeight: Math.max(row.implicitHeight, 18)

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            visible: !content.busy || content.labelWhileBusy

            AppProgress {
                anchors.verticalCenter: parent.verticalCenter
                visible: content.busy
                size: 16
                color: content.foreground
            }
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: content.iconName !== "" && !content.busy
                name: content.iconName
                size: 18
                color: content.foreground
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: content.label
                font: content.labelFont
                color: content.foreground
                textFormat: Text.PlainText
            }
        }
        AppProgress {
            anchors.centerIn: parent
            visible: content.busy && !content.labelWhileBusy
            size: 18
            color: content.foreground
        }
    }
}
