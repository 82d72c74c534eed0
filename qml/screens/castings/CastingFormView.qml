pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The casting form in a sheet sized to its content (it scrolls when the window is shorter). Enter in
// a one-line field saves; the sheet closes itself once the server took the casting.
Item {
    id: root
    required property CastingForm form
    readonly property real altoVentana: root.Window.height > 0 ? root.Window.height : 800

    implicitWidth: 560
    implicitHeight: Math.min(column.implicitHeight + 32, root.altoVentana * 0.9)

    Connections {
        target: root.form
        function onGuardado() {
            Ui.closeTop(true);
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            x: 24
            width: flick.width - 48
            spacing: 0

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 10
                Layout.bottomMargin: 14
                Layout.preferredWidth: 40
                Layout.preferredHeight: 4
                radius: 2
                color: AppTheme.border
            }
            OverlineText {
                text: "CASTING"
            }
            DisplayText {
                objectName: "formHeading"
                Layout.topMargin: 6
                Layout.bottomMargin: 8
                text: root.form.encabezado
                Accessible.role: Accessible.Heading
                Accessible.name: root.form.encabezado
                size: 26
            }

            Etiqueta {
                text: "Título *"
            }
            AppTextField {
                Accessible.name: "Título"
                objectName: "campoTitulo"
                Layout.fillWidth: true
                focus: true
                text: root.form.titulo
                onTextEdited: root.form.titulo = text
                onAccepted: root.form.guardar()
            }

            Etiqueta {
                text: "Descripción"
            }
            TextArea {
                id: descripcion
                Accessible.name: "Descripción"
                objectName: "campoDescripcion"
                Layout.fillWidth: true
                // Three lines.
                Layout.preferredHeight: 3 * 20 + 28
                text: root.form.descripcion
                onTextChanged: root.form.descripcion = descripcion.text
                wrapMode: TextEdit.Wrap
                font: AppText.text(14)
                color: AppTheme.ink
                selectionColor: AppTheme.alpha(AppTheme.gold, 0.4)
                selectedTextColor: AppTheme.ink
                leftPadding: 14
                rightPadding: 14
                topPadding: 14
                bottomPadding: 14
                background: Rectangle {
                    radius: 12
                    color: AppTheme.fieldFill
                    border.width: descripcion.activeFocus ? 1.4 : 1
                    border.color: descripcion.activeFocus ? AppTheme.gold : AppTheme.border
                }
                KeyNavigation.priority: KeyNavigation.BeforeItem
                KeyNavigation.tab: fecha
            }

            Etiqueta {
                text: "Fecha (YYYY-MM-DD)"
            }
            DatePickerField {
                id: fecha
                Accessible.name: "Fecha"
                objectName: "campoFecha"
                Layout.fillWidth: true
                text: root.form.fechaCasting
                onEdited: value => root.form.fechaCasting = value
                onAccepted: root.form.guardar()
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 0
                    Etiqueta {
                        text: "Hora desde"
                    }
                    CastingHoraCampo {
                        Accessible.name: "Hora desde"
                        objectName: "campoHoraDesde"
                        Layout.fillWidth: true
                        text: root.form.horaDesde
                        onTextEdited: root.form.horaDesde = text
                        onElegida: texto => root.form.horaDesde = texto
                        onAccepted: root.form.guardar()
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 0
                    Etiqueta {
                        text: "Hora hasta"
                    }
                    CastingHoraCampo {
                        Accessible.name: "Hora hasta"
                        objectName: "campoHoraHasta"
                        Layout.fillWidth: true
                        text: root.form.horaHasta
                        onTextEdited: root.form.horaHasta = text
                        onElegida: texto => root.form.horaHasta = texto
                        onAccepted: root.form.guardar()
                    }
                }
            }

            Etiqueta {
                text: "Ciudad"
            }
            AppTextField {
                Accessible.name: "Ciudad"
                objectName: "campoCiudad"
                Layout.fillWidth: true
                text: root.form.ciudad
                onTextEdited: root.form.ciudad = text
                onAccepted: root.form.guardar()
            }

            Etiqueta {
                text: "Lugar"
            }
            AppTextField {
                Accessible.name: "Lugar"
                objectName: "campoLugar"
                Layout.fillWidth: true
                text: root.form.lugar
                onTextEdited: root.form.lugar = text
                onAccepted: root.form.guardar()
            }

            Etiqueta {
                text: "Cupos"
            }
            AppTextField {
                Accessible.name: "Cupos"
                objectName: "campoCupos"
                Layout.fillWidth: true
                inputMethodHints: Qt.ImhDigitsOnly
                text: root.form.cupos
                onTextEdited: root.form.cupos = text
                onAccepted: root.form.guardar()
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 0
                    Etiqueta {
                        text: "Estado"
                    }
                    CastingDesplegable {
                        Accessible.name: "Estado"
                        objectName: "campoEstado"
                        Layout.fillWidth: true
                        opciones: root.form.estadoOpciones
                        valor: root.form.estado
                        onElegido: valor => root.form.estado = valor
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 0
                    Etiqueta {
                        text: "Tipo"
                    }
                    CastingDesplegable {
                        Accessible.name: "Tipo"
                        objectName: "campoTipo"
                        Layout.fillWidth: true
                        opciones: root.form.tipoOpciones
                        valor: root.form.tipo
                        onElegido: valor => root.form.tipo = valor
                    }
                }
            }

            AppButton {
                objectName: "formGuardar"
                Layout.fillWidth: true
                Layout.topMargin: 22
                text: root.form.accion
                busy: root.form.busy
                onClicked: root.form.guardar()
            }
        }
    }

    component Etiqueta: Text {
        Layout.topMargin: 12
        Layout.bottomMargin: 6
        color: AppTheme.muted
        font: AppText.text(12.5, 500)
        textFormat: Text.PlainText
    }
}
