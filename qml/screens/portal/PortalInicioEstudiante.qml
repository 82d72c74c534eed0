pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The student's home: greeting and group, next class with its countdown, attendance, the profile
// card while the profile is incomplete, the book of a student who is also a model. Pull to reload.
Item {
    id: root
    required property PortalShell shell
    readonly property alias inicio: inicio
    readonly property real pad: Responsive.isMobile(root.width) ? 16 : 24
    readonly property real ancho: Math.min(960, root.width) - 2 * root.pad

    InicioEstudiante {
        id: inicio
        persona: root.shell.persona
        academico: root.shell.academico
        book: root.shell.book
        esModelo: root.shell.esModelo
        // Counts only while the home is on screen.
        activo: root.visible
    }

    PullLista {
        id: lista
        anchors.fill: parent
        recargando: root.shell.recargando
        contentHeight: column.implicitHeight + 2 * root.pad
        onRecargar: root.shell.recargar()

        ColumnLayout {
            id: column
            x: (lista.width - root.ancho) / 2
            y: root.pad
            width: root.ancho
            spacing: 0

            OverlineText {
                objectName: "saludo"
                text: inicio.saludo
                size: 11
            }
            DisplayText {
                objectName: "grupo"
                Layout.fillWidth: true
                Layout.topMargin: 4
                text: inicio.grupo
                size: Responsive.isMobile(root.width) ? 40 : 52
                wrapMode: Text.WordWrap
            }

            // Next class: a dark card with a gold border in both modes.
            Rectangle {
                objectName: "proximaClase"
                Layout.fillWidth: true
                Layout.topMargin: 18
                implicitHeight: claseColumn.implicitHeight + 2 * 20
                radius: 16
                color: AppTheme.dark.surface
                border.width: 1
                border.color: AppTheme.gold

                ColumnLayout {
                    id: claseColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 20
                    spacing: 6
                    RowLayout {
                        spacing: 8
                        AppIcon {
                            name: "event"
                            size: 16
                            color: AppTheme.gold
                        }
                        OverlineText {
                            text: "PRÓXIMA CLASE"
                            size: 11
                        }
                    }
                    DisplayText {
                        objectName: "fechaClase"
                        Layout.fillWidth: true
                        text: inicio.fechaClase
                        size: Responsive.isMobile(root.width) ? 30 : 38
                        color: AppTheme.dark.ink
                        wrapMode: Text.WordWrap
                    }
                    Text {
                        objectName: "cuentaClase"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: inicio.cuenta
                        color: AppTheme.lightGold
                        font: AppText.text(14, 600)
                        wrapMode: Text.WordWrap
                        textFormat: Text.PlainText
                    }
                }
            }

            VmCard {
                objectName: "asistencias"
                Accessible.name: inicio.resumenAsistencias
                Layout.fillWidth: true
                Layout.topMargin: 14
                Layout.preferredHeight: asistenciaColumn.implicitHeight + 2 * 20
                padding: 20

                ColumnLayout {
                    id: asistenciaColumn
                    width: parent.width
                    spacing: 12
                    OverlineText {
                        text: "MIS ASISTENCIAS"
                        size: 11
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 18
                        AnilloAsistencia {
                            valor: inicio.tasa
                            tono: inicio.colorAnillo
                            texto: inicio.porcentaje
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            Text {
                                objectName: "conteoAsistencia"
                                Layout.fillWidth: true
                                text: inicio.conteo
                                color: AppTheme.ink
                                font: AppText.text(16, 700)
                                wrapMode: Text.WordWrap
                                textFormat: Text.PlainText
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 6
                                AppIcon {
                                    visible: inicio.hayRacha
                                    name: "local_fire_department"
                                    size: 18
                                    color: AppTheme.gold
                                }
                                Text {
                                    objectName: "racha"
                                    Layout.fillWidth: true
                                    text: inicio.lineaRacha
                                    color: inicio.hayRacha ? AppTheme.ink : AppTheme.muted
                                    font: AppText.text(13, inicio.hayRacha ? 600 : 400)
                                    wrapMode: Text.WordWrap
                                    textFormat: Text.PlainText
                                }
                            }
                            Row {
                                objectName: "puntos"
                                spacing: 6
                                Repeater {
                                    model: inicio.puntos
                                    Rectangle {
                                        required property bool modelData
                                        width: 12
                                        height: 12
                                        radius: 6
                                        color: modelData ? AppTheme.green : AppTheme.alpha(AppTheme.danger, 0.45)
                                    }
                                }
                            }
                        }
                    }
                }
            }

            VmCard {
                objectName: "tarjetaPerfil"
                Accessible.name: inicio.resumenPerfil
                Layout.fillWidth: true
                Layout.topMargin: 14
                Layout.preferredHeight: perfilColumn.implicitHeight + 2 * 20
                visible: inicio.perfilVisible
                padding: 20
                tapAction: () => root.shell.irAPerfil()

                ColumnLayout {
                    id: perfilColumn
                    width: parent.width
                    spacing: 10
                    RowLayout {
                        Layout.fillWidth: true
                        OverlineText {
                            Layout.fillWidth: true
                            text: "TU PERFIL"
                            size: 11
                        }
                        DisplayText {
                            objectName: "perfilPorcentaje"
                            text: inicio.perfilPorcentaje
                            size: 26
                            color: AppTheme.gold
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 6
                        radius: 3
                        color: AppTheme.alpha(AppTheme.gold, 0.18)
                        Rectangle {
                            width: parent.width * inicio.perfilValor
                            height: parent.height
                            radius: 3
                            color: AppTheme.gold
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "Completa tus datos y medidas — tu ficha es tu carta de presentación."
                        color: AppTheme.muted
                        font: AppText.text(13)
                        wrapMode: Text.WordWrap
                        textFormat: Text.PlainText
                    }
                }
            }

            VmSectionTitle {
                Layout.fillWidth: true
                Layout.topMargin: 26
                Layout.bottomMargin: 12
                visible: inicio.bookVisible
                text: "Mi book"
            }
            FotoTira {
                objectName: "tiraBook"
                Layout.fillWidth: true
                Layout.preferredHeight: 150
                visible: inicio.bookVisible
                fotos: inicio.fotosBook
                borderWidth: 1.5
                onAbrir: url => root.shell.verFotoPortal(url)
            }

            EditorialText {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 30
                text: "El primer paso hacia la pasarela."
            }
        }
    }
}
