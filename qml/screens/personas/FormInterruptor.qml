pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// A switch with an optional line under it.
ColumnLayout {
    id: root
    property alias text: sw.text
    property bool valor
    property alias interruptor: sw
    property string linea
    signal cambiado(bool on)

    spacing: 2
    AppSwitch {
        id: sw
        Layout.fillWidth: true
        checked: root.valor
        onToggled: {
            root.cambiado(sw.checked)
            sw.checked = Qt.binding(() => root.valor)
        }
    }
    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 56
        visible: root.linea !== ""
        text: root.linea
        font: AppText.text(12)
        color: AppTheme.muted
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
    }
}
