pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// "Más": preferences, account rows, signing out and the footer with the version.
Item {
    id: root
    required property PortalShell shell
    readonly property alias screen: screen

    PortalMasScreen {
        id: screen
        shell: root.shell
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: Math.max(16, (scroller.width - width) / 2)
            y: 24
            width: Math.min(scroller.width - 32, 640)
            spacing: 10

            MasEtiqueta { Layout.fillWidth: true; text: "PREFERENCIAS" }
            VmCard {
                Layout.fillWidth: true
                Layout.preferredHeight: temaRow.implicitHeight + 32
                RowLayout {
                    id: temaRow
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 12
                    AppIcon {
                        name: "palette"
                        size: 22
                        color: AppTheme.gold
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "Tema"
                        color: AppTheme.ink
                        font: AppText.text(14.5, 600)
                        textFormat: Text.PlainText
                    }
                    TemaSelector {
                        objectName: "tema"
                        oscuro: screen.oscuro
                        onElegido: oscuro => screen.elegirTema(oscuro)
                    }
                }
            }

            MasEtiqueta { Layout.fillWidth: true; Layout.topMargin: 14; text: "CUENTA" }
            VmCard {
                Layout.fillWidth: true
                Layout.preferredHeight: cuenta.implicitHeight
                ColumnLayout {
                    id: cuenta
                    width: parent.width
                    spacing: 0
                    MasFila {
                        objectName: "cambiarPassword"
                        Layout.fillWidth: true
                        icono: "lock"
                        titulo: "Cambiar contraseña"
                        subtitulo: "Actualiza tu clave de acceso"
                        onClicked: screen.cambiarPassword()
                    }
                    VmDivider { Layout.fillWidth: true }
                    MasFila {
                        objectName: "ayuda"
                        Layout.fillWidth: true
                        icono: "help_outline"
                        titulo: "Ayuda y contacto"
                        subtitulo: "Escríbenos si algo no funciona"
                        onClicked: screen.ayuda()
                    }
                    VmDivider { Layout.fillWidth: true }
                    MasFila {
                        objectName: "eliminarCuenta"
                        Layout.fillWidth: true
                        icono: "person_remove"
                        titulo: "Eliminar mi cuenta"
                        subtitulo: "Quita tu acceso al portal"
                        onClicked: screen.eliminarCuenta()
                    }
                }
            }

            MasEtiqueta { Layout.fillWidth: true; Layout.topMargin: 14; text: "SESIÓN" }
            VmCard {
                Layout.fillWidth: true
                Layout.preferredHeight: salir.implicitHeight
                MasFila {
                    id: salir
                    objectName: "cerrarSesion"
                    width: parent.width
                    icono: "logout"
                    titulo: "Cerrar sesión"
                    tono: AppTheme.danger
                    tonoTitulo: AppTheme.danger
                    chevron: false
                    onClicked: screen.cerrarSesion()
                }
            }

            // Centred as a block: a layout whose children do not stretch never grows past them.
            ColumnLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 28
                spacing: 4
                DisplayText {
                    Layout.alignment: Qt.AlignHCenter
                    text: "VELMORA"
                    size: 28
                    tracking: 4
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Agencia & Academia · Medellín"
                    color: AppTheme.muted
                    font: AppText.text(12)
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: "version"
                    Layout.alignment: Qt.AlignHCenter
                    text: screen.version
                    color: AppTheme.muted
                    font: AppText.text(11)
                    textFormat: Text.PlainText
                }
            }
        }
    }
}
