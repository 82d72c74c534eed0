pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A surface panel with a 1-pixel border. Given a tap action it shows a click pointer, a ripple and,
// while hovered, a gold border and a soft shadow that fade in over 140 ms.
Item {
    id: root
    default property alias content: body.data
    property real padding: 0
    // A function run on tap; without one the card is inert.
    property var tapAction: null
    readonly property bool tappable: typeof root.tapAction === "function"
    // A function run on a long press or a right click; without one both do nothing.
    property var holdAction: null
    readonly property bool holdable: typeof root.holdAction === "function"
    readonly property bool hovered: area.containsMouse
    property real hoverLevel: root.hovered ? 1 : 0
    Behavior on hoverLevel {
        NumberAnimation { duration: 140; easing.type: Easing.OutCubic }
    }

    // A card that acts is one element to the keyboard and to a screen reader: the owner names it with
    // a summary (Accessible.name); Enter or Space runs the tap action.
    activeFocusOnTab: root.tappable
    Accessible.role: root.tappable ? Accessible.Button : Accessible.Grouping
    Accessible.onPressAction: root.activar()
    Keys.onSpacePressed: root.activar()
    Keys.onReturnPressed: root.activar()
    Keys.onEnterPressed: root.activar()
    function activar() {
        if (root.tappable)
            root.tapAction.call(null);
    }

    implicitWidth: body.childrenRect.width + 2 * root.padding
    implicitHeight: body.childrenRect.height + 2 * root.padding

    // Made only while needed (a Repeater of 0 or 1: Loader cannot take bound components in Qt 6.4),
    // so long grids of cards carry no idle shadow layers.
    Repeater {
        model: root.hoverLevel > 0 ? 1 : 0
        SoftShadow {
            anchors.fill: parent
            opacity: root.hoverLevel
            color: AppTheme.cardShadow
            radius: 16
            blur: 14
            offsetY: 4
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: AppTheme.surface
        border.width: 1
        border.color: AppTheme.mix(AppTheme.border, AppTheme.alpha(AppTheme.gold, 0.55), root.hoverLevel)
    }

    InkRipple {
        id: ripple
        anchors.fill: parent
        radius: 16
    }

    // Below the content, so controls inside the card keep their own clicks.
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: root.tappable || root.holdable
        hoverEnabled: root.tappable
        acceptedButtons: root.holdable ? Qt.LeftButton | Qt.RightButton : Qt.LeftButton
        cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onPressed: mouse => ripple.press(mouse.x, mouse.y)
        onReleased: ripple.release()
        onCanceled: ripple.release()
        // A long press taken by the hold action makes the release no tap; untaken, the tap still comes.
        onPressAndHold: mouse => {
            if (root.holdable)
                root.holdAction.call(null);
            else
                mouse.accepted = false;
        }
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                root.holdAction.call(null);
            else if (root.tappable)
                root.tapAction.call(null);
        }
    }

    FocusRing {
        shown: root.activeFocus
        radius: 19
    }

    Item {
        id: body
        anchors.fill: parent
        anchors.margins: root.padding
    }
}
