pragma ComponentBehavior: Bound
import QtCore
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Velmora

// "Personas": header, search and filter bar, count line, the virtualised grid of cards (pull down to
// reload), the empty state and, in selection mode, the selection bar. Keyboard: Ctrl+F searches,
// arrows move the focus ring, Enter opens, Space selects in selection mode, Escape leaves selection
// mode or clears the search.
Item {
    id: root
    readonly property real windowWidth: root.Window.width > 0 ? root.Window.width : root.width
    readonly property bool narrow: Responsive.isMobile(root.windowWidth)
    readonly property real margin: root.narrow ? 16 : 32
    readonly property int columns: root.narrow ? 1 : Math.max(1, Math.min(5, Math.floor((root.width - 64) / 340)))
    property alias screen: screen
    property FileDialog exportDialog: null

    function exportar() {
        // The platform's dialog is made when first asked for, not with the list.
        if (!root.exportDialog)
            root.exportDialog = exportComponent.createObject(root);
        root.exportDialog.open();
    }

    PersonasScreen {
        id: screen
    }

    Keys.onEscapePressed: event => {
        event.accepted = screen.escape();
    }

    Shortcut {
        sequence: "Ctrl+F"
        enabled: root.visible && screen.conPersonas
        onActivated: bar.searchField.forceActiveFocus()
    }

    Rectangle {
        id: header
        objectName: "personasHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        height: 64
        color: AppTheme.background

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: AppTheme.divider
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: root.margin
            anchors.rightMargin: root.margin
            spacing: 8

            Text {
                Layout.fillWidth: true
                text: "Modelos, estudiantes y contactos"
                Accessible.role: Accessible.Heading
                Accessible.name: "Modelos, estudiantes y contactos"
                color: AppTheme.muted
                font: AppText.text(14)
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            AppButton {
                objectName: "exportButton"
                visible: screen.esAdmin && screen.conPersonas && !root.narrow
                kind: "text"
                iconName: "download"
                text: "Exportar"
                onClicked: root.exportar()
            }
            AppButton {
                objectName: "selectButton"
                visible: screen.esAdmin && screen.conPersonas
                kind: "text"
                iconName: screen.seleccion.activa ? "close" : "checklist"
                text: screen.seleccion.activa ? "Cancelar" : "Seleccionar"
                onClicked: screen.seleccion.activa ? screen.salirSeleccion() : screen.entrarSeleccion()
            }
            AppButton {
                objectName: "newPersonButton"
                visible: screen.esAdmin && !root.narrow
                iconName: "add"
                text: "Nueva persona"
                tone: AppTheme.gold
                onClicked: screen.nuevaPersona()
            }
            AppIconButton {
                objectName: "newPersonSquare"
                visible: screen.esAdmin && root.narrow
                implicitWidth: 44
                implicitHeight: 44
                iconName: "add"
                color: AppTheme.onPrimary
                toolTip: "Nueva persona"
                background: Rectangle {
                    radius: 12
                    color: AppTheme.gold
                }
                onClicked: screen.nuevaPersona()
            }
            // Narrow windows have no room for "Exportar": it moves into this menu.
            AppIconButton {
                id: moreButton
                objectName: "moreButton"
                visible: screen.esAdmin && screen.conPersonas && root.narrow
                implicitWidth: 44
                implicitHeight: 44
                iconName: "more_vert"
                toolTip: "Más opciones"
                Accessible.name: "Más opciones"
                background: Rectangle {
                    radius: width / 2
                    color: AppTheme.alpha(AppTheme.ink, moreButton.down ? 0.12 : moreButton.hovered ? 0.06 : 0)
                    border.width: moreButton.visualFocus ? 2 : 0
                    border.color: AppTheme.gold
                }
                onClicked: moreMenu.open()

                Menu {
                    id: moreMenu
                    y: moreButton.height
                    MenuItem {
                        id: exportItem
                        objectName: "menu_exportar"
                        text: "Exportar"
                        Accessible.name: "Exportar"
                        onTriggered: root.exportar()
                        contentItem: Text {
                            text: exportItem.text
                            color: AppTheme.ink
                            font: AppText.text(13.5, 500)
                            textFormat: Text.PlainText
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
        }
    }

    PersonasFiltrosBar {
        id: bar
        anchors.top: header.bottom
        anchors.topMargin: 14
        anchors.left: parent.left
        anchors.right: parent.right
        visible: screen.conPersonas
        screen: screen
        margin: root.margin
        onBajar: grid.forceActiveFocus()
    }

    Text {
        id: countLine
        objectName: "countLine"
        anchors.top: screen.conPersonas ? bar.bottom : header.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.leftMargin: root.margin
        visible: !screen.loading
        text: screen.lineaConteo
        Accessible.role: Accessible.StaticText
        Accessible.name: screen.lineaConteo
        color: AppTheme.muted
        font: AppText.text(12.5, 500)
        textFormat: Text.PlainText
    }

    AppProgress {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        visible: screen.esperando
    }

    VmEmptyState {
        objectName: "emptyState"
        anchors.centerIn: parent
        visible: screen.vacia
        icon: "people"
        message: screen.mensajeVacio
        actionLabel: screen.accionVacio
        action: () => screen.accionEstadoVacio()
    }

    CardGrid {
        id: grid
        objectName: "personasGrid"
        Accessible.role: Accessible.List
        Accessible.name: "Personas"
        Accessible.description: screen.lineaConteo
        anchors.top: countLine.bottom
        anchors.topMargin: 12
        anchors.bottom: selectionBar.visible ? selectionBar.top : parent.bottom
        x: root.margin
        width: root.width - 2 * root.margin + 10
        visible: !screen.esperando && screen.mostradas > 0
        focus: true
        model: screen.modelo
        columns: root.columns
        cellHeight: 110
        bottomMargin: 24
        cacheBuffer: 220
        reloading: screen.pulling
        onPulled: screen.pull()
        onActivated: index => screen.tocar(index)
        Keys.onSpacePressed: {
            if (screen.seleccion.activa)
                screen.alternar(grid.currentIndex);
        }
        Connections {
            target: screen
            function onConsultaCambiada() {
                grid.positionViewAtBeginning();
            }
        }

        card: PersonaCard {
            id: card
            // The item shown: its index and its data.
            required property var cell
            anchors.fill: parent
            anchors.rightMargin: 10
            anchors.bottomMargin: 10
            tarjeta: card.cell.tarjeta
            foto: card.cell.foto
            seleccionada: card.cell.seleccionada
            seleccionando: screen.seleccion.activa
            esAdmin: screen.esAdmin
            enfocada: grid.activeFocus && grid.currentIndex === card.cell.index

            // A card used with the mouse becomes the keyboard's too: arrows, Enter and Space go on from it.
            function enfocar() {
                grid.currentIndex = card.cell.index;
                grid.forceActiveFocus(Qt.MouseFocusReason);
            }

            onTapped: {
                card.enfocar();
                screen.tocar(card.cell.index);
            }
            onToggled: {
                card.enfocar();
                screen.alternar(card.cell.index);
            }
            onLongPressed: {
                card.enfocar();
                screen.alternar(card.cell.index);
            }
            onMenuPedido: card.opciones = screen.opcionesDe(card.cell.personaId)
            onOpcionElegida: (personaId, valor) => screen.opcion(personaId, valor)
        }
    }

    Rectangle {
        id: selectionBar
        objectName: "selectionBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 64
        visible: screen.seleccion.activa
        color: AppTheme.surface

        Rectangle {
            width: parent.width
            height: 1
            color: AppTheme.divider
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: root.margin
            anchors.rightMargin: root.margin
            spacing: 8
            Text {
                objectName: "selectionCount"
                text: screen.seleccion.texto
                color: AppTheme.ink
                font: AppText.text(14, 700)
                textFormat: Text.PlainText
            }
            AppButton {
                objectName: "allOrNone"
                kind: "text"
                text: screen.seleccion.textoTodos
                onClicked: screen.todosONinguno()
            }
            Item {
                Layout.fillWidth: true
            }
            AppButton {
                objectName: "polaroidsSelected"
                kind: "outlined"
                iconName: "picture_as_pdf"
                text: "Polaroids (PDF)"
                Accessible.name: "Polaroids (PDF)"
                enabled: screen.seleccion.cuenta > 0 && !screen.paquete.activo
                onClicked: screen.polaroidsSeleccionadas()
            }
            AppButton {
                objectName: "removeSelected"
                kind: "outlined"
                iconName: "person_remove"
                text: "Retirar"
                enabled: screen.seleccion.cuenta > 0
                onClicked: screen.retirarSeleccionadas()
            }
            AppButton {
                objectName: "assignSelected"
                iconName: "group_add"
                text: "Asignar a grupo"
                tone: AppTheme.gold
                enabled: screen.seleccion.cuenta > 0
                onClicked: screen.asignarSeleccionadas()
            }
        }
    }

    PaqueteProgreso {
        objectName: "personasPaquete"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: selectionBar.visible ? selectionBar.top : parent.bottom
        anchors.margins: root.margin
        paquete: screen.paquete
    }

    Component {
        id: exportComponent
        FileDialog {
            id: exportDialog
            title: "Exportar personas"
            fileMode: FileDialog.SaveFile
            nameFilters: ["CSV (*.csv)"]
            defaultSuffix: "csv"
            currentFolder: StandardPaths.writableLocation(StandardPaths.DocumentsLocation)
            selectedFile: exportDialog.currentFolder + "/" + screen.nombreExportacion
            onAccepted: screen.exportar(exportDialog.selectedFile)
        }
    }
}
