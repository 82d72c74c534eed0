pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// An option field: a drop-down of the list and, while "Otro" shows, a free-text field ("¿Cuál?")
// editing the holder `claveCual` (the option's own holder unless given).
ColumnLayout {
    id: root
    required property Formulario form
    required property string clave
    property string label
    property string claveCual: root.clave
    property string labelCual: "¿Cuál?"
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
        clave: root.claveCual
        label: root.labelCual
    }
}
