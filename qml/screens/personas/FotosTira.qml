pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One photo strip of the person detail (polaroid or book) inside a card: the photos in a
// horizontally scrolling row, followed by the upload tile while the strip is below its limit; an
// empty strip shows the tile and a hint. Items keep the proportion 3 : 4.
ColumnLayout {
    id: root
    required property string titulo
    required property string tipo
    required property var fotos
    required property bool cargando
    required property bool subiendo
    required property bool lleno
    required property string pista
    required property real anchoItem
    readonly property real altoTira: root.anchoItem * 4 / 3
    signal subir()
    signal abrir(int indice)
    signal opciones(var fotoId, bool principal)

    spacing: 10

    VmSectionTitle { text: root.titulo }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: root.altoTira + 24
        radius: 14
        color: AppTheme.surface
        border.width: 1
        border.color: AppTheme.border

        AppProgress {
            anchors.centerIn: parent
            size: 24
            visible: root.cargando
        }

        // The photos scroll; the upload tile stays right after them while the strip has room.
        Row {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            visible: !root.cargando && root.fotos.length > 0
            ListView {
                id: lista
                objectName: "tira_" + root.tipo
                width: Math.min(lista.contentWidth, parent.width - (root.lleno ? 0 : root.anchoItem + 8))
                height: root.altoTira
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.fotos
                // A photo just added is the last one: bring it into view once the row has laid it out.
                property int vistas: 0
                onCountChanged: {
                    if (lista.count > lista.vistas && lista.vistas > 0)
                        alFinal.restart()
                    lista.vistas = lista.count
                }
                Timer {
                    id: alFinal
                    interval: 0
                    onTriggered: lista.positionViewAtEnd()
                }
                delegate: FotoMiniatura {
                    required property var modelData
                    required property int index
                    width: root.anchoItem
                    height: root.altoTira
                    url: modelData.url !== undefined ? String(modelData.url) : ""
                    principal: modelData.es_principal === true
                    resumen: modelData.resumen
                    nombreOpciones: modelData.nombreOpciones
                    onAbrir: root.abrir(index)
                    onOpciones: root.opciones(modelData.id, modelData.es_principal === true)
                }
            }
            SubirFotoTile {
                visible: !root.lleno
                width: root.anchoItem
                height: root.altoTira
                subiendo: root.subiendo
                onSubir: root.subir()
            }
        }

        Row {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 16
            visible: !root.cargando && root.fotos.length === 0
            SubirFotoTile {
                objectName: "subirVacio_" + root.tipo
                width: root.anchoItem
                height: root.altoTira
                subiendo: root.subiendo
                onSubir: root.subir()
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.pista
                font: AppText.text(12.5)
                color: AppTheme.muted
                textFormat: Text.PlainText
            }
        }
    }
}
