pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A photo of the portal: cover fit over a flat colour while it loads, a photo icon when it cannot
// be loaded. A tap opens it in the viewer.
Rectangle {
    id: root
    required property string url
    // What a screen reader says for the tile (which photo it is).
    property string resumen: "Ver foto"
    property real borderWidth: 0
    readonly property bool cargada: picture.status === Image.Ready
    signal abrir()

    color: AppTheme.fieldFill
    border.width: root.borderWidth
    border.color: AppTheme.ink

    AppIcon {
        anchors.centerIn: parent
        visible: !root.cargada
        name: picture.status === Image.Error || root.url === "" ? "broken_image" : "photo"
        size: Math.min(32, root.width / 3)
        color: AppTheme.muted
    }
    Image {
        id: picture
        objectName: "fotoImagen"
        anchors.fill: parent
        anchors.margins: root.borderWidth
        source: root.url
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: Math.max(1, root.width * 2)
        asynchronous: true
        smooth: true
        clip: true
        visible: root.cargada
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        Accessible.role: Accessible.Button
        Accessible.name: root.resumen
        onClicked: root.abrir()
    }
}
