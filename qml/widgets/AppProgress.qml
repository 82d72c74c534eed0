pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Velmora

// The indeterminate progress indicator: a gold arc turning in place.
Item {
    id: root
    property real size: 28
    property real lineWidth: Math.max(2, root.size / 10)
    property color color: AppTheme.gold

    implicitWidth: root.size
    implicitHeight: root.size

    Shape {
        id: arc
        anchors.centerIn: parent
        width: root.size
        height: root.size

        ShapePath {
            strokeColor: root.color
            strokeWidth: root.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: root.size / 2
                centerY: root.size / 2
                radiusX: (root.size - root.lineWidth) / 2
                radiusY: (root.size - root.lineWidth) / 2
                startAngle: -90
                sweepAngle: 270
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: root.visible
        }
    }
}
