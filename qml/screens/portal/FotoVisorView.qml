pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A photo full screen on black: fitted whole inside a 12-wide inset, zoomable (wheel, pinch, double
// click) and pannable once zoomed; the white close button (or Escape) goes back. Given the photos of
// a whole strip (`urls`, starting at `indice`), the left and right arrow keys step through them.
Rectangle {
    id: root
    required property string url
    property var urls: []
    property int indice: 0
    readonly property string actual: root.urls.length > 0 ? root.urls[root.indice] : root.url

    function paso(delta: int) {
        if (root.urls.length < 2)
            return
        root.indice = (root.indice + delta + root.urls.length) % root.urls.length
        foto.scale = 1
    }

    color: "black"

    Flickable {
        id: visor
        anchors.fill: parent
        anchors.margins: 12
        contentWidth: Math.max(visor.width, foto.width * foto.scale)
        contentHeight: Math.max(visor.height, foto.height * foto.scale)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: foto.scale > 1

        Image {
            id: foto
            objectName: "foto"
            width: visor.width
            height: visor.height
            x: (visor.contentWidth - width) / 2
            y: (visor.contentHeight - height) / 2
            source: root.actual
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            smooth: true
            mipmap: true
            transformOrigin: Item.Center
            Behavior on scale {
                NumberAnimation { duration: 160; easing.type: Easing.OutCubic }
            }
        }

        PinchHandler {
            target: foto
            minimumScale: 1
            maximumScale: 5
            xAxis.enabled: false
            yAxis.enabled: false
        }
    }

    WheelHandler {
        target: null
        onWheel: event => foto.scale = Math.max(1, Math.min(5, foto.scale * (event.angleDelta.y > 0 ? 1.15 : 1 / 1.15)))
    }
    TapHandler {
        onDoubleTapped: foto.scale = foto.scale > 1 ? 1 : 2.5
    }

    Shortcut {
        sequence: "Left"
        enabled: root.urls.length > 1
        onActivated: root.paso(-1)
    }
    Shortcut {
        sequence: "Right"
        enabled: root.urls.length > 1
        onActivated: root.paso(1)
    }

    AppIcon {
        anchors.centerIn: parent
        visible: foto.status !== Image.Ready
        name: foto.status === Image.Error ? "broken_image" : "photo"
        size: 48
        color: "#9A9A9A"
    }

    // The keyboard starts on the close button, the viewer's only control.
    StackView.onActivated: cerrar.forceActiveFocus(Qt.TabFocusReason)

    AppIconButton {
        id: cerrar
        objectName: "cerrarFoto"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        iconName: "close"
        color: "white"
        toolTip: "Cerrar"
        background: Rectangle {
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.45)
        }
        onClicked: Ui.closeTop(undefined)
    }
}
