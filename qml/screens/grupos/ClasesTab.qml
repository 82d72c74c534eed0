pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The classes of the group's calendar: from today in its semester, or all of them.
Item {
    id: root
    required property GrupoDetalleScreen screen
    required property real side

    VmEmptyState {
        objectName: "noClasses"
        anchors.centerIn: parent
        visible: !root.screen.hayClases
        icon: "event"
        message: "Sin clases registradas"
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 12
        visible: root.screen.hayClases
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: root.side
            Layout.rightMargin: root.side
            spacing: 8
            Text {
                objectName: "classesHeader"
                Layout.fillWidth: true
                text: root.screen.clasesEncabezado
                color: AppTheme.muted
                font: AppText.text(13, 600)
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            AppButton {
                objectName: "verTodoButton"
                kind: "text"
                tone: AppTheme.gold
                iconName: root.screen.verTodoIcono
                text: root.screen.verTodoTexto
                onClicked: root.screen.verTodo = !root.screen.verTodo
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            VmEmptyState {
                objectName: "noUpcoming"
                anchors.centerIn: parent
                visible: root.screen.clases.length === 0
                icon: "event_busy"
                message: root.screen.sinProximas
            }

            ListView {
                id: list
                objectName: "classesList"
                anchors.fill: parent
                visible: root.screen.clases.length > 0
                clip: true
                spacing: 8
                bottomMargin: 96
                leftMargin: root.side
                rightMargin: root.side
                model: root.screen.clases
                delegate: ClaseCard {
                    required property var modelData
                    required property int index
                    width: list.width - 2 * root.side
                    card: modelData
                    canManage: root.screen.canManageClases
                    onEditRequested: root.screen.editarClase(index)
                    onDeleteRequested: root.screen.eliminarClase(index)
                }
            }
        }
    }
}
