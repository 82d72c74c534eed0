pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The polaroid sheet in a PDF preview: its one page on a white page on grey, cells whose photo would
// print soft marked with a badge (never printed), and the actions print and "Descargar PDF".
Rectangle {
    id: view
    property var persona: ({})
    property var fotos: []
    property alias screen: polaroid
    readonly property bool ancho: (view.Window.width > 0 ? view.Window.width : view.width) > 900

    color: "#D0D0D0"

    PolaroidPreviewScreen {
        id: polaroid
        persona: view.persona
        fotos: view.fotos
    }

    AppTopBar {
        id: bar
        width: view.width
        title: polaroid.titulo
        leading: AppIconButton {
            objectName: "backButton"
            iconName: "arrow_back"
            toolTip: "Volver"
            onClicked: Ui.closeTop(undefined)
        }
        trailing: [
            AppIconButton {
                objectName: "imprimir"
                visible: polaroid.puedeImprimir && !polaroid.loading
                iconName: "print"
                toolTip: "Imprimir"
                onClicked: polaroid.imprimir()
            },
            AppButton {
                objectName: "descargarPdf"
                visible: !polaroid.loading
                kind: "text"
                tone: AppTheme.gold
                iconName: polaroid.saving ? "" : "download"
                busy: polaroid.saving
                enabled: !polaroid.saving
                text: polaroid.saving ? "Guardando..." : "Descargar PDF"
                onClicked: polaroid.descargar()
            }
        ]
    }

    Column {
        anchors.centerIn: parent
        spacing: 14
        visible: polaroid.loading
        AppProgress {
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Text {
            text: "Cargando fotos y fuentes..."
            font: AppText.text(13.5)
            color: "#333333"
            textFormat: Text.PlainText
        }
    }

    Flickable {
        id: scroller
        objectName: "vistaPrevia"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: view.ancho ? Math.min(520, view.width) : view.width
        visible: !polaroid.loading
        contentWidth: width
        contentHeight: hoja.height + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Rectangle {
            id: hoja
            objectName: "hoja"
            readonly property real anchoHoja: Math.min(500, scroller.width - 20)
            x: (scroller.width - width) / 2
            y: 16
            width: hoja.anchoHoja
            height: hoja.anchoHoja * 1520 / 800
            color: "white"

            // The page as drawn from the built file.
            Image {
                objectName: "pagina"
                anchors.fill: parent
                source: polaroid.pagina
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                smooth: true
                mipmap: true
            }

            Repeater {
                model: polaroid.celdas
                Item {
                    id: celda
                    required property var modelData
                    x: celda.modelData.x * hoja.width
                    y: celda.modelData.y * hoja.height
                    width: celda.modelData.ancho * hoja.width
                    height: celda.modelData.alto * hoja.height
                    Rectangle {
                        objectName: "bajaResolucion"
                        visible: celda.modelData.baja
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.margins: 6
                        implicitHeight: aviso.implicitHeight + 10
                        radius: 6
                        color: "#F59E0B"
                        Text {
                            id: aviso
                            anchors.centerIn: parent
                            width: parent.width - 10
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            text: polaroid.textoBaja
                            font: AppText.text(10.5, 600)
                            color: "#111111"
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
        }
    }
}
