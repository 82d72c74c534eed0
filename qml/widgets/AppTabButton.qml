pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A tab of AppTabBar: gold indicator under the selected label; selected Inter 13 bold in ink,
// others regular and muted.
TabButton {
    id: root
    hoverEnabled: true
    font: AppText.text(13, root.checked ? 700 : 400)

    Accessible.role: Accessible.PageTab
    Accessible.name: root.text

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    FocusRing {
        shown: root.visualFocus
        gap: -2
        radius: 8
    }

    contentItem: Text {
        text: root.text
        font: root.font
        color: root.checked ? AppTheme.ink : AppTheme.muted
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
    }
    background: Item {
        implicitHeight: 44
        Rectangle {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 16
            height: 2
            radius: 1
            color: AppTheme.gold
            visible: root.checked
        }
    }
}
