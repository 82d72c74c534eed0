pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The top of a settings sheet: grab handle, overline and title.
ColumnLayout {
    id: root
    property string overline
    property string title
    spacing: 0

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 10
        Layout.bottomMargin: 18
        Layout.preferredWidth: 40
        Layout.preferredHeight: 4
        radius: 2
        color: AppTheme.border
    }
    OverlineText {
        text: root.overline
    }
    DisplayText {
        Layout.topMargin: 6
        text: root.title
        size: 26
    }
}
