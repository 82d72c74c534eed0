pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// "Ayuda y contacto": the academy's e-mail and website, and where to recover a password.
Item {
    id: root
    required property PortalMasScreen mas

    implicitWidth: 420
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 12

        SheetHeader {
            Layout.fillWidth: true
            overline: "SOPORTE"
            title: "Ayuda y contacto"
        }
        Text {
            Layout.fillWidth: true
            text: "Si algo no funciona o tus datos no coinciden, escríbenos y lo resolvemos."
            color: AppTheme.ink
            font: AppText.text(14)
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
        }
        MasFila {
            objectName: "ayudaCorreo"
            Layout.fillWidth: true
            icono: "mail_outline"
            titulo: root.mas.correoAcademia
            subtitulo: "Correo de la academia"
            onClicked: root.mas.abrirCorreo()
        }
        MasFila {
            objectName: "ayudaWeb"
            Layout.fillWidth: true
            icono: "language"
            titulo: root.mas.sitioWeb
            subtitulo: "Sitio web"
            onClicked: root.mas.abrirWeb()
        }
        MasFila {
            Layout.fillWidth: true
            icono: "key"
            titulo: "¿Olvidaste tu contraseña?"
            subtitulo: root.mas.olvidoTexto
            chevron: false
        }
    }
}
