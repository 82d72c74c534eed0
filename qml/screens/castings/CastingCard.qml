pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// One casting on the board: title with its state badge, then the date, place and people lines and
// the description, each only when it has something to show.
VmCard {
    id: root
    required property int index
    required property string titulo
    required property string estado
    required property color color
    required property string fecha
    required property string lugar
    required property string personas
    required property string descripcion
    required property string resumen
    property bool admin: false

    signal abierta(int fila)
    signal acciones(int fila)

    padding: 16
    tapAction: () => root.abierta(root.index)
    Accessible.name: root.resumen
    holdAction: root.admin ? () => root.acciones(root.index) : null

    ColumnLayout {
        width: parent.width
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: 2
            spacing: 10
            DisplayText {
                objectName: "castingTitle"
                Layout.fillWidth: true
                text: root.titulo
                size: 19
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            VmBadge {
                objectName: "castingBadge"
                Layout.alignment: Qt.AlignTop
                text: root.estado
                fill: AppTheme.alpha(root.color, 0.15)
                textColor: root.color
            }
        }
        MetaLine {
            iconName: "event"
            text: root.fecha
        }
        MetaLine {
            iconName: "location_on"
            text: root.lugar
        }
        MetaLine {
            iconName: "people"
            text: root.personas
        }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: 2
            visible: root.descripcion !== ""
            text: root.descripcion
            color: AppTheme.ink
            font: AppText.text(13)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }

    component MetaLine: RowLayout {
        id: line
        required property string iconName
        required property string text
        Layout.fillWidth: true
        visible: line.text !== ""
        spacing: 6
        AppIcon {
            name: line.iconName
            size: 15
            color: AppTheme.muted
        }
        Text {
            Layout.fillWidth: true
            text: line.text
            color: AppTheme.muted
            font: AppText.text(12.5)
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
    }
}
