pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// A labelled drop-down whose shown entry always comes from the form (`indice`); a choice is
// reported through `elegido` and the form decides what is shown next.
ColumnLayout {
    id: root
    property string label
    property var entradas: []
    property string textRole: ""
    property int indice: -1
    signal elegido(int index)

    spacing: 6

    FormEtiqueta {
        Layout.fillWidth: true
        visible: root.label !== ""
        text: root.label
    }
    AppDropDown {
        id: combo
        Layout.fillWidth: true
        label: root.label
        textRole: root.textRole
        model: root.entradas
        currentIndex: root.indice
        onActivated: index => {
            root.elegido(index)
            combo.currentIndex = Qt.binding(() => root.indice)
        }
    }
}
