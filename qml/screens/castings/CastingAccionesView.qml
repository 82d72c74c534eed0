pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// What an administrator may do with a casting; the sheet closes with "editar" or "eliminar".
Item {
    id: root
    required property string titulo

    implicitWidth: 480
    implicitHeight: column.implicitHeight + 16

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            Layout.preferredWidth: 40
            Layout.preferredHeight: 4
            radius: 2
            color: AppTheme.border
        }
        Text {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 6
            text: root.titulo
            Accessible.role: Accessible.Heading
            Accessible.name: root.titulo
            color: AppTheme.muted
            font: AppText.text(13)
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Accion {
            objectName: "accionEditar"
            iconName: "edit"
            label: "Editar"
            tint: AppTheme.ink
            onChosen: Ui.closeTop("editar")
        }
        Accion {
            objectName: "accionEliminar"
            iconName: "delete"
            label: "Eliminar"
            tint: AppTheme.danger
            onChosen: Ui.closeTop("eliminar")
        }
    }

    component Accion: Item {
        id: accion
        required property string iconName
        required property string label
        required property color tint
        signal chosen()
        Layout.fillWidth: true
        implicitHeight: 52
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: accion.label
        Accessible.onPressAction: accion.chosen()
        Keys.onReturnPressed: accion.chosen()
        Keys.onSpacePressed: accion.chosen()

        FocusRing {
            shown: accion.activeFocus
            gap: -2
            radius: 8
        }

        Rectangle {
            anchors.fill: parent
            color: AppTheme.alpha(accion.tint, area.pressed ? 0.10 : area.containsMouse || accion.activeFocus ? 0.05 : 0)
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: accion.chosen()
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            spacing: 14
            AppIcon {
                name: accion.iconName
                color: accion.tint
            }
            Text {
                Layout.fillWidth: true
                text: accion.label
                color: accion.tint
                font: AppText.text(14.5, 500)
                textFormat: Text.PlainText
            }
        }
    }
}
