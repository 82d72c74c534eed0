pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// An entry of the settings list: gold-tinted round icon, title, optional subtitle, chevron. The
// danger tone paints the icon and title red.
Item {
    id: root
    property string iconName
    property string title
    property string subtitle
    property bool danger: false
    readonly property color tone: root.danger ? AppTheme.danger : AppTheme.gold
    signal clicked()

    implicitWidth: 300
    implicitHeight: Math.max(64, row.implicitHeight + 24)

    Rectangle {
        anchors.fill: parent
        color: AppTheme.alpha(AppTheme.ink, area.pressed ? 0.08 : area.containsMouse ? 0.04 : 0)
    }
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: root.title
    Accessible.onPressAction: root.clicked()
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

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

        Rectangle {
            Layout.preferredWidth: 38
            Layout.preferredHeight: 38
            radius: 19
            color: AppTheme.alpha(root.tone, 0.14)
            AppIcon {
                anchors.centerIn: parent
                name: root.iconName
                size: 20
                color: root.tone
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: root.title
                font: AppText.text(14.5, 500)
                color: root.danger ? AppTheme.danger : AppTheme.ink
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Text {
                Layout.fillWidth: true
                visible: root.subtitle !== ""
                text: root.subtitle
                font: AppText.text(12)
                color: AppTheme.muted
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }
        AppIcon {
            name: "chevron_right"
            size: 22
            color: AppTheme.muted
        }
    }
}
