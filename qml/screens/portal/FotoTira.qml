pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A horizontal strip 150 high of photo thumbnails (3 : 4), 8 apart; each opens the viewer.
ListView {
    id: root
    required property var fotos
    property real borderWidth: 0
    signal abrir(string url)

    implicitHeight: 150
    orientation: ListView.Horizontal
    spacing: 8
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: root.fotos

    delegate: FotoTile {
        required property var modelData
        width: root.height * 3 / 4
        height: root.height
        url: modelData.url
        resumen: modelData.resumen
        borderWidth: root.borderWidth
        onAbrir: root.abrir(modelData.url)
    }
}
