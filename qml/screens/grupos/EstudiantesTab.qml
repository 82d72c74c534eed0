pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The group's data card, then its students; a card opens the person, the cap the student file.
// A group holds a few dozen students: one scrolling column made at once.
Flickable {
    id: root
    required property GrupoDetalleScreen screen
    required property real side

    objectName: "studentsList"
    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 48
    boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: column
        x: root.side
        y: 16
        width: root.width - 2 * root.side
        spacing: 0

        VmCard {
            objectName: "groupCard"
            Layout.fillWidth: true
            Layout.preferredHeight: rows.implicitHeight + 8
            visible: root.screen.datosGrupo.length > 0
            ColumnLayout {
                id: rows
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.topMargin: 4
                spacing: 0
                Repeater {
                    model: root.screen.datosGrupo
                    ColumnLayout {
                        id: row
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        spacing: 0
                        VmDivider {
                            Layout.fillWidth: true
                            visible: row.index > 0
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.margins: 12
                            Layout.leftMargin: 16
                            spacing: 0
                            OverlineText {
                                Layout.preferredWidth: 110
                                text: row.modelData.etiqueta.toUpperCase()
                                size: 10
                                color: AppTheme.muted
                            }
                            Text {
                                Layout.fillWidth: true
                                text: row.modelData.valor
                                color: AppTheme.ink
                                font: AppText.text(14, 500)
                                wrapMode: Text.WordWrap
                                textFormat: Text.PlainText
                            }
                        }
                    }
                }
            }
        }

        VmSectionTitle {
            Layout.fillWidth: true
            Layout.topMargin: 22
            text: root.screen.tabEstudiantes
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 6
            Layout.bottomMargin: 12
            spacing: 6
            AppIcon {
                name: "info"
                size: 16
                color: AppTheme.muted
            }
            Text {
                Layout.fillWidth: true
                text: "Matricula o retira estudiantes desde Personas → Asignar a grupo"
                color: AppTheme.muted
                font: AppText.text(12)
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
            }
        }
        VmEmptyState {
            objectName: "noStudents"
            Layout.fillWidth: true
            Layout.topMargin: 24
            visible: root.screen.estudiantes.length === 0
            icon: "person"
            message: "Sin estudiantes\nMatricúlalos desde Personas → Asignar a grupo"
        }

        Repeater {
            model: root.screen.estudiantes
            VmCard {
                id: card
                required property var modelData
                required property int index
                property bool photoLoaded: false
                Layout.fillWidth: true
                Layout.preferredHeight: 60
                Layout.bottomMargin: 8
                padding: 12
                tapAction: () => root.screen.abrirEstudiante(card.index)
                Accessible.name: card.modelData.resumen

                RowLayout {
                    anchors.fill: parent
                    spacing: 12
                    Item {
                        Layout.preferredWidth: 34
                        Layout.preferredHeight: 34
                        Rectangle {
                            anchors.fill: parent
                            radius: 17
                            color: AppTheme.alpha(AppTheme.gold, 0.14)
                            visible: !card.photoLoaded
                            Text {
                                anchors.centerIn: parent
                                text: card.modelData.posicion
                                color: AppTheme.gold
                                font: AppText.text(13, 700)
                                textFormat: Text.PlainText
                            }
                        }
                        // Made only for students with a photo: most have none, and a group opens
                        // faster without a masked image per row.
                        Repeater {
                            model: card.modelData.foto !== "" ? 1 : 0
                            Item {
                                anchors.fill: parent
                                RoundImage {
                                    id: photo
                                    anchors.fill: parent
                                    visible: photo.loaded
                                    source: card.modelData.foto
                                    onLoadedChanged: card.photoLoaded = photo.loaded
                                }
                                Rectangle {
                                    anchors.fill: parent
                                    radius: 17
                                    color: "transparent"
                                    border.width: 1.5
                                    border.color: AppTheme.gold
                                    visible: photo.loaded
                                }
                            }
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: card.modelData.nombre
                        color: AppTheme.ink
                        font: AppText.text(14, 600)
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                    }
                    AppIconButton {
                        objectName: "fichaButton"
                        iconName: "school"
                        iconSize: 20
                        color: AppTheme.gold
                        toolTip: "Ficha académica"
                        Accessible.name: card.modelData.nombreFicha
                        onClicked: root.screen.abrirFicha(card.index)
                    }
                    AppIcon {
                        name: "chevron_right"
                        color: AppTheme.muted
                    }
                }
            }
        }
    }
}
