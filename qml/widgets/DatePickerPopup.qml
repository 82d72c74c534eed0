pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The Spanish month calendar with a year selector, shared by every date field: `openAt` shows the
// month of a text (or of `inicio` when the text is no date), `picked` reports the chosen day. By
// default a tap on a day picks it; with `confirmar` a tap marks it (`inicio` starts marked) and
// "Aceptar" picks it. `titulo`, when given, heads the calendar.
Popup {
    id: popup
    objectName: "datePickerPopup"
    parent: Overlay.overlay
    modal: true
    dim: true
    // The calendar takes the keyboard at its first control while open; closed, it goes back.
    focus: true
    padding: 16
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    width: 310
    property alias minimum: picker.minimum
    property alias maximum: picker.maximum
    property string titulo: ""
    property bool confirmar: false
    signal picked(string iso)

    function openAt(texto: string, inicio: string) {
        if (popup.confirmar)
            picker.abrirMarcando(texto, inicio)
        else
            picker.abrirEn(texto, inicio)
        popup.open()
    }

    // A day chosen with the mouse or the keyboard: marked, or picked and the calendar closed.
    function elegirDia(iso: string) {
        if (popup.confirmar) {
            picker.marcar(iso)
            return
        }
        popup.picked(iso)
        popup.close()
    }

    onOpened: {
        const first = popup.contentItem.nextItemInFocusChain(true)
        if (first)
            first.forceActiveFocus(Qt.TabFocusReason)
    }

    DatePicker {
        id: picker
    }

    Overlay.modal: Rectangle {
        color: AppTheme.alpha("black", 0.4)
    }
    background: Rectangle {
        radius: 20
        color: AppTheme.surface
        border.width: 1
        border.color: AppTheme.border
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 8

        Text {
            objectName: "datePickerTitle"
            Layout.fillWidth: true
            visible: popup.titulo !== ""
            text: popup.titulo
            font: AppText.text(13, 600)
            color: AppTheme.muted
            textFormat: Text.PlainText
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            AppIconButton {
                objectName: "previousMonth"
                iconName: "chevron_left"
                toolTip: "Mes anterior"
                enabled: picker.canGoBack
                onClicked: picker.mesAnterior()
            }
            Text {
                objectName: "monthTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: picker.monthTitle
                font: AppText.text(15, 700)
                color: AppTheme.ink
                textFormat: Text.PlainText
            }
            AppIconButton {
                objectName: "nextMonth"
                iconName: "chevron_right"
                toolTip: "Mes siguiente"
                enabled: picker.canGoForward
                onClicked: picker.mesSiguiente()
            }
        }
        AppDropDown {
            objectName: "yearSelector"
            Layout.fillWidth: true
            implicitHeight: 40
            model: picker.years
            currentIndex: picker.year - Number(picker.minimum.substring(0, 4))
            onActivated: index => picker.irAnio(picker.years[index])
        }
        Grid {
            id: dayGrid
            objectName: "dayGrid"
            Layout.alignment: Qt.AlignHCenter
            columns: 7
            columnSpacing: 2
            rowSpacing: 2
            // One Tab stop for the month: the arrows move the keyboard's day, Enter or Space takes it.
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: picker.nombreEnfocado
            Accessible.onPressAction: popup.elegirDia(picker.enfocado)
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                    popup.elegirDia(picker.enfocado)
                    event.accepted = true
                    return
                }
                event.accepted = picker.mover(event.key)
            }
            Repeater {
                model: picker.iniciales
                Text {
                    required property string modelData
                    width: 38
                    height: 24
                    text: modelData
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: AppText.text(11, 600)
                    color: AppTheme.muted
                    textFormat: Text.PlainText
                }
            }
            Repeater {
                model: picker.celdas
                Item {
                    id: dayCell
                    required property var modelData
                    objectName: "day_" + dayCell.modelData.iso
                    width: 38
                    height: 36
                    opacity: dayCell.modelData.enMes ? (dayCell.modelData.elegible ? 1 : 0.3) : 0.35

                    Rectangle {
                        anchors.centerIn: parent
                        width: 34
                        height: 34
                        radius: 17
                        color: dayCell.modelData.elegido ? AppTheme.gold
                             : dayArea.containsMouse && dayCell.modelData.elegible ? AppTheme.alpha(AppTheme.gold, 0.14)
                             : "transparent"
                        border.width: dayCell.modelData.hoy && !dayCell.modelData.elegido ? 1 : 0
                        border.color: AppTheme.gold

                        FocusRing {
                            shown: dayCell.modelData.enfocado && dayGrid.activeFocus
                            radius: 20
                        }
                    }
                    Text {
                        anchors.centerIn: parent
                        text: dayCell.modelData.dia
                        font: AppText.text(13, dayCell.modelData.elegido ? 700 : 400)
                        color: dayCell.modelData.elegido ? AppTheme.onTertiary : AppTheme.ink
                        textFormat: Text.PlainText
                    }
                    MouseArea {
                        id: dayArea
                        anchors.fill: parent
                        hoverEnabled: true
                        enabled: dayCell.modelData.elegible
                        cursorShape: Qt.PointingHandCursor
                        onClicked: popup.elegirDia(dayCell.modelData.iso)
                    }
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 4
            AppButton {
                objectName: "datePickerCancel"
                kind: "text"
                text: "Cancelar"
                onClicked: popup.close()
            }
            AppButton {
                objectName: "datePickerAccept"
                visible: popup.confirmar
                enabled: picker.aceptable
                kind: "text"
                text: "Aceptar"
                onClicked: {
                    popup.picked(picker.selected)
                    popup.close()
                }
            }
        }
    }
}
