pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The package being made: "Preparando 7 de 20…", a bar and "Cancelar". Shown only while it runs.
Rectangle {
    id: root
    required property PaquetePolaroid paquete

    visible: root.paquete.activo
    implicitHeight: fila.implicitHeight + 24
    color: AppTheme.surface
    border.color: AppTheme.border
    radius: 12

    RowLayout {
        id: fila
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Text {
                objectName: "paqueteProgresoTexto"
                text: root.paquete.textoProgreso
                font: AppText.text(13, Font.DemiBold)
                color: AppTheme.ink
                textFormat: Text.PlainText
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 6
                radius: 3
                color: AppTheme.alpha(AppTheme.gold, 0.2)
                Accessible.role: Accessible.ProgressBar
                Accessible.name: root.paquete.textoProgreso
                Rectangle {
                    width: parent.width * root.paquete.progreso
                    height: parent.height
                    radius: 3
                    color: AppTheme.gold
                }
            }
        }
        AppButton {
            objectName: "cancelarPaqueteEnCurso"
            kind: "outlined"
            text: "Cancelar"
            Accessible.name: "Cancelar el PDF de polaroids"
            onClicked: root.paquete.cancelar()
        }
    }
}
