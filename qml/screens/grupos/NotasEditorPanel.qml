pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The grade editor: the semester chips and the overall average, one card per area with its four
// fields, then the save button. Tab/Shift+Tab and the arrows walk the grid, Enter goes down,
// Ctrl+S saves.
Flickable {
    id: root
    required property NotasEditor editor
    required property real side

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 40
    boundsBehavior: Flickable.StopAtBounds

    // The twelve fields by number, for moving focus across the grid.
    property var campos: []

    function enfocar(campo: int) {
        if (campo >= 0 && campo < root.campos.length) {
            root.campos[campo].forceActiveFocus()
            root.campos[campo].selectAll()
        }
    }
    function rellenar() {
        for (let i = 0; i < root.campos.length; ++i)
            root.campos[i].text = root.editor.textos[i]
    }

    Shortcut {
        sequence: "Ctrl+S"
        // Not while another screen covers the file.
        enabled: root.visible
        onActivated: root.editor.guardar()
    }
    Connections {
        target: root.editor
        function onSemestreChanged() {
            root.rellenar()
        }
    }

    ColumnLayout {
        id: column
        x: root.side
        y: 16
        width: root.width - 2 * root.side
        spacing: 12

        VmCard {
            objectName: "semestreBand"
            Layout.fillWidth: true
            Layout.preferredHeight: 78
            padding: 14
            RowLayout {
                anchors.fill: parent
                spacing: 8
                ColumnLayout {
                    spacing: 6
                    OverlineText {
                        text: "SEMESTRE"
                        color: AppTheme.muted
                    }
                    Row {
                        spacing: 6
                        Repeater {
                            model: 3
                            AppChip {
                                id: chip
                                required property int index
                                objectName: "semestre" + (chip.index + 1)
                                text: String(chip.index + 1)
                                checked: root.editor.semestre === chip.index + 1
                                focusPolicy: Qt.NoFocus
                                onClicked: {
                                    chip.checked = Qt.binding(() => root.editor.semestre === chip.index + 1)
                                    root.editor.elegirSemestre(chip.index + 1)
                                }
                            }
                        }
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
                ColumnLayout {
                    visible: root.editor.promedio !== ""
                    spacing: 0
                    OverlineText {
                        Layout.alignment: Qt.AlignRight
                        text: "PROMEDIO"
                        color: AppTheme.muted
                    }
                    DisplayText {
                        objectName: "promedioGeneral"
                        Layout.alignment: Qt.AlignRight
                        text: root.editor.promedio
                        color: root.editor.promedioTono || AppTheme.ink
                        size: 30
                    }
                }
            }
        }

        Repeater {
            model: 3
            VmCard {
                id: area
                required property int index
                readonly property var datos: root.editor.areas[area.index]
                objectName: "area" + area.index
                Layout.fillWidth: true
                Layout.preferredHeight: areaColumn.implicitHeight + 28
                padding: 14
                ColumnLayout {
                    id: areaColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: 10
                    RowLayout {
                        Layout.fillWidth: true
                        Text {
                            Layout.fillWidth: true
                            text: area.datos.nombre
                            color: AppTheme.ink
                            font: AppText.text(15, 700)
                            textFormat: Text.PlainText
                        }
                        Text {
                            objectName: "promedioArea" + area.index
                            visible: area.datos.promedio !== ""
                            text: area.datos.promedio
                            color: area.datos.tono || AppTheme.muted
                            font: AppText.text(13, 700)
                            textFormat: Text.PlainText
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Repeater {
                            model: 4
                            ColumnLayout {
                                id: celda
                                required property int index
                                readonly property int campo: area.index * 4 + celda.index
                                readonly property string aviso: root.editor.avisos[celda.campo] ?? ""
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                // A warning under one field leaves its neighbours where they are.
                                Layout.alignment: Qt.AlignTop
                                spacing: 3
                                Text {
                                    text: root.editor.etiquetas[celda.campo]
                                    color: AppTheme.muted
                                    font: AppText.text(11, 600)
                                    textFormat: Text.PlainText
                                }
                                AppTextField {
                                    id: field
                                    objectName: "nota" + celda.campo
                                    Layout.fillWidth: true
                                    horizontalAlignment: TextInput.AlignHCenter
                                    placeholderText: "—"
                                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                                    leftPadding: 6
                                    rightPadding: 6
                                    activeFocusOnTab: true
                                    color: celda.aviso !== "" ? AppTheme.danger : AppTheme.ink
                                    Component.onCompleted: {
                                        field.text = root.editor.textos[celda.campo]
                                        root.campos[celda.campo] = field
                                    }
                                    onTextEdited: root.editor.setTexto(celda.campo, field.text)
                                    Keys.onPressed: event => {
                                        const destino = root.editor.mover(celda.campo, event.key, event.modifiers,
                                                                          field.cursorPosition === 0,
                                                                          field.cursorPosition === field.length)
                                        if (destino >= 0) {
                                            root.enfocar(destino)
                                            event.accepted = true
                                        }
                                    }
                                }
                                Text {
                                    objectName: "aviso" + celda.campo
                                    Layout.fillWidth: true
                                    visible: celda.aviso !== ""
                                    text: celda.aviso
                                    color: AppTheme.danger
                                    font: AppText.text(10)
                                    wrapMode: Text.WordWrap
                                    textFormat: Text.PlainText
                                }
                            }
                        }
                    }
                }
            }
        }

        AppButton {
            objectName: "guardarNotas"
            Layout.fillWidth: true
            Layout.topMargin: 4
            text: root.editor.botonGuardar
            busy: root.editor.saving
            enabled: !root.editor.saving
            onClicked: root.editor.guardar()
        }
        Text {
            Layout.fillWidth: true
            text: "Tab y flechas para moverse · Enter baja · Ctrl+S guarda"
            color: AppTheme.muted
            font: AppText.text(11)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
        }
    }
}
