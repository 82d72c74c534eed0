pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The group form sheet: name, calendar and semester, weekday chips, start date, the graduated
// switch when editing, then save and cancel.
SheetFrame {
    id: root
    required property GrupoForm form

    title: root.form.titulo

    Connections {
        target: root.form
        function onCloseRequested(ok: bool) {
            Ui.closeTop(ok)
        }
    }

    FormLabel {
        text: "Nombre *"
    }
    AppTextField {
        Accessible.name: "Nombre"
        objectName: "nombreField"
        Layout.fillWidth: true
        focus: true
        text: root.form.nombre
        onTextEdited: root.form.nombre = text
        onAccepted: root.form.guardar()
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 6
            FormLabel {
                text: "Calendario"
            }
            AppDropDown {
                Accessible.name: "Calendario"
                objectName: "calendarioBox"
                Layout.fillWidth: true
                model: ["Calendario A", "Calendario B"]
                currentIndex: root.form.calendario === "B" ? 1 : 0
                onActivated: index => root.form.calendario = index === 1 ? "B" : "A"
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 6
            FormLabel {
                text: "Semestre"
            }
            AppDropDown {
                id: semestre
                Accessible.name: "Semestre"
                objectName: "semestreBox"
                Layout.fillWidth: true
                model: ["I", "II", "III", "C"]
                currentIndex: Math.max(0, semestre.model.indexOf(root.form.semestre))
                onActivated: index => root.form.semestre = semestre.model[index]
            }
        }
    }

    OverlineText {
        Layout.topMargin: 6
        text: "DÍAS DE LA SEMANA"
    }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: root.form.dias
            AppChip {
                required property var modelData
                objectName: "dia_" + modelData.nombre
                text: modelData.nombre
                checked: modelData.elegido
                font: AppText.text(12, modelData.elegido ? 700 : 500)
                onClicked: root.form.toggleDia(modelData.nombre)
            }
        }
    }
    Text {
        objectName: "diasHint"
        Layout.fillWidth: true
        visible: root.form.diasHint !== ""
        text: root.form.diasHint
        color: AppTheme.muted
        font.family: AppText.text(12).family
        font.pixelSize: 12
        font.italic: true
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
    }
    Text {
        objectName: "diasNota"
        Layout.fillWidth: true
        visible: root.form.diasNota !== ""
        text: root.form.diasNota
        color: AppTheme.amber
        font: AppText.text(12)
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
    }

    FormLabel {
        Layout.topMargin: 6
        text: "Fecha de inicio (YYYY-MM-DD)"
    }
    DatePickerField {
        Accessible.name: "Fecha de inicio"
        objectName: "fechaInicioField"
        Layout.fillWidth: true
        text: root.form.fechaInicio
        onEdited: value => root.form.fechaInicio = value
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 6
        visible: root.form.editing
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                text: "Grupo graduado"
                color: AppTheme.ink
                font: AppText.text(14, 600)
                textFormat: Text.PlainText
            }
            Text {
                Layout.fillWidth: true
                text: "Pasa a la pestaña Graduados y sus personas se marcan como graduadas"
                color: AppTheme.muted
                font: AppText.text(12)
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
            }
        }
        AppSwitch {
            Accessible.name: "Grupo graduado"
            objectName: "graduadoSwitch"
            checked: root.form.graduado
            onToggled: root.form.graduado = checked
        }
    }

    AppButton {
        objectName: "saveButton"
        Layout.fillWidth: true
        Layout.topMargin: 10
        text: root.form.botonGuardar
        busy: root.form.busy
        onClicked: root.form.guardar()
    }
    AppButton {
        objectName: "cancelButton"
        Layout.fillWidth: true
        Layout.bottomMargin: 20
        kind: "outlined"
        text: "Cancelar"
        onClicked: Ui.closeTop(false)
    }
}
