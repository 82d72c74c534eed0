pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// Asks for the package's title, telling how many sheets it will hold; closes with the typed title
// ("Crear PDF"), with the title to print ("Imprimir", where a print dialog can be shown) or with
// nothing ("Cancelar").
Item {
    id: root
    required property string titulo
    required property string texto
    property bool puedeImprimir: false

    implicitWidth: 560
    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 16
        DisplayText {
            text: "Polaroids (PDF)"
            Accessible.role: Accessible.Heading
            Accessible.name: "Polaroids (PDF)"
            size: 24
        }
        Text {
            objectName: "paqueteTexto"
            Layout.fillWidth: true
            text: root.texto
            font: AppText.text(14)
            color: AppTheme.ink
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
        }
        AppTextField {
            id: campo
            objectName: "paqueteTitulo"
            Layout.fillWidth: true
            text: root.titulo
            placeholderText: "Título de la portada"
            focus: true
            onAccepted: Ui.closeTop(campo.text)
        }
        AppButton {
            objectName: "crearPaquete"
            Layout.fillWidth: true
            text: "Crear PDF"
            iconName: "picture_as_pdf"
            Accessible.name: "Crear PDF"
            onClicked: Ui.closeTop(campo.text)
        }
        AppButton {
            objectName: "imprimirPaquete"
            Layout.fillWidth: true
            visible: root.puedeImprimir
            kind: "outlined"
            text: "Imprimir"
            iconName: "print"
            Accessible.name: "Imprimir"
            onClicked: Ui.closeTop({
                "titulo": campo.text,
                "imprimir": true
            })
        }
        AppButton {
            objectName: "cancelarPaquete"
            Layout.fillWidth: true
            kind: "outlined"
            text: "Cancelar"
            Accessible.name: "Cancelar"
            onClicked: Ui.closeTop(undefined)
        }
    }
}
