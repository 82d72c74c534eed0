pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Stands in for a group's detail screen until it is part of the program; it receives the group
// (id and nombre) the way the detail will.
Rectangle {
    id: root
    required property var grupo

    color: AppTheme.background

    AppTopBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: root.grupo.nombre
        leading: [
            AppIconButton {
                objectName: "backButton"
                iconName: "arrow_back"
                onClicked: Ui.closeTop(false)
            }
        ]
    }
    SectionPlaceholderView {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        label: "Grupo"
    }
}
