import QtQuick
import QtQuick.Layouts
import Velmora

// The small gold-barred label over a group of cards.
RowLayout {
    id: root
    property string text

    spacing: 8
    Rectangle {
        implicitWidth: 18
        implicitHeight: 2
        color: AppTheme.gold
    }
    OverlineText {
        Layout.fillWidth: true
        text: root.text
        size: 11
    }
}
