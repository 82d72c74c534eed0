pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// One class: title, focus badge (indigo for "Expresión", sky blue otherwise), the administrator's
// pencil and bin, then date, number and semester.
VmCard {
    id: root
    required property var card
    property bool canManage: false
    signal editRequested()
    signal deleteRequested()

    readonly property color focusTone: root.card.expresion ? "#6366F1" : "#0EA5E9"

    padding: 14
    implicitHeight: content.implicitHeight + 28

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                objectName: "classTitle"
                Layout.fillWidth: true
                text: root.card.titulo
                color: AppTheme.ink
                font: AppText.text(14, 700)
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            VmBadge {
                visible: root.card.enfoque !== ""
                text: root.card.enfoque
                fill: AppTheme.alpha(root.focusTone, 0.16)
                textColor: root.focusTone
            }
            AppIconButton {
                objectName: "editClass"
                visible: root.canManage
                implicitWidth: 34
                implicitHeight: 34
                iconName: "edit"
                iconSize: 18
                color: AppTheme.muted
                toolTip: "Editar"
                onClicked: root.editRequested()
            }
            AppIconButton {
                objectName: "deleteClass"
                visible: root.canManage
                implicitWidth: 34
                implicitHeight: 34
                iconName: "delete"
                iconSize: 18
                color: AppTheme.danger
                toolTip: "Eliminar"
                onClicked: root.deleteRequested()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 14
            Row {
                spacing: 4
                visible: root.card.fecha !== ""
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "calendar_today"
                    size: 14
                    color: AppTheme.muted
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.card.fecha
                    color: AppTheme.muted
                    font: AppText.text(12)
                    textFormat: Text.PlainText
                }
            }
            Text {
                text: root.card.numero
                color: AppTheme.muted
                font: AppText.text(12)
                textFormat: Text.PlainText
            }
            Text {
                Layout.fillWidth: true
                text: root.card.semestre
                color: AppTheme.muted
                font: AppText.text(12)
                textFormat: Text.PlainText
            }
        }
    }
}
