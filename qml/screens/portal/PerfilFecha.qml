pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// "Fecha de nacimiento": the day in words or "Toca para elegir"; a tap opens the calendar.
ColumnLayout {
    id: root
    required property PortalPerfilScreen screen

    objectName: "fechaNacimiento"
    spacing: 6

    FormEtiqueta {
        Layout.fillWidth: true
        text: "Fecha de nacimiento"
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 48
        radius: 12
        color: AppTheme.fieldFill
        border.width: 1
        border.color: area.containsMouse ? AppTheme.gold : AppTheme.border
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 12
            spacing: 10
            Text {
                objectName: "fechaTexto"
                Layout.fillWidth: true
                text: root.screen.fechaTexto !== "" ? root.screen.fechaTexto : "Toca para elegir"
                color: root.screen.fechaTexto !== "" ? AppTheme.ink : AppTheme.muted
                font: AppText.text(14)
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            AppIcon {
                name: "calendar_month"
                size: 20
                color: AppTheme.muted
            }
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            Accessible.role: Accessible.Button
            Accessible.name: "Fecha de nacimiento"
            onClicked: popup.openAt(root.screen.fechaIso, root.screen.fechaInicio)
        }
    }
    DatePickerPopup {
        id: popup
        minimum: root.screen.fechaMinima
        maximum: root.screen.fechaMaxima
        onPicked: iso => root.screen.setFecha(iso)
    }
}
