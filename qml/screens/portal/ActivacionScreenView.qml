pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// First-time activation of a portal account (its steps arrive with the activation work).
Rectangle {
    id: view
    color: AppTheme.dark.background

    AppIconButton {
        x: 8
        y: 8
        iconName: "arrow_back"
        color: AppTheme.dark.ink
        toolTip: "Volver"
        onClicked: Ui.closeTop(undefined)
    }
    DisplayText {
        anchors.centerIn: parent
        text: "ACTIVA TU CUENTA"
        size: 30
        color: AppTheme.dark.ink
    }
}
