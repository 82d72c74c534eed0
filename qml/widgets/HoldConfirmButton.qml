pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A full-width confirmation control for destructive actions. On desktop a click fills it in 350 ms;
// on touch screens it must be held. `confirm` is emitted once, when the fill completes.
Item {
    id: root
    required property string label
    property string iconName
    property string holdingLabel: "Mantén presionado…"
    property int holdMs: 1400
    property color tone: AppTheme.danger
    readonly property alias progress: logic.progress
    readonly property alias confirmed: logic.confirmed
    property alias desktop: logic.desktop
    signal confirm()

    implicitWidth: 280
    implicitHeight: 52
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: logic.shownLabel
    Accessible.onPressAction: logic.click()
    Keys.onSpacePressed: logic.click()
    Keys.onReturnPressed: logic.click()
    Keys.onEnterPressed: logic.click()

    HoldConfirm {
        id: logic
        label: root.label
        holdingLabel: root.holdingLabel
        holdMs: root.holdMs
        onConfirm: root.confirm()
    }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: AppTheme.alpha(root.tone, AppTheme.holdFill.a)
    }
    Item {
        width: parent.width * logic.progress
        height: parent.height
        clip: true

        Rectangle {
            width: root.width
            height: root.height
            radius: 14
            color: AppTheme.alpha(root.tone, 0.28)
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: "transparent"
        border.width: 1.2
        border.color: AppTheme.alpha(root.tone, logic.progress > 0.02 ? 0.9 : 0.45)
    }

    Row {
        anchors.centerIn: parent
        spacing: 8

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.iconName !== ""
            name: root.iconName
            size: 18
            color: root.tone
        }
        Text {
            objectName: "holdLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: logic.shownLabel
            color: root.tone
            font: AppText.text(14, 700, 0.3)
            textFormat: Text.PlainText
        }
    }

    FocusRing {
        shown: root.activeFocus
        radius: 17
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onPressed: logic.press()
        onReleased: logic.release()
        onCanceled: logic.release()
        onClicked: logic.click()
    }
}
