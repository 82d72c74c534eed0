pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// A labelled text field bound to one text holder of a form (the person form, the portal profile). Enter moves to the next field.
ColumnLayout {
    id: root
    required property Formulario form
    required property string clave
    property string label
    property alias field: input
    property alias inputMethodHints: input.inputMethodHints
    property alias validator: input.validator
    signal salio()

    objectName: "campo_" + root.clave
    spacing: 6

    FormEtiqueta {
        Layout.fillWidth: true
        text: root.label
    }
    AppTextField {
        id: input
        objectName: "input_" + root.clave
        Layout.fillWidth: true
        Accessible.name: root.label
        text: root.form.valores[root.clave] ?? ""
        onTextEdited: root.form.setTexto(root.clave, input.text)
        onAccepted: input.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        onActiveFocusChanged: {
            if (!input.activeFocus)
                root.salio()
        }
    }
}
