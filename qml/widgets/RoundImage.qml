pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Velmora

// A picture shown in a circle on a plain background: the corners are covered in `maskColor`
// (no shader effects needed). Until the picture has loaded, or when it cannot be, the icon shows.
Item {
    id: root
    property url source
    property string fallbackIcon: "person"
    property color maskColor: AppTheme.surface
    readonly property bool loaded: picture.status === Image.Ready

    implicitWidth: 40
    implicitHeight: 40

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: AppTheme.alpha(AppTheme.gold, 0.14)
        visible: !root.loaded

        AppIcon {
            anchors.centerIn: parent
            name: root.fallbackIcon
            size: root.width * 0.55
            color: AppTheme.gold
        }
    }
    Image {
        id: picture
        anchors.fill: parent
        source: root.source
        visible: root.loaded
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: root.width * 2
        sourceSize.height: root.height * 2
        asynchronous: true
        smooth: true
    }
    Shape {
        anchors.fill: parent
        visible: root.loaded
        ShapePath {
            fillColor: root.maskColor
            strokeColor: "transparent"
            fillRule: ShapePath.OddEvenFill
            startX: 0
            startY: 0
            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 0; y: 0 }
            PathMove { x: root.width; y: root.height / 2 }
            PathArc { x: 0; y: root.height / 2; radiusX: root.width / 2; radiusY: root.height / 2 }
            PathArc { x: root.width; y: root.height / 2; radiusX: root.width / 2; radiusY: root.height / 2 }
        }
    }
}
