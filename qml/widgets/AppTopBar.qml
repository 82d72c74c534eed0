pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The top bar: background colour, no elevation, title in Bebas Neue 22 (left-aligned unless centred).
// Buttons go into `leading` and `trailing`.
Rectangle {
    id: root
    property string title
    property bool centerTitle: false
    property alias leading: leadingRow.data
    property alias trailing: trailingRow.data

    implicitHeight: 56
    color: AppTheme.background

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 4

        Row {
            id: leadingRow
            Layout.alignment: Qt.AlignVCenter
            spacing: 4
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        Row {
            id: trailingRow
            Layout.alignment: Qt.AlignVCenter
            spacing: 4
        }
    }

    DisplayText {
        // Left-aligned after the leading buttons, or centred on the bar.
        x: root.centerTitle ? (root.width - width) / 2 : 8 + leadingRow.width + (leadingRow.width > 0 ? 12 : 8)
        width: Math.min(implicitWidth, root.width - 2 * Math.max(leadingRow.width, trailingRow.width) - 40)
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        Accessible.role: Accessible.Heading
        Accessible.name: root.title
        size: 22
        tracking: 2.5
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
