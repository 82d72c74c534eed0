pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// A date field: the text may be typed ("yyyy-MM-dd"), or a day picked from a Spanish month
// calendar with a year selector. `edited` reports every change made here; the form holds the text.
// Without a date the calendar opens on `inicio` (today when empty); `titulo` and `confirmar` are the
// calendar's (see DatePickerPopup).
AppTextField {
    id: root
    property alias minimum: popup.minimum
    property alias maximum: popup.maximum
    property alias titulo: popup.titulo
    property alias confirmar: popup.confirmar
    property string inicio: ""
    signal edited(string value)

    placeholderText: "AAAA-MM-DD"
    inputMethodHints: Qt.ImhDate
    onTextEdited: root.edited(root.text)

    function openPicker() {
        popup.openAt(root.text, root.inicio)
    }

    AppIconButton {
        objectName: "datePickerButton"
        width: 36
        height: 36
        iconName: "calendar_month"
        iconSize: 20
        color: AppTheme.muted
        toolTip: "Elegir fecha"
        onClicked: root.openPicker()
    }
    DatePickerPopup {
        id: popup
        onPicked: iso => {
            root.text = iso
            root.edited(iso)
        }
    }
}
