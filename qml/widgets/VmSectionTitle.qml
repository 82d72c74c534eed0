pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// A short gold rule, then the title in capitals on one line.
RowLayout {
    id: root
    required property string text
    spacing: 10
    // A section of the screen starts here: a screen reader lists and jumps to it by its text.
    Accessible.role: Accessible.Heading
    Accessible.name: root.text

    Rectangle {
        Layout.preferredWidth: 18
        Layout.preferredHeight: 2
        Layout.alignment: Qt.AlignVCenter
        color: AppTheme.gold
    }
    DisplayText {
        Layout.fillWidth: true
        text: root.text.toUpperCase()
        size: 17
        tracking: 1.8
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
