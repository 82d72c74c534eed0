pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// "Cambiar contraseña" of the portal: the current password, the new one with its strength and its
// repetition; one toggle shows all three.
Item {
    id: root
    required property PortalPasswordForm form

    // Shown as a dialog 380 wide.
    readonly property bool dialog: true
    implicitWidth: 380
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
            handle: false
            title: "Cambiar contraseña"
        }
        SheetField {
            id: actual
            objectName: "actual"
            Layout.fillWidth: true
            label: "Contraseña actual"
            secret: true
            field.passwordCharacter: "•"
            eye: false
            hidden: !root.form.visibles
            text: root.form.actual
            onEdited: text => root.form.actual = text
            onAccepted: nueva.field.forceActiveFocus()
        }
        SheetField {
            id: nueva
            objectName: "nueva"
            Layout.fillWidth: true
            label: "Nueva contraseña (mín. 8)"
            secret: true
            field.passwordCharacter: "•"
            hidden: !root.form.visibles
            text: root.form.nueva
            onEdited: text => root.form.nueva = text
            onEyeClicked: root.form.visibles = !root.form.visibles
            onAccepted: repetida.field.forceActiveFocus()
        }
        PasswordStrengthMeter {
            Layout.fillWidth: true
            Layout.topMargin: -4
            shown: root.form.fuerzaVisible
            value: root.form.fuerzaValor
            label: root.form.fuerzaTexto
            tone: root.form.fuerzaColor
        }
        SheetField {
            id: repetida
            objectName: "repetida"
            Layout.fillWidth: true
            label: "Repite la nueva contraseña"
            secret: true
            field.passwordCharacter: "•"
            eye: false
            hidden: !root.form.visibles
            text: root.form.repetida
            onEdited: text => root.form.repetida = text
            onAccepted: root.form.guardar()
        }
        SheetButtons {
            Layout.fillWidth: true
            Layout.topMargin: 4
            error: root.form.error
            action: "Guardar"
            saving: root.form.saving
            onSave: root.form.guardar()
            onCancel: root.form.cancelar()
        }
    }
}
