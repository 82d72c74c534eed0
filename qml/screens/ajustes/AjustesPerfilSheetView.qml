pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// "Editar perfil": name, e-mail and telephone; a new e-mail asks for the current password.
Item {
    id: root
    required property AjustesPerfilForm form

    implicitWidth: 480
    implicitHeight: column.implicitHeight + 24

    Component.onCompleted: nombre.field.forceActiveFocus()

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 14

        SheetHeader {
            Layout.fillWidth: true
            overline: "MI PERFIL"
            title: "Editar perfil"
        }
        SheetField {
            id: nombre
            objectName: "nombre"
            Layout.fillWidth: true
            label: "Nombre completo"
            text: root.form.nombre
            onEdited: text => root.form.nombre = text
        }
        SheetField {
            objectName: "email"
            Layout.fillWidth: true
            label: "Correo electrónico"
            helper: "Es tu correo de inicio de sesión"
            hints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            text: root.form.email
            onEdited: text => root.form.email = text
        }
        SheetField {
            objectName: "telefono"
            Layout.fillWidth: true
            label: "Teléfono (opcional)"
            text: root.form.telefono
            onEdited: text => root.form.telefono = text
            hints: Qt.ImhDialableCharactersOnly
        }
        SheetField {
            objectName: "passwordActual"
            Layout.fillWidth: true
            visible: root.form.pideActual
            label: "Contraseña actual"
            helper: "Requerida para cambiar tu correo de acceso"
            secret: true
            hidden: root.form.actualOculta
            text: root.form.passwordActual
            onEdited: text => root.form.passwordActual = text
            onEyeClicked: root.form.actualOculta = !root.form.actualOculta
            onAccepted: root.form.guardar()
        }
        SheetButtons {
            Layout.fillWidth: true
            Layout.topMargin: 4
            error: root.form.error
            action: "Guardar cambios"
            saving: root.form.saving
            onSave: root.form.guardar()
            onCancel: root.form.cancelar()
        }
    }
}
