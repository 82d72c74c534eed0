pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// "Cambiar contraseña": the current one, the new one with its strength, and the confirmation.
Item {
    id: root
    required property AjustesPasswordForm form

    implicitWidth: 480
    implicitHeight: column.implicitHeight + 24

    Component.onCompleted: actual.field.forceActiveFocus()

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 14

        SheetHeader {
            Layout.fillWidth: true
            overline: "SEGURIDAD"
            title: "Cambiar contraseña"
        }
        SheetField {
            id: actual
            objectName: "actual"
            Layout.fillWidth: true
            label: "Contraseña actual"
            secret: true
            hidden: root.form.actualOculta
            text: root.form.actual
            onEdited: text => root.form.actual = text
            onEyeClicked: root.form.actualOculta = !root.form.actualOculta
            onAccepted: nueva.field.forceActiveFocus()
        }
        SheetField {
            id: nueva
            objectName: "nueva"
            Layout.fillWidth: true
            label: "Nueva contraseña"
            secret: true
            hidden: root.form.nuevaOculta
            text: root.form.nueva
            onEdited: text => root.form.nueva = text
            onEyeClicked: root.form.nuevaOculta = !root.form.nuevaOculta
            onAccepted: repetida.field.forceActiveFocus()
        }
        PasswordStrengthMeter {
            Layout.fillWidth: true
            Layout.topMargin: -4
            visible: root.form.fuerzaVisible
            shown: root.form.fuerzaVisible
            value: root.form.fuerzaValor
            label: root.form.fuerzaTexto
            tone: root.form.fuerzaColor
        }
        SheetField {
            id: repetida
            objectName: "repetida"
            Layout.fillWidth: true
            label: "Confirmar nueva contraseña"
            secret: true
            hidden: root.form.nuevaOculta
            text: root.form.repetida
            onEdited: text => root.form.repetida = text
            onAccepted: root.form.guardar()
        }
        SheetButtons {
            Layout.fillWidth: true
            Layout.topMargin: 4
            error: root.form.error
            action: "Actualizar contraseña"
            saving: root.form.saving
            onSave: root.form.guardar()
            onCancel: root.form.cancelar()
        }
    }
}
