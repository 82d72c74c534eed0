pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The body of a form sheet: a grab handle and the title, then the fields; it scrolls when the
// window is too short for it.
Item {
    id: root
    required property string title
    default property alias fields: column.data

    implicitWidth: 560
    implicitHeight: Math.min(column.implicitHeight + 40,
                             root.Window.height > 0 ? root.Window.height * 0.9 : column.implicitHeight + 40)

    // Scrolls so that `item` (a field or row of the sheet) is in view, e.g. when the keyboard moves.
    function ensureVisible(item: Item) {
        const top = item.mapToItem(column, 0, 0).y
        const bottom = top + item.height
        if (top < flick.contentY)
            flick.contentY = Math.max(0, top - 12)
        else if (bottom > flick.contentY + flick.height)
            flick.contentY = Math.min(flick.contentHeight - flick.height, bottom - flick.height + 12)
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            x: 24
            y: 0
            width: parent.width - 48
            spacing: 12

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 10
                Layout.preferredWidth: 40
                Layout.preferredHeight: 4
                radius: 2
                color: AppTheme.border
            }
            DisplayText {
                objectName: "sheetTitle"
                Layout.topMargin: 4
                text: root.title
                Accessible.role: Accessible.Heading
                Accessible.name: root.title
                size: 26
            }
        }
    }
}
