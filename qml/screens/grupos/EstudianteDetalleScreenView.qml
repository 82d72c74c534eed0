pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// A student's academic file: the attendance band, then "Asistencias" (dates attended) and "Notas"
// (the grade editor). A file that could not be read says so and offers "Reintentar"; leaving with
// typed grades not saved asks first; it closes with true once grades were saved in it.
Rectangle {
    id: root
    required property int estudianteId
    required property int grupoId
    required property string nombre
    readonly property bool narrow: Responsive.isMobile(root.Window.width > 0 ? root.Window.width : root.width)
    readonly property real side: root.narrow ? 12 : 24
    // What the window answers the opener with when the file is dismissed (Escape).
    readonly property bool closeResult: ficha.guardado

    color: AppTheme.background

    // The window asks before closing this screen (Escape, the back button, closing the window).
    function canClose(): bool {
        return ficha.puedeCerrar()
    }

    EstudianteDetalleScreen {
        id: ficha
        estudianteId: root.estudianteId
        grupoId: root.grupoId
        nombre: root.nombre
    }

    AppTopBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: ficha.titulo
        leading: [
            AppIconButton {
                objectName: "backButton"
                iconName: "arrow_back"
                toolTip: "Volver"
                onClicked: Ui.closeTop(ficha.guardado)
            }
        ]
    }

    AppProgress {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        visible: ficha.loading
    }

    AvisoCargaFallida {
        objectName: "cargaFallida"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: root.side
        visible: ficha.cargaFallida && !ficha.loading
        texto: ficha.avisoCarga
        onReintentar: ficha.reintentar()
    }

    ColumnLayout {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !ficha.loading && !ficha.cargaFallida
        spacing: 0

        // The attendance band, centred across the screen.
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: stat.implicitHeight + 24
            Column {
                id: stat
                objectName: "headerStat"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 14
                spacing: 2
                OverlineText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "ASISTENCIAS"
                    color: AppTheme.muted
                }
                DisplayText {
                    objectName: "asistenciasTexto"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: ficha.asistenciasTexto
                    color: ficha.tono
                    size: 40
                }
                Text {
                    objectName: "tasaTexto"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: ficha.tasaTexto
                    color: ficha.tono
                    font: AppText.text(13, 600)
                    textFormat: Text.PlainText
                }
            }
        }

        AppTabBar {
            id: tabs
            objectName: "fichaTabs"
            Layout.fillWidth: true
            Layout.leftMargin: root.side - 8
            AppTabButton {
                objectName: "tabAsistencias"
                width: implicitWidth + 24
                text: "Asistencias"
            }
            AppTabButton {
                objectName: "tabNotas"
                width: implicitWidth + 24
                text: "Notas"
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: AppTheme.border
        }

        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true

            Repeater {
                model: tabs.currentIndex === 0 ? 1 : 0
                Item {
                    width: body.width
                    height: body.height
                    VmEmptyState {
                        objectName: "noAttendance"
                        anchors.centerIn: parent
                        visible: ficha.fechas.length === 0
                        icon: "event"
                        message: "Sin asistencias registradas"
                    }
                    ListView {
                        id: fechas
                        objectName: "attendedList"
                        anchors.fill: parent
                        anchors.topMargin: 12
                        visible: ficha.fechas.length > 0
                        clip: true
                        spacing: 8
                        bottomMargin: 24
                        leftMargin: root.side
                        rightMargin: root.side
                        model: ficha.fechas
                        delegate: VmCard {
                            id: fechaCard
                            required property string modelData
                            width: fechas.width - 2 * root.side
                            implicitHeight: 52
                            padding: 14
                            RowLayout {
                                anchors.fill: parent
                                spacing: 10
                                AppIcon {
                                    name: "check_circle"
                                    size: 20
                                    color: AppTheme.green
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: fechaCard.modelData
                                    color: AppTheme.ink
                                    font: AppText.text(14, 500)
                                    textFormat: Text.PlainText
                                }
                                Text {
                                    text: "Presente"
                                    color: AppTheme.muted
                                    font: AppText.text(12)
                                    textFormat: Text.PlainText
                                }
                            }
                        }
                    }
                }
            }
            Repeater {
                model: tabs.currentIndex === 1 && ficha.editor ? 1 : 0
                NotasEditorPanel {
                    width: body.width
                    height: body.height
                    editor: ficha.editor
                    side: root.side
                }
            }
        }
    }
}
