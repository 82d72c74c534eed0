pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The class form sheet: calendar and focus, date and number, semester, title, then save.
SheetFrame {
    id: root
    required property ClaseForm form

    title: root.form.titulo

    Connections {
        target: root.form
        function onCloseRequested(ok: bool) {
            Ui.closeTop(ok)
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 6
            OverlineText {
                text: "CALENDARIO"
            }
            AppDropDown {
                Accessible.name: "Calendario"
                objectName: "calendarioBox"
                Layout.fillWidth: true
                model: ["Cal. A", "Cal. B"]
                currentIndex: root.form.calendario === "B" ? 1 : 0
                onActivated: index => root.form.calendario = index === 1 ? "B" : "A"
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 6
            OverlineText {
                text: "ENFOQUE"
            }
            AppDropDown {
                Accessible.name: "Enfoque"
                objectName: "enfoqueBox"
                Layout.fillWidth: true
                model: ["Pasarela", "Expresión"]
                currentIndex: root.form.enfoqueIndex
                onActivated: index => root.form.enfoque = index === 1 ? "Expresión" : "Pasarela"
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            spacing: 6
            OverlineText {
                text: "FECHA"
            }
            DatePickerField {
                Accessible.name: "Fecha"
                objectName: "fechaField"
                Layout.fillWidth: true
                minimum: "2020-01-01"
                maximum: "2035-01-01"
                text: root.form.fecha
                onEdited: value => root.form.fecha = value
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            spacing: 6
            OverlineText {
                text: "N° CLASE"
            }
            AppTextField {
                Accessible.name: "Número de clase"
                objectName: "numeroField"
                Layout.fillWidth: true
                placeholderText: "N° Clase"
                inputMethodHints: Qt.ImhDigitsOnly
                validator: IntValidator {
                    bottom: 0
                    top: 9999
                }
                Component.onCompleted: text = root.form.numeroTexto
                onTextEdited: root.form.numeroTexto = text
            }
        }
    }

    FormLabel {
        text: "Semestre (I, II, III, C)"
    }
    AppTextField {
        Accessible.name: "Semestre"
        objectName: "semestreField"
        Layout.fillWidth: true
        Component.onCompleted: text = root.form.semestre
        onTextEdited: root.form.semestre = text
    }
    FormLabel {
        text: "Título *"
    }
    AppTextField {
        Accessible.name: "Título"
        objectName: "tituloField"
        Layout.fillWidth: true
        focus: true
        Component.onCompleted: text = root.form.tituloClase
        onTextEdited: root.form.tituloClase = text
        onAccepted: root.form.guardar()
    }

    AppButton {
        objectName: "saveButton"
        Layout.fillWidth: true
        Layout.topMargin: 10
        Layout.bottomMargin: 20
        text: root.form.botonGuardar
        busy: root.form.busy
        onClicked: root.form.guardar()
    }
}
