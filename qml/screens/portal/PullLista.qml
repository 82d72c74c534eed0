pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A vertical list of the portal that reloads when pulled down past its top, even when its content is
// shorter than the list. The indicator shows while pulled and while the reload runs.
Item {
    id: root
    default property alias content: body.data
    property real contentHeight: 0
    property bool recargando: false
    readonly property real umbral: 50
    readonly property alias flickable: list
    signal recargar()

    Flickable {
        id: list
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: root.contentHeight
        flickableDirection: Flickable.VerticalFlick
        boundsMovement: Flickable.FollowBoundsBehavior
        ScrollBar.vertical: ScrollBar {}
        onDraggingChanged: {
            if (!list.dragging && list.contentY < -root.umbral && !root.recargando)
                root.recargar()
        }

        Item {
            id: body
            width: list.width
            height: root.contentHeight
        }
    }

    PullIndicator {
        objectName: "pullIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        flickable: list
        busy: root.recargando
    }
}
