pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// "Inicio": greeting, counters, today's classes and the coming week's, quick links. Pull the list
// down to reload.
Item {
    id: root
    readonly property bool narrow: Responsive.isMobile(root.Window.width > 0 ? root.Window.width : root.width)
    readonly property real pad: root.narrow ? 12 : 16
    readonly property real pullThreshold: 50

    DashboardScreen {
        id: screen
    }

    AppProgress {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        visible: screen.loading
    }

    // The pull indicator, shown while the list is pulled past the top and while that reload runs.
    Rectangle {
        objectName: "pullIndicator"
        z: 1
        anchors.horizontalCenter: parent.horizontalCenter
        y: screen.pulling ? 16 : Math.min(16, -list.contentY - 40)
        width: 40
        height: 40
        radius: 20
        color: AppTheme.surface
        border.width: 1
        border.color: AppTheme.border
        visible: !screen.loading && (screen.pulling || list.contentY < -8)
        AppProgress {
            anchors.centerIn: parent
            size: 20
            rotation: screen.pulling ? 0 : -list.contentY * 3
        }
    }

    Flickable {
        id: list
        objectName: "dashboardList"
        anchors.fill: parent
        visible: !screen.loading
        clip: true
        contentWidth: width
        contentHeight: content.implicitHeight + 2 * root.pad
        boundsMovement: Flickable.FollowBoundsBehavior
        onDraggingChanged: {
            if (!list.dragging && list.contentY < -root.pullThreshold && !screen.pulling)
                screen.pull();
        }

        ColumnLayout {
            id: content
            x: root.pad
            y: root.pad
            width: list.width - 2 * root.pad
            spacing: 0

            OverlineText {
                text: "PANEL DE CONTROL · VELMORA"
            }
            DisplayText {
                objectName: "greeting"
                Layout.fillWidth: true
                Layout.topMargin: 6
                text: screen.greeting
                Accessible.role: Accessible.Heading
                Accessible.name: screen.greeting
                size: root.narrow ? 32 : 36
                wrapMode: Text.WordWrap
            }

            GridLayout {
                Layout.fillWidth: true
                Layout.topMargin: 18
                columns: 2
                columnSpacing: 10
                rowSpacing: 10
                Repeater {
                    model: screen.counters
                    VmStat {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: modelData.label
                        value: modelData.value
                        caption: modelData.caption
                        resumen: modelData.resumen
                    }
                }
            }

            VmSectionTitle {
                Layout.fillWidth: true
                Layout.topMargin: 26
                Layout.bottomMargin: 12
                text: "Clases de hoy"
            }
            VmCard {
                objectName: "noClassesToday"
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                visible: screen.hoy.length === 0
                padding: 16
                RowLayout {
                    width: parent.width
                    height: parent.height
                    spacing: 12
                    AppIcon {
                        name: "event"
                        size: 20
                        color: AppTheme.muted
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "Hoy no hay clases programadas."
                        color: AppTheme.muted
                        font: AppText.text(13)
                        textFormat: Text.PlainText
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: screen.hoy
                    AgendaRow {
                        required property var modelData
                        Layout.fillWidth: true
                        entry: modelData
                        onChosen: screen.openGroup(modelData.grupoId, modelData.grupo)
                    }
                }
            }

            VmSectionTitle {
                objectName: "upcomingTitle"
                Layout.fillWidth: true
                Layout.topMargin: 26
                Layout.bottomMargin: 12
                visible: screen.proximos.length > 0
                text: "Próximos 7 días"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: screen.proximos
                    AgendaRow {
                        required property var modelData
                        Layout.fillWidth: true
                        entry: modelData
                        onChosen: screen.openGroup(modelData.grupoId, modelData.grupo)
                    }
                }
            }

            VmSectionTitle {
                Layout.fillWidth: true
                Layout.topMargin: 26
                Layout.bottomMargin: 12
                text: "Accesos rápidos"
            }
            Flow {
                Layout.fillWidth: true
                spacing: 10
                Repeater {
                    model: screen.quickLinks
                    QuickLinkCard {
                        required property var modelData
                        width: root.narrow ? content.width : 260
                        link: modelData
                        onChosen: screen.openQuickLink(modelData.destino)
                    }
                }
            }
        }
    }
}
