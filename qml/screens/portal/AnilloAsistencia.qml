pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Velmora

// The attendance ring: 74 across, a 5-wide stroke filled to the rate, the percentage in its centre.
Item {
    id: root
    property real valor: 0
    property color tono: AppTheme.gold
    property string texto

    implicitWidth: 74
    implicitHeight: 74

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: AppTheme.alpha(root.tono, 0.18)
            strokeWidth: 5
            fillColor: "transparent"
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: (root.width - 5) / 2
                radiusY: (root.height - 5) / 2
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: root.tono
            strokeWidth: 5
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: (root.width - 5) / 2
                radiusY: (root.height - 5) / 2
                startAngle: -90
                sweepAngle: 360 * Math.max(0, Math.min(1, root.valor))
            }
        }
    }
    DisplayText {
        objectName: "porcentajeAsistencia"
        anchors.centerIn: parent
        text: root.texto
        size: 22
    }
}
