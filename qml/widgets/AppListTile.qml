pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// A list row: muted leading icon, title (Inter 14.5, 500), optional subtitle and trailing controls.
Item {
    id: root
    property string text
    property string iconName
    property string subtitle
    property color iconColor: AppTheme.muted
    property color textColor: AppTheme.ink
    default property alias trailing: trailingRow.data
    signal clicked()

    implicitWidth: 300
    implicitHeight: Math.max(48, row.implicitHeight + 20)
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    // A row without a title (a record with a blank name) is still read out by its second line.
    Accessible.name: root.text !== "" ? root.text : root.subtitle
    Accessible.description: root.subtitle
    Accessible.onPressAction: root.clicked()
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    Rectangle {
        anchors.fill: parent
        color: AppTheme.alpha(AppTheme.ink, area.pressed ? 0.08 : area.containsMouse ? 0.04 : 0)
    }
    FocusRing {
        shown: root.activeFocus
        gap: -2
        radius: 8
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        spacing: 14

        AppIcon {
            visible: root.iconName !== ""
            name: root.iconName
            color: root.iconColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: root.text
                font: AppText.text(14.5, 500)
                color: root.textColor
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            StyledText {
                Layout.fillWidth: true
                visible: root.subtitle !== ""
                role: "bodyMedium"
                text: root.subtitle
                wrapMode: Text.WordWrap
            }
        }
        Row {
            id: trailingRow
            Layout.alignment: Qt.AlignVCenter
            spacing: 4
        }
    }
}
