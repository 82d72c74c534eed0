pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// An entry of the side panel: icon and label; the selected one carries a gold marker and a bold
// label, every entry takes a tint under the pointer.
Item {
    id: root
    required property string iconName
    required property string label
    property bool selected: false
    property color tone: AppTheme.ink
    signal chosen()

    implicitHeight: 46
    activeFocusOnTab: true
    Accessible.role: Accessible.PageTab
    Accessible.name: root.label
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.onPressAction: root.chosen()
    Keys.onSpacePressed: root.chosen()
    Keys.onReturnPressed: root.chosen()

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        radius: 10
        color: root.selected ? AppTheme.alpha(AppTheme.gold, 0.10)
                             : AppTheme.alpha(AppTheme.ink, area.containsMouse ? 0.05 : 0)
        Behavior on color {
            ColorAnimation { duration: 120 }
        }
    }
    Rectangle {
        visible: root.selected
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 3
        height: 22
        radius: 1.5
        color: AppTheme.gold
    }
    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: 28
        spacing: 14
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.iconName
            color: root.selected ? AppTheme.gold : AppTheme.muted
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            color: root.tone
            font: AppText.text(14, root.selected ? 700 : 500)
            textFormat: Text.PlainText
        }
    }
    FocusRing {
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        shown: root.activeFocus
        gap: -2
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.chosen()
    }
}
