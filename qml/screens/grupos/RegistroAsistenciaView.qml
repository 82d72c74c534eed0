pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The attendance register: the class date, the count with "Todos" and "Ninguno", one row per
// student, then "Registrar". From the keyboard: arrows move, Space ticks, T all, N none,
// Ctrl+Enter registers. Closing it with marks not registered asks first.
SheetFrame {
    id: root
    required property RegistroAsistencia registro

    // The window asks before closing the sheet (Escape, a press outside, closing the window).
    function canClose(): bool {
        return root.registro.puedeCerrar()
    }

    title: "Registrar asistencia"
    // The list of students takes the keyboard first (arrows, Space, T, N, Ctrl+Enter) and is a Tab
    // stop of its own; its mark is the current row. The buttons are Tab stops too.
    focus: true
    activeFocusOnTab: true
    Accessible.role: Accessible.List
    Accessible.name: "Estudiantes: " + root.registro.conteo
    Keys.onPressed: event => {
        event.accepted = root.registro.tecla(event.key, event.modifiers)
    }

    Connections {
        target: root.registro
        function onCloseRequested(ok: bool) {
            Ui.closeTop(ok)
        }
        function onFechaChanged() {
            fechaBox.currentIndex = root.registro.indice
        }
    }

    OverlineText {
        text: "FECHA DE CLASE"
    }
    AppDropDown {
        id: fechaBox
        Accessible.name: "Fecha de clase"
        objectName: "fechaBox"
        Layout.fillWidth: true
        model: root.registro.fechas
        textRole: "texto"
        checkRole: "registrada"
        enabled: !root.registro.busy
        Component.onCompleted: currentIndex = root.registro.indice
        onActivated: index => {
            // The date changes only when the register agrees (it may ask first).
            fechaBox.currentIndex = root.registro.indice
            root.registro.elegirFecha(index)
            root.forceActiveFocus()
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Text {
            objectName: "conteo"
            Layout.fillWidth: true
            text: root.registro.conteo
            color: AppTheme.ink
            font: AppText.text(14, 600)
            textFormat: Text.PlainText
        }
        AppButton {
            objectName: "todosButton"
            kind: "text"
            tone: AppTheme.gold
            text: "Todos"
            onClicked: root.registro.todos()
        }
        AppButton {
            objectName: "ningunoButton"
            kind: "text"
            tone: AppTheme.gold
            text: "Ninguno"
            onClicked: root.registro.ninguno()
        }
    }

    Repeater {
        model: root.registro.nombres
        Rectangle {
            id: fila
            required property string modelData
            required property int index
            readonly property bool presente: root.registro.marcas[fila.index] === true
            readonly property bool actual: root.registro.actual === fila.index && root.activeFocus
            objectName: "fila" + fila.index
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            radius: 10
            color: fila.actual ? AppTheme.alpha(AppTheme.gold, 0.12) : "transparent"
            border.width: fila.actual ? 1 : 0
            border.color: AppTheme.alpha(AppTheme.gold, 0.6)
            onActualChanged: {
                if (fila.actual)
                    root.ensureVisible(fila)
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 6
                spacing: 10
                AppIcon {
                    name: fila.presente ? "check_circle" : "cancel"
                    size: 22
                    color: fila.presente ? AppTheme.green : AppTheme.danger
                }
                Text {
                    Layout.fillWidth: true
                    text: fila.modelData
                    color: AppTheme.ink
                    font: AppText.text(14, 500)
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                AppCheckBox {
                    Accessible.name: fila.modelData
                    objectName: "check" + fila.index
                    checked: fila.presente
                    focusPolicy: Qt.NoFocus
                    enabled: !root.registro.busy
                    onToggled: {
                        root.registro.alternar(fila.index)
                        root.forceActiveFocus()
                    }
                }
            }
            TapHandler {
                onTapped: {
                    root.registro.alternar(fila.index)
                    root.forceActiveFocus()
                }
            }
        }
    }

    Text {
        Layout.fillWidth: true
        text: "↑ ↓ mover · Espacio marcar · T todos · N ninguno · Ctrl+Enter registrar"
        color: AppTheme.muted
        font: AppText.text(11)
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
    }

    AppButton {
        objectName: "registrarButton"
        Layout.fillWidth: true
        Layout.topMargin: 6
        Layout.bottomMargin: 20
        text: "Registrar"
        busy: root.registro.busy
        enabled: !root.registro.busy
        onClicked: root.registro.registrar()
    }
}
