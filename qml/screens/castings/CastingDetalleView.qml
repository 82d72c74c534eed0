pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// A casting's detail in a sheet from the bottom: opens at 60 % of the window's height and is dragged
// by its handle between 40 % and 90 %; the rows scroll inside.
Item {
    id: root
    // From CastingReglas::detalle: titulo, estado, color, filas [{label, value}], descripcion.
    required property var detalle
    property real fraccion: 0.6
    readonly property real altoVentana: root.Window.height > 0 ? root.Window.height : 800

    implicitWidth: 560
    implicitHeight: Math.round(root.altoVentana * root.fraccion)

    // The drag handle's area.
    Item {
        id: handleArea
        objectName: "detalleHandle"
        z: 1
        anchors.left: parent.left
        anchors.right: parent.right
        height: 28
        property real fraccionInicial: root.fraccion

        Rectangle {
            anchors.centerIn: parent
            width: 40
            height: 4
            radius: 2
            color: AppTheme.border
        }
        DragHandler {
            id: drag
            target: null
            yAxis.enabled: true
            xAxis.enabled: false
            cursorShape: Qt.SizeVerCursor
            onActiveChanged: {
                if (drag.active)
                    handleArea.fraccionInicial = root.fraccion;
            }
            onTranslationChanged: {
                if (drag.active)
                    root.fraccion = Math.max(0.4, Math.min(0.9, handleArea.fraccionInicial
                                                           - drag.translation.y / root.altoVentana));
            }
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.topMargin: handleArea.height
        clip: true
        contentWidth: width
        contentHeight: content.implicitHeight + 28
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: content
            x: 24
            width: flick.width - 48
            spacing: 0

            OverlineText {
                text: "CASTING"
            }
            // Title and badge side by side; anchors rather than a row layout, so the wrapped title's
            // height is known before the column places the rows below it.
            Item {
                Layout.fillWidth: true
                Layout.topMargin: 6
                Layout.bottomMargin: 14
                implicitHeight: Math.max(titulo.implicitHeight, badge.implicitHeight)
                DisplayText {
                    id: titulo
                    objectName: "detalleTitle"
                    anchors.left: parent.left
                    anchors.right: badge.left
                    anchors.rightMargin: 12
                    text: root.detalle.titulo
                    Accessible.role: Accessible.Heading
                    Accessible.name: root.detalle.titulo
                    size: 26
                    wrapMode: Text.Wrap
                }
                VmBadge {
                    id: badge
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.topMargin: 4
                    text: root.detalle.estado
                    fill: AppTheme.alpha(root.detalle.color, 0.15)
                    textColor: root.detalle.color
                }
            }

            Repeater {
                model: root.detalle.filas
                RowLayout {
                    id: fila
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    Layout.bottomMargin: 6
                    spacing: 12
                    Text {
                        Layout.preferredWidth: 90
                        Layout.alignment: Qt.AlignTop
                        text: fila.modelData.label
                        color: AppTheme.muted
                        font: AppText.text(13)
                        textFormat: Text.PlainText
                    }
                    Text {
                        Layout.fillWidth: true
                        text: fila.modelData.value
                        color: AppTheme.ink
                        font: AppText.text(14, 500)
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                    }
                }
            }

            OverlineText {
                Layout.topMargin: 18
                visible: root.detalle.descripcion !== ""
                text: "DESCRIPCIÓN"
            }
            Text {
                objectName: "detalleDescripcion"
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: root.detalle.descripcion !== ""
                text: root.detalle.descripcion
                color: AppTheme.ink
                font: AppText.text(14)
                lineHeightMode: Text.FixedHeight
                lineHeight: 14 * 1.45
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
    }
}
