pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The group's grades: one card per student with the averages per semester and area; a card opens
// the student's file, where grades are typed.
Item {
    id: root
    required property GrupoDetalleScreen screen
    required property real side

    VmEmptyState {
        objectName: "noGrades"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * root.side, 520)
        visible: root.screen.notas.length === 0
        icon: "notes"
        message: root.screen.sinNotas
    }

    Flickable {
        objectName: "gradesList"
        anchors.fill: parent
        visible: root.screen.notas.length > 0
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            x: root.side
            y: 16
            width: parent.width - 2 * root.side
            spacing: 10

            Repeater {
                model: root.screen.notas
                VmCard {
                    id: card
                    required property var modelData
                    required property int index
                    objectName: "gradeCard" + card.index
                    Layout.fillWidth: true
                    Layout.preferredHeight: rows.implicitHeight + 28
                    padding: 14
                    tapAction: () => root.screen.abrirNotas(card.index)
                    Accessible.name: card.modelData.resumen

                    ColumnLayout {
                        id: rows
                        anchors.left: parent.left
                        anchors.right: parent.right
                        spacing: 8
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            Text {
                                Layout.fillWidth: true
                                text: card.modelData.nombre
                                color: AppTheme.ink
                                font: AppText.text(14, 700)
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                            }
                            VmBadge {
                                visible: card.modelData.promedio !== ""
                                text: card.modelData.promedio
                                fill: AppTheme.alpha(card.modelData.tono || AppTheme.muted, 0.16)
                                textColor: card.modelData.tono || AppTheme.muted
                            }
                        }
                        Repeater {
                            model: card.modelData.semestres
                            RowLayout {
                                id: sem
                                required property var modelData
                                Layout.fillWidth: true
                                spacing: 14
                                Text {
                                    Layout.preferredWidth: 52
                                    text: sem.modelData.titulo
                                    color: AppTheme.muted
                                    font: AppText.text(12, 600)
                                    textFormat: Text.PlainText
                                }
                                Repeater {
                                    model: [["C", sem.modelData.c], ["P", sem.modelData.p], ["A", sem.modelData.a]]
                                    Column {
                                        id: col
                                        required property var modelData
                                        spacing: 1
                                        width: 40
                                        Text {
                                            text: col.modelData[0]
                                            color: AppTheme.muted
                                            font: AppText.text(10, 600)
                                            textFormat: Text.PlainText
                                        }
                                        Text {
                                            text: col.modelData[1]
                                            color: AppTheme.ink
                                            font: AppText.text(13)
                                            textFormat: Text.PlainText
                                        }
                                    }
                                }
                                Item {
                                    Layout.fillWidth: true
                                }
                                Text {
                                    text: sem.modelData.promedio
                                    color: sem.modelData.tono || AppTheme.muted
                                    font: AppText.text(15, 700)
                                    textFormat: Text.PlainText
                                }
                            }
                        }
                        Text {
                            text: "Toca para ver y editar notas"
                            color: AppTheme.muted
                            font: AppText.text(11)
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
        }
    }
}
