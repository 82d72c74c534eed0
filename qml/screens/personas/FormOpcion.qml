pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// An option field: a drop-down of the list and, while "Otro" shows, "¿Cuál?" editing the same text.
ColumnLayout {
    id: root
    required property PersonaFormScreen form
    required property string clave
    property string label
    readonly property var estado: root.form.opciones[root.clave] ?? ({})

    objectName: "opcion_" + root.clave
    spacing: 8

    FormDesplegable {
        Layout.fillWidth: true
        label: root.label
        entradas: root.estado.entradas ?? []
        indice: root.estado.indice ?? -1
        onElegido: index => root.form.elegirOpcion(root.clave, index)
    }
    FormCampo {
        Layout.fillWidth: true
        visible: root.estado.cual ?? false
        form: root.form
        clave: root.clave
        label: "¿Cuál?"
    }
}
