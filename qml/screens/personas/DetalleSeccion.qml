pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// One information section: a small icon and the title above a card of label/value rows. Social rows
// that may be opened show as links.
ColumnLayout {
    id: root
    required property var seccion
    property var enlaces: ({})
    signal abrir(string clave)

    spacing: 8
    RowLayout {
        spacing: 6
        AppIcon {
            name: root.seccion.icono
            size: 14
            color: AppTheme.gold
        }
        OverlineText {
            text: String(root.seccion.titulo).toUpperCase()
            elide: Text.ElideRight
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: filas.implicitHeight + 8
        radius: 14
        color: AppTheme.surface
        border.width: 1
        border.color: AppTheme.border
        ColumnLayout {
            id: filas
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: 4
            spacing: 0
            Repeater {
                model: root.seccion.filas
                ColumnLayout {
                    id: fila
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0
                    VmDivider {
                        Layout.fillWidth: true
                        visible: fila.index > 0
                    }
                    Item {
                        id: par
                        // A row that opens a profile is a link the keyboard reaches too.
                        readonly property bool enlace: root.enlaces[fila.modelData.clave] === true
                        Layout.fillWidth: true
                        Layout.margins: 12
                        implicitHeight: contenido.implicitHeight
                        activeFocusOnTab: par.enlace
                        Accessible.role: par.enlace ? Accessible.Link : Accessible.StaticText
                        Accessible.name: fila.modelData.resumen
                        Accessible.onPressAction: if (par.enlace) root.abrir(fila.modelData.clave)
                        Keys.onReturnPressed: if (par.enlace) root.abrir(fila.modelData.clave)
                        Keys.onSpacePressed: if (par.enlace) root.abrir(fila.modelData.clave)
                        FocusRing {
                            shown: par.activeFocus
                            gap: 4
                        }
                        RowLayout {
                            id: contenido
                            anchors.left: parent.left
                            anchors.right: parent.right
                            spacing: 10
                            Text {
                                Accessible.ignored: true
                                Layout.preferredWidth: 120
                                text: String(fila.modelData.etiqueta).toUpperCase()
                                font: AppText.text(10.5, 600, 0.8)
                                color: AppTheme.muted
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                            }
                            Text {
                                readonly property bool enlace: par.enlace
                                Accessible.ignored: true
                                Layout.fillWidth: true
                                text: fila.modelData.valor
                                font.family: AppText.text(14).family
                                font.pixelSize: 14
                                font.weight: Font.Medium
                                font.underline: enlace
                                color: enlace ? AppTheme.gold : AppTheme.ink
                                wrapMode: Text.Wrap
                                textFormat: Text.PlainText
                                HoverHandler {
                                    enabled: parent.enlace
                                    cursorShape: Qt.PointingHandCursor
                                }
                                TapHandler {
                                    enabled: parent.enlace
                                    onTapped: root.abrir(fila.modelData.clave)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
