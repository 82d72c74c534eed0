pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// "Modelos": the portfolio header, the quick-filter chips, the search, the counter and the photo grid
// (pull down to reload), or the empty state. Keyboard: Ctrl+F searches, arrows move the focus ring,
// Enter opens the model.
Item {
    id: root
    readonly property real windowWidth: root.Window.width > 0 ? root.Window.width : root.width
    readonly property bool wide: root.windowWidth >= 900
    readonly property real margin: root.wide ? 32 : 16
    property alias screen: screen

    ModelosScreen {
        id: screen
    }

    Shortcut {
        sequence: "Ctrl+F"
        enabled: root.visible
        onActivated: search.forceActiveFocus()
    }

    Rectangle {
        id: header
        objectName: "modelosHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        height: 76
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

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                OverlineText {
                    text: "PORTAFOLIO"
                    Accessible.role: Accessible.Heading
                    Accessible.name: "Portafolio"
                }
                Text {
                    objectName: "modelosEncabezado"
                    Layout.fillWidth: true
                    text: screen.encabezado
                    color: AppTheme.ink
                    font: AppText.text(18, 700)
                    textFormat: Text.PlainText
                }
            }
            AppButton {
                objectName: "polaroidsModelos"
                visible: screen.conPolaroids && root.wide
                enabled: !screen.paquete.activo
                kind: "outlined"
                iconName: "picture_as_pdf"
                text: "Polaroids (PDF)"
                Accessible.name: "Polaroids (PDF)"
                onClicked: screen.polaroids()
            }
            AppIconButton {
                objectName: "polaroidsModelosSquare"
                visible: screen.conPolaroids && !root.wide
                enabled: !screen.paquete.activo
                implicitWidth: 44
                implicitHeight: 44
                iconName: "picture_as_pdf"
                toolTip: "Polaroids (PDF)"
                Accessible.name: "Polaroids (PDF)"
                onClicked: screen.polaroids()
            }
            AppButton {
                objectName: "newModelButton"
                visible: screen.esAdmin && root.wide
                iconName: "add"
                text: "Nuevo modelo"
                tone: AppTheme.gold
                onClicked: screen.crearModelo()
            }
            AppIconButton {
                objectName: "newModelSquare"
                visible: screen.esAdmin && !root.wide
                implicitWidth: 44
                implicitHeight: 44
                iconName: "add"
                color: AppTheme.onPrimary
                toolTip: "Nuevo modelo"
                background: Rectangle {
                    radius: 12
                    color: AppTheme.gold
                }
                onClicked: screen.crearModelo()
            }
        }
    }

    ListView {
        id: chips
        objectName: "modelosChips"
        anchors.top: header.bottom
        anchors.topMargin: 14
        anchors.left: parent.left
        anchors.right: parent.right
        leftMargin: root.margin
        rightMargin: root.margin
        height: screen.conChips ? 36 : 0
        visible: screen.conChips
        orientation: ListView.Horizontal
        spacing: 8
        clip: true
        model: screen.chips
        delegate: AppChip {
            id: chip
            required property var modelData
            objectName: "chip_" + chip.modelData.valor
            Accessible.name: chip.modelData.etiqueta
            checked: chip.modelData.elegido
            checkable: false
            icon.name: chip.modelData.icono
            onClicked: screen.setFiltro(chip.modelData.valor)
            contentItem: Row {
                spacing: 6
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: chip.modelData.icono
                    size: 16
                    color: chip.checked ? AppTheme.gold : AppTheme.muted
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.modelData.cuenta
                    color: AppTheme.ink
                    font: AppText.text(12, 700)
                    textFormat: Text.PlainText
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.modelData.etiqueta
                    color: AppTheme.ink
                    font: AppText.text(12, 500)
                    textFormat: Text.PlainText
                }
            }
        }
    }

    VmSearchBar {
        id: search
        objectName: "modelosSearch"
        anchors.top: chips.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.margin
        anchors.rightMargin: root.margin
        placeholderText: "Buscar modelo..."
        onSearched: text => screen.buscar(text)
        Keys.onDownPressed: grid.forceActiveFocus()
        Connections {
            target: screen
            // "Limpiar" of the empty state empties the field too.
            function onVistaChanged() {
                if (screen.busqueda === "" && search.text !== "")
                    search.clear();
            }
        }
    }

    OverlineText {
        id: counter
        objectName: "modelosContador"
        anchors.top: search.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.leftMargin: root.margin
        visible: !screen.loading
        text: screen.contador
    }

    AppProgress {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        visible: screen.esperando
    }

    VmEmptyState {
        objectName: "emptyState"
        anchors.centerIn: parent
        visible: screen.vacio
        icon: "face"
        message: screen.tituloVacio
        actionLabel: screen.accionVacio
        action: () => screen.accionEstadoVacio()
    }

    CardGrid {
        id: grid
        objectName: "modelosGrid"
        anchors.top: counter.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        x: root.margin
        width: root.width - 2 * root.margin + 12
        visible: !screen.esperando && screen.mostrados > 0
        focus: true
        Accessible.role: Accessible.List
        Accessible.name: "Modelos"
        model: screen.modelo
        columns: screen.columnas(grid.width)
        cellHeight: Math.round((grid.cellWidth - 12) / 0.72) + 12
        bottomMargin: 24
        cacheBuffer: 400
        onPulled: screen.recargar()
        onActivated: index => screen.abrir(index)

        card: ModeloCard {
            id: card
            // The item shown: its index and its data.
            required property var cell
            anchors.fill: parent
            anchors.rightMargin: 12
            anchors.bottomMargin: 12
            nombre: card.cell.nombre
            iniciales: card.cell.iniciales
            // Photos load only while the catalogue is shown, not behind another section. (The
            // model stays: a grid whose model goes and comes back keeps showing stale cards.)
            foto: root.visible ? card.cell.foto : ""
            menor: card.cell.menor
            resumen: card.cell.resumen
            enfocada: grid.activeFocus && grid.currentIndex === card.cell.index
            onTapped: {
                grid.currentIndex = card.cell.index;
                screen.abrir(card.cell.index);
            }
        }
    }

    PaqueteProgreso {
        objectName: "modelosPaquete"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: root.margin
        paquete: screen.paquete
    }
}
