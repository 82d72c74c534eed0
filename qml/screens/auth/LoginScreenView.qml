pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Velmora

// The sign-in screen, always in the dark look. By the width it is given: 900 or more shows the
// editorial panel, a thin rule and the form in a 520-pixel column; less shows one scrolling column
// with the small hero, the form and the server's host.
Rectangle {
    id: view
    readonly property ThemePalette look: AppTheme.dark
    readonly property bool wide: !Responsive.isMobile(view.width)
    readonly property real formColumn: 520
    // Entrance progress (0..1) of the panel or hero and of the form.
    property real panelIn: 0
    property real cardIn: 0

    color: view.look.background

    LoginScreen {
        id: screen
        shownOnTop: view.StackView.index > 0
    }

    ParallelAnimation {
        running: true
        NumberAnimation {
            target: view
            property: "panelIn"
            from: 0
            to: 1
            duration: 650
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: view
            property: "cardIn"
            from: 0
            to: 1
            duration: 910
            easing.type: Easing.OutCubic
        }
    }

    // A faint gold glow in the top left corner.
    Shape {
        id: glow
        readonly property real reach: 760
        x: -glow.reach / 2
        y: -glow.reach / 2
        width: glow.reach
        height: glow.reach
        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: glow.reach / 2
                centerY: glow.reach / 2
                centerRadius: glow.reach / 2
                focalX: glow.reach / 2
                focalY: glow.reach / 2
                GradientStop { position: 0; color: AppTheme.alpha(AppTheme.gold, 0.17) }
                GradientStop { position: 0.55; color: AppTheme.alpha(AppTheme.gold, 0.05) }
                GradientStop { position: 1; color: AppTheme.alpha(AppTheme.gold, 0) }
            }
            startX: 0
            startY: 0
            PathLine { x: glow.reach; y: 0 }
            PathLine { x: glow.reach; y: glow.reach }
            PathLine { x: 0; y: glow.reach }
            PathLine { x: 0; y: 0 }
        }
    }

    // The monogram, very large and almost transparent, in the bottom right corner.
    DisplayText {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: -size * 0.04
        anchors.bottomMargin: -size * 0.12
        text: "VM"
        size: Math.max(220, Math.min(view.height * 0.6, 480))
        tracking: 0
        color: AppTheme.alpha(AppTheme.gold, 0.05)
    }

    // Wide: the editorial panel.
    Item {
        id: panel
        visible: view.wide
        width: view.width - view.formColumn - 1
        height: view.height

        TextMetrics {
            id: headlineWidth
            font: AppText.display(74)
            text: "HACIA LA PASARELA."
        }
        LoginHeadline {
            readonly property real room: panel.width - 2 * x
            x: Math.max(48, Math.min(96, panel.width * 0.09))
            anchors.verticalCenter: parent.verticalCenter
            width: room
            // 74 unless the panel is too narrow for the longer line.
            size: Math.max(36, Math.min(74, Math.floor(74 * room / headlineWidth.advanceWidth)))
            tagline: true
            opacity: view.panelIn
            transform: Translate { y: 26 * (1 - view.panelIn) }
        }
    }
    Rectangle {
        visible: view.wide
        x: panel.width
        width: 1
        height: view.height
        color: view.look.border
    }

    // The form column (wide) or the whole screen (narrow).
    Flickable {
        id: scroller
        readonly property real margin: 32
        x: view.wide ? view.width - view.formColumn : 0
        width: view.wide ? view.formColumn : view.width
        height: view.height
        contentWidth: scroller.width
        contentHeight: Math.max(column.implicitHeight + 2 * scroller.margin, scroller.height)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: Math.min(440, scroller.width - 40)
            x: (scroller.width - column.width) / 2
            y: Math.max(scroller.margin, (scroller.height - column.implicitHeight) / 2)
            spacing: 28

            LoginHeadline {
                visible: !view.wide
                width: column.width
                size: 36
                logoHeight: 34
                centred: true
                opacity: view.panelIn
                transform: Translate { y: 26 * (1 - view.panelIn) }
            }
            LoginFormCard {
                width: column.width
                screen: screen
                wide: view.wide
                opacity: view.cardIn
                transform: Translate { y: 26 * (1 - view.cardIn) }
            }
            Column {
                width: column.width
                spacing: 6
                visible: !view.wide || !AppConfig.valid
                Text {
                    width: parent.width
                    visible: !view.wide
                    horizontalAlignment: Text.AlignHCenter
                    text: AppConfig.host
                    color: view.look.muted
                    font: AppText.text(12, 500, 0.4)
                    textFormat: Text.PlainText
                }
                Text {
                    width: parent.width
                    visible: !AppConfig.valid
                    horizontalAlignment: Text.AlignHCenter
                    text: AppConfig.error
                    color: AppTheme.danger
                    font: AppText.text(12.5)
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
            }
        }
    }
}
