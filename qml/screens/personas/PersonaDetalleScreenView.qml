pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One person as an editorial page: the hero, the band of measurements, then photos, the polaroid
// checks and the measurements on the left; the academic card, missing contact data and the
// information sections on the right (one column under the other on narrow windows).
Rectangle {
    id: view
    property var persona: ({})
    property string titulo
    property alias screen: detalle
    readonly property bool ancho: (view.Window.width > 0 ? view.Window.width : view.width) >= 900
    readonly property real hueco: view.ancho ? 40 : 28

    color: AppTheme.background

    PersonaDetalleScreen {
        id: detalle
        persona: view.persona
    }

    AppTopBar {
        id: bar
        width: view.width
        title: detalle.titulo
        leading: AppIconButton {
            objectName: "backButton"
            iconName: "arrow_back"
            toolTip: "Volver"
            onClicked: Ui.closeTop(undefined)
        }
        trailing: AppIconButton {
            objectName: "editar"
            visible: detalle.esAdmin
            iconName: "edit"
            toolTip: "Editar"
            onClicked: detalle.editar()
        }
    }

    AppProgress {
        anchors.centerIn: parent
        visible: detalle.loading
    }

    Flickable {
        id: scroller
        objectName: "detalleScroller"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: view.width
        visible: !detalle.loading
        contentWidth: width
        contentHeight: page.implicitHeight + 40 + view.hueco
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: page
            x: (scroller.width - width) / 2
            y: 24
            width: Math.min(view.ancho ? 1100 : 720, scroller.width - (view.ancho ? 64 : 32))
            spacing: view.hueco

            DetalleHero {
                objectName: "hero"
                Layout.fillWidth: true
                detalle: detalle
                ancho: view.ancho
            }

            // The band of key measurements.
            Item {
                id: banda
                objectName: "banda"
                readonly property bool estrecha: width < 480
                Layout.fillWidth: true
                visible: detalle.banda.length > 0
                implicitHeight: bandaFlow.implicitHeight + 36
                Rectangle {
                    width: parent.width
                    height: 1.5
                    color: AppTheme.gold
                }
                Flow {
                    id: bandaFlow
                    y: 18
                    width: parent.width
                    spacing: banda.estrecha ? 16 : 32
                    Repeater {
                        model: detalle.banda
                        ColumnLayout {
                            id: item
                            required property var modelData
                            width: banda.estrecha ? (banda.width - 16) / 2 : 130
                            spacing: 2
                            Accessible.role: Accessible.StaticText
                            Accessible.name: item.modelData.resumen
                            OverlineText {
                                text: item.modelData.etiqueta
                                size: 9
                                Accessible.ignored: true
                            }
                            DisplayText {
                                Layout.fillWidth: true
                                Accessible.ignored: true
                                text: item.modelData.valor
                                size: banda.estrecha ? 20 : 24
                                tracking: 1.2
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
                Rectangle {
                    y: parent.height - 1
                    width: parent.width
                    height: 1
                    color: AppTheme.border
                }
            }

            GridLayout {
                Layout.fillWidth: true
                columns: view.ancho ? 2 : 1
                columnSpacing: 24
                rowSpacing: 24

                // Left column.
                ColumnLayout {
                    objectName: "columnaIzquierda"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 3
                    Layout.alignment: Qt.AlignTop
                    spacing: 24

                    FotosTira {
                        objectName: "fotosBook"
                        Layout.fillWidth: true
                        visible: detalle.esModelo
                        titulo: "Fotos del Book"
                        tipo: "book"
                        fotos: detalle.fotos.book
                        cargando: detalle.fotos.loadingBook
                        subiendo: detalle.fotos.uploadingBook
                        lleno: detalle.fotos.bookLleno
                        pista: detalle.fotos.pistaBook
                        anchoItem: 160
                        onSubir: detalle.fotos.subir("book")
                        onAbrir: indice => detalle.fotos.ver("book", indice)
                        onOpciones: (fotoId, principal) => detalle.fotos.opciones(fotoId, principal, "book")
                    }

                    FotosTira {
                        objectName: "fotosPolaroid"
                        Layout.fillWidth: true
                        titulo: "Fotos Polaroid"
                        tipo: "polaroid"
                        fotos: detalle.fotos.polaroid
                        cargando: detalle.fotos.loadingPolaroid
                        subiendo: detalle.fotos.uploadingPolaroid
                        lleno: detalle.fotos.polaroidLleno
                        pista: detalle.fotos.pistaPolaroid
                        anchoItem: 140
                        onSubir: detalle.fotos.subir("polaroid")
                        onAbrir: indice => detalle.fotos.ver("polaroid", indice)
                        onOpciones: (fotoId, principal) => detalle.fotos.opciones(fotoId, principal, "polaroid")
                    }

                    // The polaroid generator.
                    ColumnLayout {
                        objectName: "polaroid"
                        Layout.fillWidth: true
                        spacing: 10
                        VmSectionTitle { text: "Generar Polaroid" }
                        Text {
                            Layout.fillWidth: true
                            visible: detalle.faltantes.length > 0
                            text: "Falta info para generar la polaroid:"
                            font: AppText.text(13)
                            color: AppTheme.ink
                            wrapMode: Text.WordWrap
                            textFormat: Text.PlainText
                        }
                        Flow {
                            objectName: "faltantes"
                            Layout.fillWidth: true
                            visible: detalle.faltantes.length > 0
                            spacing: 6
                            Repeater {
                                model: detalle.faltantes
                                Rectangle {
                                    id: falta
                                    required property string modelData
                                    implicitWidth: faltaText.implicitWidth + 20
                                    implicitHeight: 26
                                    radius: 13
                                    color: AppTheme.alpha(AppTheme.amber, 0.12)
                                    border.width: 1
                                    border.color: AppTheme.alpha(AppTheme.amber, 0.45)
                                    Text {
                                        id: faltaText
                                        anchors.centerIn: parent
                                        text: falta.modelData
                                        font: AppText.text(11.5, 500)
                                        color: AppTheme.ink
                                        textFormat: Text.PlainText
                                    }
                                }
                            }
                        }
                        Text {
                            objectName: "sinFoto"
                            visible: detalle.sinFotoPolaroid
                            text: "Sube al menos 1 foto para generar la polaroid"
                            font: AppText.text(12.5)
                            color: AppTheme.muted
                            textFormat: Text.PlainText
                        }
                        AppButton {
                            objectName: "generarPolaroid"
                            Layout.fillWidth: true
                            tone: AppTheme.gold
                            iconName: "picture_as_pdf"
                            text: "Generar Polaroid PDF"
                            enabled: detalle.puedePolaroid
                            onClicked: detalle.generarPolaroid()
                        }
                    }

                    // Physical measurements.
                    ColumnLayout {
                        id: medidas
                        objectName: "medidas"
                        readonly property int columnas: medidasGrid.width > 500 ? 4 : 2
                        Layout.fillWidth: true
                        visible: detalle.conMedidas
                        spacing: 10
                        VmSectionTitle { text: "Medidas físicas" }
                        Flow {
                            id: medidasGrid
                            Layout.fillWidth: true
                            spacing: 10
                            Repeater {
                                model: detalle.tiles
                                Rectangle {
                                    id: tile
                                    required property var modelData
                                    width: (medidasGrid.width - (medidas.columnas - 1) * 10) / medidas.columnas
                                    implicitHeight: 64
                                    radius: 12
                                    color: AppTheme.surface
                                    border.width: 1
                                    border.color: AppTheme.border
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: tile.modelData.resumen
                                    ColumnLayout {
                                        anchors.fill: parent
                                        anchors.margins: 10
                                        spacing: 2
                                        OverlineText {
                                            text: tile.modelData.etiqueta
                                            size: 9
                                            Accessible.ignored: true
                                        }
                                        DisplayText {
                                            Layout.fillWidth: true
                                            Accessible.ignored: true
                                            text: tile.modelData.valor
                                            size: 17
                                            tracking: 1.0
                                            elide: Text.ElideRight
                                            maximumLineCount: 1
                                            color: tile.modelData.vacio ? AppTheme.muted : AppTheme.ink
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                // Right column.
                ColumnLayout {
                    objectName: "columnaDerecha"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    Layout.alignment: Qt.AlignTop
                    spacing: 24

                    Rectangle {
                        objectName: "academico"
                        Layout.fillWidth: true
                        visible: detalle.esEstudiante
                        implicitHeight: academicoCol.implicitHeight + 32
                        radius: 14
                        color: AppTheme.surface
                        border.width: 1
                        border.color: AppTheme.border
                        ColumnLayout {
                            id: academicoCol
                            anchors.fill: parent
                            anchors.margins: 16
                            spacing: 10
                            OverlineText { text: "ACADÉMICO" }
                            RowLayout {
                                spacing: 12
                                Rectangle {
                                    width: 40
                                    height: 40
                                    radius: 20
                                    color: AppTheme.alpha(AppTheme.gold, 0.15)
                                    AppIcon {
                                        anchors.centerIn: parent
                                        name: "groups"
                                        size: 20
                                        color: AppTheme.gold
                                    }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Text {
                                        Layout.fillWidth: true
                                        text: detalle.grupoNombre
                                        font: AppText.text(15, 700)
                                        color: AppTheme.ink
                                        elide: Text.ElideRight
                                        textFormat: Text.PlainText
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: detalle.grupoEstado
                                        font: AppText.text(12.5)
                                        color: AppTheme.muted
                                        wrapMode: Text.WordWrap
                                        textFormat: Text.PlainText
                                    }
                                }
                            }
                            Flow {
                                Layout.fillWidth: true
                                spacing: 8
                                AppButton {
                                    objectName: "verFicha"
                                    visible: detalle.puedeVerFicha
                                    kind: "outlined"
                                    tone: AppTheme.gold
                                    text: "Ver ficha académica"
                                    onClicked: detalle.verFichaAcademica()
                                }
                                AppButton {
                                    objectName: "asignarGrupo"
                                    visible: detalle.esAdmin
                                    kind: "outlined"
                                    iconName: "swap_horiz"
                                    text: detalle.tieneGrupo ? "Cambiar de grupo" : "Asignar a grupo"
                                    onClicked: detalle.asignarGrupo()
                                }
                                AppButton {
                                    objectName: "retirarGrupo"
                                    visible: detalle.esAdmin && detalle.tieneGrupo
                                    kind: "text"
                                    text: "Retirar del grupo"
                                    onClicked: detalle.retirarGrupo()
                                }
                            }
                        }
                    }

                    Rectangle {
                        objectName: "contactoIncompleto"
                        Layout.fillWidth: true
                        visible: detalle.contactoIncompleto !== ""
                        implicitHeight: contactoRow.implicitHeight + 24
                        radius: 14
                        color: AppTheme.alpha(AppTheme.amber, 0.10)
                        border.width: 1
                        border.color: AppTheme.alpha(AppTheme.amber, 0.4)
                        RowLayout {
                            id: contactoRow
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 10
                            AppIcon {
                                Layout.alignment: Qt.AlignTop
                                name: "info_outline"
                                size: 20
                                color: AppTheme.amber
                            }
                            Text {
                                Layout.fillWidth: true
                                text: detalle.contactoIncompleto
                                font: AppText.text(13)
                                color: AppTheme.ink
                                wrapMode: Text.WordWrap
                                textFormat: Text.PlainText
                            }
                            AppButton {
                                objectName: "completar"
                                visible: detalle.esAdmin
                                kind: "text"
                                tone: AppTheme.gold
                                text: "Completar"
                                onClicked: detalle.completar()
                            }
                        }
                    }

                    Repeater {
                        model: detalle.secciones
                        DetalleSeccion {
                            required property var modelData
                            objectName: "seccion_" + modelData.titulo
                            Layout.fillWidth: true
                            seccion: modelData
                            enlaces: detalle.enlaces
                            onAbrir: clave => detalle.abrirRed(clave)
                        }
                    }
                }
            }
        }
    }
}
