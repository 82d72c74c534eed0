pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The brand block of the sign-in screen: white logo, overline and the two-line headline whose last
// word is gold. The wide panel sets it large, left-aligned and with its tag line; the narrow hero
// small and centred.
Column {
    id: root
    property real size: 74
    property real logoHeight: 44
    property bool centred: false
    property bool tagline: false
    readonly property ThemePalette look: AppTheme.dark
    readonly property int align: root.centred ? Text.AlignHCenter : Text.AlignLeft

    spacing: 0

    BrandLogo {
        anchors.horizontalCenter: root.centred ? parent.horizontalCenter : undefined
        white: true
        height: root.logoHeight
        width: root.logoHeight * 4.3
    }
    Item {
        width: 1
        height: root.size * 0.34
    }
    OverlineText {
        width: root.width
        horizontalAlignment: root.align
        text: "AGENCIA & ACADEMIA DE MODELOS"
        size: root.size > 50 ? 11 : 10
    }
    Item {
        width: 1
        height: root.size * 0.2
    }
    DisplayText {
        width: root.width
        horizontalAlignment: root.align
        text: "EL PRIMER PASO"
        size: root.size
        color: root.look.ink
    }
    Row {
        anchors.horizontalCenter: root.centred ? parent.horizontalCenter : undefined
        DisplayText {
            text: "HACIA LA "
            size: root.size
            color: root.look.ink
        }
        DisplayText {
            text: "PASARELA."
            size: root.size
            color: AppTheme.gold
        }
    }
    Item {
        visible: root.tagline
        width: 1
        height: 28
    }
    Row {
        visible: root.tagline
        spacing: 14
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 2
            color: AppTheme.gold
        }
        EditorialText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Medellín · Colombia"
            size: 20
            color: root.look.muted
        }
    }
}
