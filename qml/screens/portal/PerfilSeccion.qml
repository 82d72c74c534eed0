import QtQuick
import QtQuick.Layouts
import Velmora

// A section of the profile editor: a short gold rule and its overline title.
ColumnLayout {
    id: root
    property string text

    spacing: 6
    Rectangle {
        implicitWidth: 28
        implicitHeight: 3
        color: AppTheme.gold
    }
    OverlineText {
        Layout.fillWidth: true
        text: root.text
        size: 11.5
    }
}
