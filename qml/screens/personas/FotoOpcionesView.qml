pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The options of one photo: make it the principal one (unless it is already), delete it, or cancel.
Item {
    id: root
    property bool esPrincipal: false
    implicitWidth: 480
    implicitHeight: column.implicitHeight + 20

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
        AppListTile {
            objectName: "marcarPrincipal"
            Layout.fillWidth: true
            visible: !root.esPrincipal
            iconName: "star"
            text: "Marcar como foto principal"
            iconColor: AppTheme.gold
            onClicked: Ui.closeTop("principal")
        }
        AppListTile {
            objectName: "eliminarFoto"
            Layout.fillWidth: true
            iconName: "delete"
            iconColor: "#EF4444"
            textColor: "#EF4444"
            text: "Eliminar foto"
            onClicked: Ui.closeTop("eliminar")
        }
        AppListTile {
            objectName: "cancelarOpciones"
            Layout.fillWidth: true
            iconName: "close"
            text: "Cancelar"
            onClicked: Ui.closeTop(false)
        }
    }
}
