pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The picture sheet: change the profile picture, or cancel.
Item {
    id: root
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
            objectName: "cambiarFoto"
            Layout.fillWidth: true
            iconName: "photo_library"
            text: "Cambiar foto de perfil"
            onClicked: Ui.closeTop("cambiar")
        }
        AppListTile {
            objectName: "cancelarFoto"
            Layout.fillWidth: true
            iconName: "close"
            text: "Cancelar"
            onClicked: Ui.closeTop(false)
        }
    }
}
