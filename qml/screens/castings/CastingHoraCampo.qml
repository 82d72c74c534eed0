pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// A time typed as "HH:mm", with hour and minute lists behind the button: an hour marks itself, a
// minute writes the time into the field.
AppTextField {
    id: root
    signal elegida(string texto)

    RelojCampo {
        id: reloj
        texto: root.text
    }

    AppIconButton {
        objectName: "abrirReloj"
        width: 34
        height: 34
        iconName: "schedule"
        iconSize: 18
        color: AppTheme.muted
        toolTip: "Elegir hora"
        onClicked: {
            reloj.abrir();
            popup.hora = reloj.hora;
            popup.open();
        }
    }

    Popup {
        id: popup
        objectName: "relojPopup"
        property int hora: 9
        y: 40
        x: -120
        width: 180
        height: 260
        padding: 8
        margins: 8
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        background: Rectangle {
            radius: 14
            color: AppTheme.surface
            border.width: 1
            border.color: AppTheme.border
        }

        contentItem: RowLayout {
            spacing: 6
            CastingRelojLista {
                model: reloj.horas
                marcada: popup.hora
                onElegida: fila => popup.hora = fila
            }
            Rectangle {
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                color: AppTheme.divider
            }
            CastingRelojLista {
                model: reloj.minutos
                marcada: reloj.minuto
                onElegida: fila => {
                    root.elegida(reloj.elegir(popup.hora, fila));
                    popup.close();
                }
            }
        }
    }
}
