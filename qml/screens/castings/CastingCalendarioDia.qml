pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// One day of the date picker's grid: gold when chosen, outlined when it is today, faded outside the
// month shown.
Rectangle {
    id: dia
    // {anio, mes (from 0), dia, delMes}
    required property var modelData
    property bool elegido: false
    property bool hoy: false
    signal elegida(int anio, int mes, int dia)

    width: 36
    height: 32
    radius: 8
    color: dia.elegido ? AppTheme.gold : area.containsMouse ? AppTheme.alpha(AppTheme.ink, 0.06) : "transparent"
    border.width: dia.hoy && !dia.elegido ? 1 : 0
    border.color: AppTheme.gold

    Text {
        anchors.centerIn: parent
        text: dia.modelData.dia
        opacity: dia.modelData.delMes ? 1 : 0.35
        color: dia.elegido ? AppTheme.onTertiary : AppTheme.ink
        font: AppText.text(13, dia.elegido ? 700 : 400)
        textFormat: Text.PlainText
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: dia.elegida(dia.modelData.anio, dia.modelData.mes, dia.modelData.dia)
    }
}
