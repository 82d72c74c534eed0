pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The form's two banners: the full record that could not be read (with "Reintentar") and a refused
// save with the server's words.
ColumnLayout {
    id: root
    required property PersonaFormScreen form

    spacing: 14
    // The full record could not be read: an edit waits for it.
    AvisoCargaFallida {
        objectName: "cargaFallida"
        Layout.fillWidth: true
        visible: root.form.cargaFallida
        texto: "No se pudo cargar la ficha completa. Hasta que cargue no se puede guardar."
        onReintentar: root.form.reintentar()
    }

    // Error banner.
    Rectangle {
        objectName: "errorBanner"
        Layout.fillWidth: true
        visible: root.form.error !== ""
        implicitHeight: bannerCol.implicitHeight + 24
        radius: 12
        color: AppTheme.alpha(AppTheme.danger, 0.10)
        border.width: 1
        border.color: AppTheme.alpha(AppTheme.danger, 0.35)
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 4
            spacing: 10
            AppIcon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 12
                name: "error_outline"
                size: 20
                color: AppTheme.danger
            }
            ColumnLayout {
                id: bannerCol
                Layout.fillWidth: true
                spacing: 2
                Text {
                    text: "No se pudo guardar"
                    color: AppTheme.danger
                    font: AppText.text(14, 700)
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: "errorTexto"
                    Layout.fillWidth: true
                    text: root.form.error
                    color: AppTheme.danger
                    font: AppText.text(12.5)
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                }
            }
            AppIconButton {
                Layout.alignment: Qt.AlignTop
                iconName: "close"
                iconSize: 18
                color: AppTheme.danger
                toolTip: "Cerrar"
                onClicked: root.form.limpiarError()
            }
        }
    }
}
