pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One group: icon, name and weekdays, the graduated pill, the options (administrators), then the
// student count and the calendar and semester pill. Hovering turns the border gold.
VmCard {
    id: root
    required property var tile
    property bool compact: false
    property bool canEdit: false
    signal opened()
    signal editRequested()
    signal deleteRequested()

    padding: root.compact ? 12 : 16
    tapAction: () => root.opened()
    Accessible.name: root.tile.resumen

    ColumnLayout {
        anchors.fill: parent
        spacing: root.compact ? 8 : 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Rectangle {
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                radius: 20
                color: AppTheme.alpha(AppTheme.gold, 0.16)
                AppIcon {
                    anchors.centerIn: parent
                    name: "groups"
                    size: 22
                    color: AppTheme.gold
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "tileName"
                    Layout.fillWidth: true
                    text: root.tile.nombre
                    color: AppTheme.ink
                    font: AppText.text(15, 700)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: "tileDays"
                    Layout.fillWidth: true
                    visible: root.tile.dias !== ""
                    text: root.tile.dias
                    color: AppTheme.muted
                    font: AppText.text(12)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
            }
            VmBadge {
                objectName: "graduatedPill"
                visible: root.tile.graduado
                text: "GRADUADO"
                fill: AppTheme.alpha(AppTheme.gold, 0.16)
                textColor: AppTheme.gold
            }
            AppIconButton {
                id: optionsButton
                objectName: "optionsButton"
                visible: root.canEdit
                iconName: "more_vert"
                toolTip: "Opciones"
                Accessible.name: root.tile.nombreMenu
                onClicked: options.popup(optionsButton, 0, optionsButton.height)
            }
        }

        VmDivider {
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            DisplayText {
                objectName: "tileTotal"
                text: root.tile.total
                size: root.compact ? 24 : 30
            }
            OverlineText {
                Layout.alignment: Qt.AlignVCenter
                text: "ESTUDIANTES"
                color: AppTheme.muted
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                objectName: "tileFee"
                visible: root.tile.mensualidad !== ""
                text: root.tile.mensualidad
                color: AppTheme.muted
                font: AppText.text(12, 500)
                textFormat: Text.PlainText
            }
            VmBadge {
                objectName: "calendarPill"
                visible: root.tile.pastilla !== ""
                text: root.tile.pastilla
            }
        }
    }

    Menu {
        id: options
        objectName: "optionsMenu"
        padding: 4
        background: Rectangle {
            implicitWidth: 180
            radius: 12
            color: AppTheme.surface
            border.width: 1
            border.color: AppTheme.border
        }
        OptionItem {
            objectName: "editOption"
            text: "Editar"
            iconName: "edit"
            tone: AppTheme.ink
            onTriggered: root.editRequested()
        }
        OptionItem {
            objectName: "deleteOption"
            text: "Eliminar"
            iconName: "delete"
            tone: AppTheme.danger
            onTriggered: root.deleteRequested()
        }
    }

    component OptionItem: MenuItem {
        id: item
        property string iconName
        property color tone
        hoverEnabled: true
        contentItem: Row {
            spacing: 10
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: item.iconName
                size: 18
                color: item.tone
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: item.text
                color: item.tone
                font: AppText.text(14)
                textFormat: Text.PlainText
            }
        }
        background: Rectangle {
            radius: 8
            color: item.hovered ? AppTheme.alpha(AppTheme.ink, 0.06) : "transparent"
        }
    }
}
