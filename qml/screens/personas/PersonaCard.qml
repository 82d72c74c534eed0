pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One person in the grid: thumbnail, name with the minor badge, role and group tags, contact line
// with letter badges, and for administrators a check box in selection mode and the options menu.
// Everything it shows comes ready from the screen (`tarjeta`).
Rectangle {
    id: root
    required property var tarjeta
    required property url foto
    required property bool seleccionada
    property bool seleccionando: false
    property bool esAdmin: false
    // The keyboard's focus ring.
    property bool enfocada: false
    // The menu's entries, asked for when it opens; each carries the id of the person it is for.
    property var opciones: []

    signal tapped()
    signal longPressed()
    signal toggled()
    signal opcionElegida(double personaId, string valor)
    signal menuPedido()

    readonly property bool hovered: hover.hovered

    objectName: "personaCard"
    Accessible.role: Accessible.ListItem
    Accessible.name: root.tarjeta.resumen
    Accessible.selectable: root.seleccionando
    Accessible.selected: root.seleccionada
    radius: 14
    color: AppTheme.surface
    border.width: root.seleccionada ? 2 : 1
    border.color: root.seleccionada ? AppTheme.gold
                : root.enfocada ? AppTheme.alpha(AppTheme.gold, 0.8)
                : root.hovered ? AppTheme.alpha(AppTheme.gold, 0.55) : AppTheme.border

    Behavior on border.color {
        ColorAnimation {
            duration: 140
            easing.type: Easing.OutCubic
        }
    }

    // The keyboard's card: a ring outside the border, drawn at once.
    FocusRing {
        shown: root.enfocada
        radius: 17
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: root.seleccionando ? root.toggled() : root.tapped()
        onLongPressed: root.longPressed()
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 12

        AppCheckBox {
            objectName: "cardCheck"
            visible: root.seleccionando
            checked: root.seleccionada
            onToggled: root.toggled()
        }

        GridThumbnail {
            Layout.preferredWidth: 80
            Layout.preferredHeight: 80
            source: root.foto
            initials: root.tarjeta.iniciales
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 5

            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Text {
                    objectName: "cardName"
                    Layout.fillWidth: true
                    text: root.tarjeta.nombre
                    color: AppTheme.ink
                    font: AppText.text(14.5, 700)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
                VmBadge {
                    visible: root.tarjeta.menor
                    text: "MENOR"
                    fill: AppTheme.ink
                    textColor: AppTheme.surface
                }
            }

            Row {
                Layout.fillWidth: true
                spacing: 5
                visible: root.tarjeta.conEtiquetas
                clip: true
                // Fixed slots filled from the card: a reused card rebinds them while scrolling
                // instead of building its badges again.
                Repeater {
                    model: Math.max(3, root.tarjeta.etiquetasRol.length)
                    VmBadge {
                        required property int index
                        visible: index < root.tarjeta.etiquetasRol.length
                        text: root.tarjeta.etiquetasRol[index] ?? ""
                        fill: AppTheme.alpha(AppTheme.gold, 0.16)
                        textColor: AppTheme.gold
                    }
                }
                Rectangle {
                    visible: root.tarjeta.grupo !== ""
                    width: grupoTexto.implicitWidth + 16
                    height: grupoTexto.implicitHeight + 6
                    radius: height / 2
                    color: "transparent"
                    border.width: 1
                    border.color: AppTheme.border
                    Text {
                        id: grupoTexto
                        anchors.centerIn: parent
                        text: root.tarjeta.grupo
                        color: AppTheme.muted
                        font: AppText.text(10.5, 600, 0.3)
                        textFormat: Text.PlainText
                    }
                }
                Rectangle {
                    visible: root.tarjeta.graduado
                    width: graduadoFila.implicitWidth + 14
                    height: graduadoFila.implicitHeight + 6
                    radius: height / 2
                    color: AppTheme.gold
                    Row {
                        id: graduadoFila
                        anchors.centerIn: parent
                        spacing: 3
                        AppIcon {
                            name: "school"
                            size: 12
                            color: AppTheme.onPrimary
                        }
                        Text {
                            text: "GRADUADO"
                            color: AppTheme.onPrimary
                            font: AppText.text(10, 700, 0.3)
                            textFormat: Text.PlainText
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                AppIcon {
                    name: root.tarjeta.contactoIcono
                    size: 15
                    color: AppTheme.muted
                }
                Text {
                    Layout.fillWidth: true
                    text: root.tarjeta.contacto
                    color: root.tarjeta.sinContacto ? AppTheme.alpha(AppTheme.muted, 0.7) : AppTheme.muted
                    font.family: AppText.text(12).family
                    font.pixelSize: 12
                    font.italic: root.tarjeta.sinContacto
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                Repeater {
                    model: Math.max(4, root.tarjeta.insignias.length)
                    LetterBadge {
                        required property int index
                        visible: index < root.tarjeta.insignias.length
                        insignia: root.tarjeta.insignias[index] ?? {}
                    }
                }
            }
        }

        AppIconButton {
            id: menuButton
            objectName: "cardMenu"
            visible: root.esAdmin
            Layout.alignment: Qt.AlignTop
            iconName: "more_vert"
            iconSize: 20
            toolTip: "Opciones"
            Accessible.name: root.tarjeta.nombreMenu
            onClicked: {
                root.menuPedido();
                // Made on demand: a menu in every card would cost each one a popup it rarely opens.
                // It keeps the entries it opened with, whatever the card shows later.
                const menu = menuComponent.createObject(menuButton, {
                    y: menuButton.height,
                    entradas: root.opciones
                });
                menu.open();
            }
        }
    }

    Component {
        id: menuComponent
        Menu {
            id: menu
            property var entradas: []
            onClosed: menu.destroy()
            Repeater {
                model: menu.entradas
                MenuItem {
                    id: entrada
                    required property var modelData
                    objectName: "menu_" + entrada.modelData.valor
                    text: entrada.modelData.texto
                    onTriggered: root.opcionElegida(entrada.modelData.id, entrada.modelData.valor)
                    contentItem: Text {
                        text: entrada.text
                        color: entrada.modelData.peligro ? AppTheme.danger : AppTheme.ink
                        font: AppText.text(13.5, 500)
                        textFormat: Text.PlainText
                    }
                }
            }
            background: Rectangle {
                implicitWidth: 200
                radius: 10
                color: AppTheme.surface
                border.width: 1
                border.color: AppTheme.border
            }
        }
    }

    // A small coloured letter with its tool tip: P, B, NF, division.
    component LetterBadge: Rectangle {
        id: badge
        required property var insignia
        readonly property color tono: badge.insignia.tono === "polaroid" ? "#22C55E"
                                    : badge.insignia.tono === "book" ? "#3B82F6"
                                    : badge.insignia.tono === "newface" ? "#F59E0B" : "#8B5CF6"
        readonly property color letra: badge.insignia.tono === "newface" ? "#B45309"
                                     : badge.insignia.tono === "division" ? "#6D28D9" : badge.tono

        implicitWidth: Math.max(20, letraTexto.implicitWidth + 8)
        implicitHeight: 18
        radius: 5
        color: AppTheme.alpha(badge.tono, 0.16)
        border.width: 1
        border.color: AppTheme.alpha(badge.tono, 0.5)

        Text {
            id: letraTexto
            anchors.centerIn: parent
            text: badge.insignia.texto ?? ""
            color: AppTheme.darkMode ? badge.tono : badge.letra
            font: AppText.text(10, 800)
            textFormat: Text.PlainText
        }
        HoverHandler {
            id: badgeHover
        }
        AppToolTip {
            visible: badgeHover.hovered
            text: badge.insignia.ayuda ?? ""
        }
    }
}
