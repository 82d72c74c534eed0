pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// Thumb gold when on, muted when off; track gold at 35 % when on, border colour at 60 % when off.
Switch {
    id: root

    Accessible.role: Accessible.CheckBox
    Accessible.name: root.text
    Accessible.checkable: true
    Accessible.checked: root.checked

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    FocusRing {
        shown: root.visualFocus
    }

    indicator: Rectangle {
        implicitWidth: 46
        implicitHeight: 26
        x: root.leftPadding
        y: (root.height - height) / 2
        radius: height / 2
        color: root.checked ? AppTheme.alpha(AppTheme.gold, 0.35) : AppTheme.alpha(AppTheme.border, 0.6)

        Rectangle {
            width: root.checked ? 20 : 16
            height: width
            radius: width / 2
            anchors.verticalCenter: parent.verticalCenter
            x: root.checked ? parent.width - width - 3 : 5
            color: root.checked ? AppTheme.gold : AppTheme.muted
            Behavior on x {
                NumberAnimation { duration: 120 }
            }
        }
    }
    contentItem: Text {
        leftPadding: root.indicator.width + 10
        verticalAlignment: Text.AlignVCenter
        text: root.text
        font: AppText.text(14)
        color: AppTheme.ink
        textFormat: Text.PlainText
    }
}
