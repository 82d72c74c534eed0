pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A pill with a short text; neutral colours of the mode unless the caller gives a tone.
Rectangle {
    id: root
    required property string text
    property color fill: AppTheme.badgeFill
    property color textColor: AppTheme.badgeText

    implicitWidth: label.implicitWidth + 2 * 9
    implicitHeight: label.implicitHeight + 2 * 3.5
    radius: height / 2
    color: root.fill

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        color: root.textColor
        font: AppText.text(10.5, 600, 0.3)
        textFormat: Text.PlainText
    }
}
