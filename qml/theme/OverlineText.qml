pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The small capitals label above titles; gold unless a colour is given.
Text {
    id: root
    property real size: 10

    color: AppTheme.gold
    font: AppText.overline(root.size)
    textFormat: Text.PlainText
}
