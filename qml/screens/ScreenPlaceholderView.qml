pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Stands in for a screen opened on top that is not part of the program yet: a bar with the title
// and a way back. `datos` holds what the real screen will be given.
Rectangle {
    id: root
    required property string titulo
    required property string etiqueta
    property var datos: ({})

    color: AppTheme.background

    AppTopBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: root.titulo
        leading: [
            AppIconButton {
                objectName: "backButton"
                iconName: "arrow_back"
                Accessible.name: "Volver"
                onClicked: Ui.closeTop(false)
            }
        ]
    }
    SectionPlaceholderView {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        label: root.etiqueta
    }
}
