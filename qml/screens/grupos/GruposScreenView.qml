pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// "Grupos": a header band with the counts (and "Nuevo grupo" for administrators), the tabs
// "Activos" and "Graduados", each a grid of group tiles that can be pulled down to reload.
Item {
    id: root
    readonly property bool narrow: Responsive.isMobile(root.Window.width > 0 ? root.Window.width : root.width)
    readonly property real side: root.narrow ? 16 : 32

    GruposScreen {
        id: groups
    }

    Rectangle {
        id: band
        objectName: "headerBand"
        anchors.left: parent.left
        anchors.right: parent.right
        height: 64
        color: AppTheme.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: root.side
            anchors.rightMargin: root.side
            spacing: 12
            Text {
                objectName: "headerText"
                Layout.fillWidth: true
                text: groups.encabezado
                Accessible.role: Accessible.Heading
                Accessible.name: groups.encabezado
                color: AppTheme.muted
                font: AppText.text(13, 500)
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            AppButton {
                objectName: "newGroupButton"
                visible: groups.esAdmin && !root.narrow
                iconName: "add"
                text: "Nuevo grupo"
                tone: AppTheme.gold
                labelColor: AppTheme.onTertiary
                onClicked: groups.nuevo()
            }
            AbstractButton {
                objectName: "newGroupSquare"
                visible: groups.esAdmin && root.narrow
                implicitWidth: 44
                implicitHeight: 44
                hoverEnabled: true
                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
                background: Rectangle {
                    radius: 12
                    color: AppTheme.gold
                }
                contentItem: AppIcon {
                    name: "add"
                    color: AppTheme.onTertiary
                }
                onClicked: groups.nuevo()
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: AppTheme.border
        }
    }

    AppTabBar {
        id: tabs
        objectName: "groupTabs"
        anchors.top: band.bottom
        anchors.left: parent.left
        anchors.leftMargin: root.side - 8
        AppTabButton {
            objectName: "tabActivos"
            width: implicitWidth + 24
            text: groups.tabActivos
        }
        AppTabButton {
            objectName: "tabGraduados"
            width: implicitWidth + 24
            text: groups.tabGraduados
        }
    }

    AppProgress {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        visible: groups.loading
    }

    StackLayout {
        anchors.top: tabs.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        currentIndex: tabs.currentIndex
        visible: !groups.loading

        GruposGrid {
            objectName: "gridActivos"
            grupos: groups.activos
            screen: groups
            narrow: root.narrow
            side: root.side
        }
        GruposGrid {
            objectName: "gridGraduados"
            grupos: groups.graduados
            screen: groups
            narrow: root.narrow
            side: root.side
        }
    }

    component GruposGrid: Item {
        id: tab
        required property var grupos
        required property GruposScreen screen
        required property bool narrow
        required property real side
        readonly property real gridWidth: tab.width - 2 * tab.side
        readonly property int columns: tab.screen.columnas(tab.gridWidth, tab.narrow)

        VmEmptyState {
            anchors.centerIn: parent
            visible: tab.grupos.length === 0
            icon: "groups"
            message: "Sin grupos"
        }

        GridView {
            id: grid
            objectName: "groupGrid"
            anchors.fill: parent
            anchors.leftMargin: tab.side
            anchors.rightMargin: tab.side - 14
            visible: tab.grupos.length > 0
            clip: true
            topMargin: 12
            bottomMargin: 80
            cellWidth: (tab.gridWidth + 14) / tab.columns
            cellHeight: (tab.narrow ? 118 : 156) + 14
            boundsMovement: Flickable.FollowBoundsBehavior
            model: tab.grupos
            onDraggingChanged: {
                if (!grid.dragging && grid.contentY < -grid.topMargin - 50 && !tab.screen.pulling)
                    tab.screen.pull()
            }
            delegate: Item {
                id: cell
                required property var modelData
                width: grid.cellWidth
                height: grid.cellHeight
                GrupoTile {
                    objectName: "groupTile"
                    width: cell.width - 14
                    height: cell.height - 14
                    tile: cell.modelData
                    compact: tab.narrow
                    canEdit: tab.screen.esAdmin
                    onOpened: tab.screen.abrir(cell.modelData.grupo)
                    onEditRequested: tab.screen.editar(cell.modelData.grupo)
                    onDeleteRequested: tab.screen.eliminar(cell.modelData.grupo)
                }
            }
        }

        Rectangle {
            objectName: "pullIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            y: tab.screen.pulling ? 16 : Math.min(16, -(grid.contentY + grid.topMargin) - 40)
            width: 40
            height: 40
            radius: 20
            color: AppTheme.surface
            border.width: 1
            border.color: AppTheme.border
            visible: tab.screen.pulling || grid.contentY < -grid.topMargin - 8
            AppProgress {
                anchors.centerIn: parent
                size: 20
            }
        }
    }
}
