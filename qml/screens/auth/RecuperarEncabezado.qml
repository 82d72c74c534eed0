pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The title and the text of the current recovery step.
Column {
    id: root
    required property RecuperarPasswordScreen screen

    spacing: 8

    StyledText {
        width: root.width
        role: "headlineMedium"
        color: AppTheme.dark.ink
        text: root.screen.tituloPaso
        wrapMode: Text.Wrap
    }
    StyledText {
        width: root.width
        role: "bodyMedium"
        color: AppTheme.dark.muted
        text: root.screen.textoPaso
        wrapMode: Text.Wrap
    }
}
