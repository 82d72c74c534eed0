pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// A row of the account section: an icon, a title, a subtitle and a chevron.
Item {
    id: root
    required property string icono
    required property string titulo
    property string subtitulo
    property color tono: AppTheme.gold
    property color tonoTitulo: AppTheme.ink
    property bool chevron: true
    signal clicked()

    implicitWidth: 300
    implicitHeight: Math.max(60, row.implicitHeight + 24)

    Rectangle {
        anchors.fill: parent
        color: AppTheme.alpha(AppTheme.ink, area.pressed ? 0.08 : area.containsMouse ? 0.04 : 0)
    }
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: root.titulo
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
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        spacing: 14
        AppIcon {
            name: root.icono
            size: 22
            color: root.tono
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: root.titulo
                color: root.tonoTitulo
                font: AppText.text(14.5, 600)
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Text {
                Layout.fillWidth: true
                visible: root.subtitulo !== ""
                text: root.subtitulo
                color: AppTheme.muted
                font: AppText.text(12)
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
            }
        }
        AppIcon {
            visible: root.chevron
            name: "chevron_right"
            size: 20
            color: AppTheme.muted
        }
    }
}
