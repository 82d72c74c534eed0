pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// A section label of forms and settings lists: a short gold rule, then the text in capitals.
RowLayout {
    id: root
    property string text
    spacing: 8
    // A section of the form or list starts here: a screen reader lists and jumps to it by its text.
    Accessible.role: Accessible.Heading
    Accessible.name: root.text
    Rectangle {
        Layout.preferredWidth: 18
        Layout.preferredHeight: 2
        color: AppTheme.gold
    }
    OverlineText {
        text: root.text.toUpperCase()
        size: 11
    }
}
