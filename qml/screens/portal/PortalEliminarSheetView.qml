pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// "Confirma con tu contraseña": the last step of deleting the portal access.
Item {
    id: root
    required property PortalEliminarForm form

    // Shown as a dialog 380 wide.
    readonly property bool dialog: true
    implicitWidth: 380
    implicitHeight: column.implicitHeight + 24

    Component.onCompleted: password.field.forceActiveFocus()

    // The window asks before it closes the dialog.
    function canClose(): bool {
        return root.form.puedeCerrar()
    }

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
            title: "Confirma con tu contraseña"
        }
        SheetField {
            id: password
            objectName: "password"
            Layout.fillWidth: true
            label: "Contraseña actual"
            secret: true
            field.passwordCharacter: "•"
            eye: false
            text: root.form.password
            onEdited: text => root.form.password = text
            onAccepted: root.form.eliminar()
        }
        SheetButtons {
            Layout.fillWidth: true
            Layout.topMargin: 4
            error: root.form.error
            action: "Eliminar cuenta"
            tone: AppTheme.danger
            saving: root.form.deleting
            onSave: root.form.eliminar()
            onCancel: root.form.cancelar()
        }
    }
}
