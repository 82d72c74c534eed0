pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The group's class dates: today's (or the next) first, then the past ones newest first; a
// registered date opens into who came and who did not.
Item {
    id: root
    required property GrupoDetalleScreen screen
    required property real side
    readonly property var tab: root.screen.asistencias

    VmEmptyState {
        objectName: "noDates"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * root.side, 460)
        visible: root.tab.vacio === true
        icon: "event"
        message: root.tab.vacioTexto ?? ""
    }

    Flickable {
        objectName: "attendanceList"
        anchors.fill: parent
        visible: root.tab.vacio === false
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 112
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            x: root.side
            y: 16
            width: parent.width - 2 * root.side
            spacing: 8

            VmCard {
                objectName: "attendanceHeader"
                Accessible.name: root.tab.resumen ?? ""
                Layout.fillWidth: true
                Layout.preferredHeight: 76
                Layout.bottomMargin: 6
                padding: 16
                RowLayout {
                    anchors.fill: parent
                    spacing: 14
                    ColumnLayout {
                        spacing: 2
                        DisplayText {
                            objectName: "registradas"
                            text: root.tab.registradas ?? ""
                            size: 28
                        }
                        OverlineText {
                            text: "CLASES REGISTRADAS"
                            color: AppTheme.muted
                        }
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    Text {
                        text: root.tab.estudiantesTexto ?? ""
                        color: AppTheme.muted
                        font: AppText.text(13, 600)
                        textFormat: Text.PlainText
                    }
                }
            }

            Repeater {
                model: root.tab.fechas ?? []
                FechaAsistenciaCard {
                    required property var modelData
                    Layout.fillWidth: true
                    fila: modelData
                    onRegistrar: root.screen.registrarAsistencia(modelData.fecha)
                }
            }
        }
    }
}
