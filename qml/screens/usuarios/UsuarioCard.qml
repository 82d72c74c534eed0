pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One staff account: initials, name, e-mail, role pill and the options menu. A tap edits.
VmCard {
    id: root
    required property string nombre
    required property string email
    required property string iniciales
    required property string rolTexto
    required property string rolIcono
    required property string resumen
    required property string nombreMenu

    signal chosen(string valor)

    tapAction: () => root.chosen("edit")
    Accessible.name: root.resumen

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 14

        Rectangle {
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            radius: 24
            color: AppTheme.alpha(AppTheme.gold, 0.14)
            Text {
                anchors.centerIn: parent
                text: root.iniciales
                color: AppTheme.gold
                font: AppText.text(16, 700)
                textFormat: Text.PlainText
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            Text {
                Layout.fillWidth: true
                text: root.nombre
                color: AppTheme.ink
                font: AppText.text(14.5, 600)
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
            Text {
                id: correo
                Layout.fillWidth: true
                text: root.email
                color: AppTheme.muted
                font: AppText.text(11)
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
                HoverHandler {
                    id: correoHover
                }
                AppToolTip {
                    visible: correoHover.hovered && root.email !== ""
                    text: root.email
                }
            }
            Rectangle {
                Layout.topMargin: 2
                implicitWidth: pill.implicitWidth + 16
                implicitHeight: 20
                radius: 10
                color: AppTheme.alpha(AppTheme.gold, 0.14)
                Row {
                    id: pill
                    anchors.centerIn: parent
                    spacing: 4
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: root.rolIcono
                        size: 12
                        color: AppTheme.gold
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.rolTexto
                        color: AppTheme.gold
                        font: AppText.text(9, 700, 1.2)
                        textFormat: Text.PlainText
                    }
                }
            }
        }

        AppIconButton {
            objectName: "opciones"
            iconName: "more_vert"
            toolTip: "Opciones"
            Accessible.name: root.nombreMenu
            color: AppTheme.muted
            onClicked: menu.popup()

            Menu {
                id: menu
                MenuItem {
                    text: "Editar"
                    onTriggered: root.chosen("edit")
                }
                MenuItem {
                    text: "Reenviar invitación"
                    onTriggered: root.chosen("invitar")
                }
                MenuItem {
                    id: eliminar
                    text: "Eliminar"
                    onTriggered: root.chosen("delete")
                    contentItem: Text {
                        text: eliminar.text
                        color: AppTheme.danger
                        font: eliminar.font
                        verticalAlignment: Text.AlignVCenter
                        textFormat: Text.PlainText
                    }
                }
            }
        }
    }
}
