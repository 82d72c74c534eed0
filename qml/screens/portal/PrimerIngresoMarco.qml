pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One page of first activation: a scrolling column at most 440 wide with a margin of 28, the step
// label, title and text, the page's own content, the error box and the main button.
Flickable {
    id: root
    required property PrimerIngresoScreen screen
    required property int pagina
    default property alias content: body.data
    // The main button; pages without one leave `boton` empty.
    property bool conBoton: true
    readonly property var textos: root.screen.paginas[root.pagina]
    readonly property ThemePalette look: AppTheme.dark

    contentWidth: root.width
    contentHeight: column.implicitHeight + 2 * 28
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        width: Math.min(440, root.width - 2 * 28)
        x: (root.width - column.width) / 2
        y: 28
        spacing: 0

        OverlineText {
            visible: text !== ""
            text: root.textos.etiqueta
            size: 11
        }
        DisplayText {
            objectName: "tituloPagina"
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: root.pagina !== 4
            text: root.textos.titulo
            size: 34
            color: root.look.ink
            wrapMode: Text.WordWrap
        }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: text !== "" && root.pagina !== 4
            text: root.textos.texto
            color: root.look.muted
            font: AppText.text(14)
            lineHeight: 1.3
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            Layout.topMargin: 24
            spacing: 14
        }
        AuthMessageBox {
            objectName: "errorBox"
            Layout.fillWidth: true
            Layout.topMargin: 16
            Layout.preferredHeight: implicitHeight
            // Only the page shown carries the error.
            text: root.screen.paso === root.pagina ? root.screen.error : ""
            iconName: "error_outline"
        }
        AuthButton {
            objectName: "botonPrincipal"
            Layout.fillWidth: true
            Layout.topMargin: 18
            Layout.preferredHeight: 50
            visible: root.conBoton
            text: root.textos.boton
            busy: root.screen.busy
            enabled: !root.screen.busy && root.screen.paso === root.pagina
            onClicked: root.screen.continuar()
        }
    }
}
