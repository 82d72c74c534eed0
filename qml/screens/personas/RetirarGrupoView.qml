pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// Confirms a withdrawal with a press-and-hold button; closes with true once the hold completes.
Item {
    id: root
    required property string titulo
    required property string texto

    implicitWidth: 560
    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 16
        DisplayText {
            objectName: "retiroTitulo"
            text: root.titulo
            Accessible.role: Accessible.Heading
            Accessible.name: root.titulo
            size: 24
        }
        Text {
            objectName: "retiroTexto"
            Layout.fillWidth: true
            text: root.texto
            font: AppText.text(14)
            color: AppTheme.ink
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
        }
        HoldConfirmButton {
            objectName: "mantenParaRetirar"
            Layout.fillWidth: true
            label: "Mantén para retirar"
            holdingLabel: "Mantén presionado…"
            iconName: "person_remove"
            holdMs: 1400
            tone: AppTheme.danger
            onConfirm: Ui.closeTop(true)
        }
        AppButton {
            objectName: "cancelarRetiro"
            Layout.fillWidth: true
            kind: "outlined"
            text: "Cancelar"
            onClicked: Ui.closeTop(false)
        }
    }
}
