pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Under the list's header: the search field, "Filtros" with the number of active filters, the sort
// menu, and one removable chip per active condition with "Limpiar" at the end.
ColumnLayout {
    id: root
    required property PersonasScreen screen
    property real margin: 16
    readonly property bool wide: root.width >= 560
    property alias searchField: search
    // Down from the search field: the grid takes the keyboard.
    signal bajar()

    spacing: 8

    // One search row on wide windows; on narrow ones the buttons wrap under the field. The buttons
    // exist once and are never hidden, so the layout always has them in place.
    GridLayout {
        Layout.fillWidth: true
        Layout.leftMargin: root.margin
        Layout.rightMargin: root.margin
        columns: root.wide ? 2 : 1
        columnSpacing: 8
        rowSpacing: 8

        VmSearchBar {
            id: search
            objectName: "searchField"
            Layout.fillWidth: true
            placeholderText: root.screen.pistaBusqueda(root.wide)
            text: root.screen.busqueda
            onSearched: text => root.screen.buscar(text)
            Keys.onDownPressed: root.bajar()
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            FilterButton {
                screen: root.screen
            }
            OrderMenu {
                screen: root.screen
            }
        }
    }

    Flow {
        objectName: "activeChips"
        Layout.fillWidth: true
        Layout.leftMargin: root.margin
        Layout.rightMargin: root.margin
        visible: root.screen.chipsFiltro.length > 0
        spacing: 6
        Repeater {
            model: root.screen.chipsFiltro
            AppChip {
                required property string modelData
                required property int index
                text: modelData
                checkable: false
                removable: true
                onRemoved: root.screen.quitarChip(index)
                onClicked: root.screen.quitarChip(index)
            }
        }
        AppButton {
            objectName: "clearFilters"
            kind: "text"
            iconName: "filter_alt_off"
            text: "Limpiar"
            onClicked: root.screen.limpiarFiltros()
        }
    }

    component FilterButton: AbstractButton {
        id: filtros
        required property PersonasScreen screen
        objectName: "filterButton"
        readonly property bool activos: filtros.screen.filtrosActivos > 0
        implicitHeight: 40
        implicitWidth: filtros.implicitContentWidth + filtros.leftPadding + filtros.rightPadding
        topPadding: 0
        bottomPadding: 0
        leftPadding: 14
        rightPadding: 14
        hoverEnabled: true
        onClicked: filtros.screen.abrirFiltros()
        Accessible.role: Accessible.Button
        Accessible.name: "Filtros"

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
        FocusRing {
            shown: filtros.visualFocus
            radius: 15
        }
        background: Rectangle {
            radius: 12
            color: filtros.activos ? AppTheme.alpha(AppTheme.gold, 0.14)
                                   : AppTheme.alpha(AppTheme.ink, filtros.hovered ? 0.05 : 0)
            border.width: 1
            border.color: filtros.activos ? AppTheme.alpha(AppTheme.gold, 0.6) : AppTheme.border
        }
        // A row sized by its content: the button's width follows it without a binding loop.
        contentItem: Row {
            spacing: 6
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "tune"
                size: 18
                color: filtros.activos ? AppTheme.gold : AppTheme.ink
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Filtros"
                color: filtros.activos ? AppTheme.gold : AppTheme.ink
                font: AppText.text(13.5, 600)
                textFormat: Text.PlainText
            }
            Rectangle {
                objectName: "filterCount"
                anchors.verticalCenter: parent.verticalCenter
                visible: filtros.activos
                width: Math.max(18, children[0].implicitWidth + 8)
                height: 18
                radius: 9
                color: AppTheme.gold
                Text {
                    anchors.centerIn: parent
                    text: filtros.screen.filtrosActivos
                    color: AppTheme.onPrimary
                    font: AppText.text(11, 700)
                    textFormat: Text.PlainText
                }
            }
        }
    }

    component OrderMenu: AbstractButton {
        id: orden
        required property PersonasScreen screen
        objectName: "orderButton"
        implicitHeight: 40
        implicitWidth: orden.implicitContentWidth + orden.leftPadding + orden.rightPadding
        topPadding: 0
        bottomPadding: 0
        leftPadding: 12
        rightPadding: 12
        hoverEnabled: true
        onClicked: menu.open()
        Accessible.role: Accessible.ButtonMenu
        Accessible.name: "Ordenar"

        FocusRing {
            shown: orden.visualFocus
            radius: 15
        }
        AppToolTip {
            visible: orden.hovered
            text: "Ordenar"
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
        background: Rectangle {
            radius: 12
            color: AppTheme.alpha(AppTheme.ink, orden.hovered ? 0.05 : 0)
            border.width: 1
            border.color: AppTheme.border
        }
        // A row sized by its content: the button's width follows it without a binding loop.
        contentItem: Row {
            spacing: 6
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: orden.screen.ordenDesc ? "arrow_downward" : "arrow_upward"
                size: 18
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: orden.screen.ordenEtiqueta
                color: AppTheme.ink
                font: AppText.text(13.5, 600)
                textFormat: Text.PlainText
            }
        }

        Menu {
            id: menu
            y: orden.height + 4
            background: Rectangle {
                implicitWidth: 200
                radius: 10
                color: AppTheme.surface
                border.width: 1
                border.color: AppTheme.border
            }
            // Its entries are made when it opens: a closed menu rebuilding them on every chip or sort
            // change cost that frame more than the grid's new cards.
            Repeater {
                model: menu.visible ? orden.screen.ordenes : []
                MenuItem {
                    id: entrada
                    required property var modelData
                    required property int index
                    objectName: "orden_" + entrada.modelData.etiqueta
                    onTriggered: orden.screen.elegirOrden(entrada.index)
                    contentItem: Row {
                        spacing: 8
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: entrada.modelData.actual && orden.screen.ordenDesc ? "arrow_downward" : "arrow_upward"
                            size: 16
                            color: entrada.modelData.actual ? AppTheme.gold : AppTheme.muted
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: entrada.modelData.etiqueta
                            color: AppTheme.ink
                            font: AppText.text(13.5, entrada.modelData.actual ? 700 : 500)
                            textFormat: Text.PlainText
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: entrada.modelData.marca !== ""
                            text: entrada.modelData.marca
                            color: AppTheme.muted
                            font: AppText.text(11)
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
        }
    }
}
