pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// "Castings": tabs by state, a search, the counter and the cards; pull the list down to reload.
// Administrators get the add button, and a long press (or right click) on a card for edit and delete.
Item {
    id: root
    readonly property bool narrow: Responsive.isMobile(root.Window.width > 0 ? root.Window.width : root.width)
    readonly property real pad: root.narrow ? 12 : 16
    readonly property real pullThreshold: 50

    CastingsScreen {
        id: screen
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.topMargin: 4
        spacing: 0

        AppTabBar {
            id: tabs
            objectName: "castingTabs"
            Layout.leftMargin: root.pad - 8
            Layout.maximumWidth: column.width - root.pad
            Layout.preferredWidth: tabs.contentWidth
            currentIndex: screen.pestana
            onCurrentIndexChanged: screen.pestana = tabs.currentIndex
            Repeater {
                model: screen.pestanas
                AppTabButton {
                    required property string modelData
                    text: modelData
                    width: implicitWidth
                }
            }
        }

        VmSearchBar {
            objectName: "castingSearch"
            Layout.fillWidth: true
            Layout.leftMargin: root.pad
            Layout.rightMargin: root.pad
            Layout.topMargin: 10
            placeholderText: "Buscar castings..."
            text: screen.busqueda
            onSearched: text => screen.busqueda = text
        }

        OverlineText {
            objectName: "castingCounter"
            Layout.leftMargin: root.pad
            Layout.topMargin: 14
            Layout.bottomMargin: 8
            visible: !screen.loading
            text: screen.contador
            Accessible.role: Accessible.Heading
            Accessible.name: screen.contador
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            AppProgress {
                objectName: "loadingIndicator"
                anchors.centerIn: parent
                visible: screen.loading
            }

            VmEmptyState {
                objectName: "castingsEmpty"
                anchors.centerIn: parent
                visible: !screen.loading && screen.cuantos === 0
                icon: "photo_camera"
                message: "Sin castings"
                actionLabel: "Recargar"
                action: () => screen.recargar()
            }

            ListView {
                id: list
                objectName: "castingList"
                anchors.fill: parent
                visible: !screen.loading && screen.cuantos > 0
                clip: true
                spacing: 12
                model: screen.castings
                boundsMovement: Flickable.FollowBoundsBehavior
                topMargin: 4
                // Room for the add button below the last card.
                bottomMargin: screen.esAdmin ? 88 : root.pad
                onDraggingChanged: {
                    if (!list.dragging && list.contentY < list.originY - list.topMargin - root.pullThreshold)
                        screen.recargar();
                }
                delegate: CastingCard {
                    x: root.pad
                    width: list.width - 2 * root.pad
                    admin: screen.esAdmin
                    onAbierta: fila => screen.abrirDetalle(fila)
                    onAcciones: fila => screen.abrirAcciones(fila)
                }
            }
        }
    }

    AppFab {
        objectName: "castingAdd"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: root.narrow ? 16 : 24
        visible: screen.esAdmin
        toolTip: "Nuevo casting"
        onClicked: screen.nuevo()
    }
}
