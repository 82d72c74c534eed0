pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// One column of the time picker: entries that can be chosen, the marked one in gold.
ListView {
    id: lista
    property int marcada: -1
    signal elegida(int fila)

    Layout.fillWidth: true
    Layout.fillHeight: true
    clip: true
    // Opening the picker brings the marked entry into view.
    onVisibleChanged: {
        if (lista.visible)
            lista.positionViewAtIndex(lista.marcada, ListView.Center);
    }
    delegate: Rectangle {
        id: entrada
        required property string modelData
        required property int index
        width: lista.width
        height: 34
        radius: 8
        color: entrada.index === lista.marcada ? AppTheme.gold
                                               : area.containsMouse ? AppTheme.alpha(AppTheme.ink, 0.06) : "transparent"
        Text {
            anchors.centerIn: parent
            text: entrada.modelData
            color: entrada.index === lista.marcada ? AppTheme.onTertiary : AppTheme.ink
            font: AppText.text(14, entrada.index === lista.marcada ? 700 : 400)
            textFormat: Text.PlainText
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: lista.elegida(entrada.index)
        }
    }
}
