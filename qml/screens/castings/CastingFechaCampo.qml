pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// A date typed as "yyyy-MM-dd", with a Spanish month calendar behind the button that writes the
// chosen day into the field.
AppTextField {
    id: root
    signal elegida(string texto)

    CalendarioCampo {
        id: calendario
        texto: root.text
    }

    AppIconButton {
        objectName: "abrirCalendario"
        width: 34
        height: 34
        iconName: "calendar_today"
        iconSize: 18
        color: AppTheme.muted
        toolTip: "Elegir fecha"
        onClicked: {
            calendario.abrir();
            popup.open();
        }
    }

    Popup {
        id: popup
        objectName: "calendarioPopup"
        y: 40
        x: -260
        width: 300
        padding: 12
        margins: 8
        modal: false
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        background: Rectangle {
            radius: 14
            color: AppTheme.surface
            border.width: 1
            border.color: AppTheme.border
        }

        contentItem: ColumnLayout {
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                AppIconButton {
                    iconName: "chevron_left"
                    toolTip: "Mes anterior"
                    onClicked: calendario.mesAnterior()
                }
                Text {
                    objectName: "calendarioMes"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: calendario.nombreMes
                    color: AppTheme.ink
                    font: AppText.text(14, 600)
                    textFormat: Text.PlainText
                }
                CastingDesplegable {
                    objectName: "calendarioAnio"
                    Layout.preferredWidth: 96
                    topPadding: 8
                    bottomPadding: 8
                    opciones: calendario.anios
                    valor: calendario.anio
                    onElegido: valor => calendario.irAAnio(valor)
                }
                AppIconButton {
                    iconName: "chevron_right"
                    toolTip: "Mes siguiente"
                    onClicked: calendario.mesSiguiente()
                }
            }
            Grid {
                objectName: "calendarioGrid"
                Layout.alignment: Qt.AlignHCenter
                columns: 7
                columnSpacing: 2
                rowSpacing: 2
                Repeater {
                    model: calendario.dias
                    CastingCalendarioDia {
                        objectName: "calendarioDia"
                        elegido: calendario.esElegida(calendario.texto, modelData.anio, modelData.mes, modelData.dia)
                        hoy: calendario.esHoy(modelData.anio, modelData.mes, modelData.dia)
                        onElegida: (anio, mes, dia) => {
                            root.elegida(calendario.elegir(anio, mes, dia));
                            popup.close();
                        }
                    }
                }
            }
        }
    }
}
