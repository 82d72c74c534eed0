pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The top of a settings sheet: grab handle, overline and title. A dialog shows the title alone.
ColumnLayout {
    id: root
    property string overline
    property string title
    property bool handle: true
    spacing: 0

    Rectangle {
        objectName: "sheetHandle"
        visible: root.handle
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 10
        Layout.bottomMargin: 18
        Layout.preferredWidth: 40
        Layout.preferredHeight: 4
        radius: 2
        color: AppTheme.border
    }
    // Filling the width lets the header grow with the sheet, so the handle sits in its middle.
    OverlineText {
        Layout.fillWidth: true
        visible: root.overline !== ""
        text: root.overline
    }
    DisplayText {
        Layout.fillWidth: true
        Layout.topMargin: root.handle ? 6 : 24
        text: root.title
        Accessible.role: Accessible.Heading
        Accessible.name: root.title
        size: 26
    }
}
