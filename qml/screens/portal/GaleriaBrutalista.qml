pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// A photo gallery of the portal ("POLAROIDS", "MI BOOK"): the title with the number of photos in gold,
// a heavy rule, then tiles at most 260 wide (3 : 4) with their place and the principal badge, or an
// empty state. Pull down to reload, however short the page.
Item {
    id: root
    required property string titulo
    required property var fotos
    required property string conteo
    property string overline
    property string subtitulo
    property bool loading: false
    property bool recargando: false
    readonly property real pad: Responsive.isMobile(root.width) ? 16 : 24
    readonly property real ancho: Math.min(960, root.width) - 2 * root.pad
    readonly property int columnas: Math.max(1, Math.ceil((root.ancho + 14) / (260 + 14)))
    readonly property real lado: (root.ancho - (root.columnas - 1) * 14) / root.columnas
    signal recargar()
    signal abrir(string url)

    AppProgress {
        anchors.centerIn: parent
        visible: root.loading
    }

    PullLista {
        id: lista
        anchors.fill: parent
        visible: !root.loading
        recargando: root.recargando
        contentHeight: column.implicitHeight + 2 * root.pad
        onRecargar: root.recargar()

        ColumnLayout {
            id: column
            x: (lista.width - root.ancho) / 2
            y: root.pad
            width: root.ancho
            spacing: 0

            OverlineText {
                visible: root.overline !== ""
                text: root.overline.toUpperCase()
                size: 11
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: root.overline !== "" ? 4 : 0
                spacing: 12
                DisplayText {
                    Layout.fillWidth: true
                    text: root.titulo
                    size: Responsive.isMobile(root.width) ? 52 : 68
                    tracking: 1
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                DisplayText {
                    objectName: "conteoFotos"
                    Layout.alignment: Qt.AlignBottom
                    text: root.conteo
                    size: 34
                    color: AppTheme.gold
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 3
                color: AppTheme.ink
            }
            Text {
                Layout.fillWidth: true
                Layout.topMargin: 10
                visible: root.subtitulo !== ""
                text: root.subtitulo
                color: AppTheme.muted
                font: AppText.text(14)
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
            }

            VmEmptyState {
                objectName: "galeriaVacia"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 48
                visible: root.fotos.length === 0
                icon: "photo"
                message: "Aún no hay fotos aquí.\nEl equipo Velmora las subirá pronto."
            }

            Flow {
                Layout.fillWidth: true
                Layout.topMargin: 20
                visible: root.fotos.length > 0
                spacing: 14
                Repeater {
                    model: root.fotos
                    FotoTile {
                        id: tile
                        required property var modelData
                        width: root.lado
                        height: root.lado * 4 / 3
                        url: modelData.url
                        resumen: tile.modelData.resumen
                        borderWidth: 2
                        onAbrir: root.abrir(tile.modelData.url)

                        Rectangle {
                            anchors.left: parent.left
                            anchors.bottom: parent.bottom
                            width: posicion.implicitWidth + 14
                            height: posicion.implicitHeight + 6
                            color: AppTheme.ink
                            DisplayText {
                                id: posicion
                                anchors.centerIn: parent
                                text: tile.modelData.posicion
                                size: 18
                                color: AppTheme.background
                            }
                        }
                        VmBadge {
                            objectName: "principal"
                            anchors.top: parent.top
                            anchors.right: parent.right
                            anchors.margins: 8
                            visible: tile.modelData.principal
                            text: "PRINCIPAL"
                            fill: AppTheme.gold
                            textColor: AppTheme.onTertiary
                        }
                    }
                }
            }
        }
    }
}
