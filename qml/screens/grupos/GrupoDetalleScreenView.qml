pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// One group on top of the list: the bar with its name, the tabs "Estudiantes", "Clases",
// "Asistencias" and "Notas", the add button of the classes tab for administrators and the
// attendance button of the attendance tab for everybody.
Rectangle {
    id: root
    required property var grupo
    readonly property bool narrow: Responsive.isMobile(root.Window.width > 0 ? root.Window.width : root.width)
    readonly property real side: root.narrow ? 12 : 24

    color: AppTheme.background

    GrupoDetalleScreen {
        id: detail
        grupo: root.grupo
    }

    AppTopBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: detail.titulo
        leading: [
            AppIconButton {
                objectName: "backButton"
                iconName: "arrow_back"
                toolTip: "Volver"
                onClicked: Ui.closeTop(false)
            }
        ]
    }

    AppTabBar {
        id: tabs
        objectName: "detailTabs"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.side - 8
        AppTabButton {
            objectName: "tabEstudiantes"
            width: implicitWidth + 24
            text: detail.tabEstudiantes
        }
        AppTabButton {
            objectName: "tabClases"
            width: implicitWidth + 24
            text: "Clases"
        }
        AppTabButton {
            objectName: "tabAsistencias"
            width: implicitWidth + 24
            text: "Asistencias"
        }
        AppTabButton {
            objectName: "tabNotas"
            width: implicitWidth + 24
            text: "Notas"
        }
    }
    Rectangle {
        anchors.top: tabs.bottom
        width: parent.width
        height: 1
        color: AppTheme.border
    }

    AppProgress {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        visible: detail.loading
    }

    // Only the chosen tab is made, so the first frame carries one list.
    Item {
        id: body
        anchors.top: tabs.bottom
        anchors.topMargin: 1
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !detail.loading

        // A Repeater of 0 or 1 for each tab: Loader cannot take bound components in Qt 6.4.
        Repeater {
            model: tabs.currentIndex === 0 ? 1 : 0
            EstudiantesTab {
                width: body.width
                height: body.height
                screen: detail
                side: root.side
            }
        }
        Repeater {
            model: tabs.currentIndex === 1 ? 1 : 0
            ClasesTab {
                width: body.width
                height: body.height
                screen: detail
                side: root.side
            }
        }
        Repeater {
            model: tabs.currentIndex === 2 ? 1 : 0
            AsistenciasTab {
                width: body.width
                height: body.height
                screen: detail
                side: root.side
            }
        }
        Repeater {
            model: tabs.currentIndex === 3 ? 1 : 0
            NotasTab {
                width: body.width
                height: body.height
                screen: detail
                side: root.side
            }
        }
    }

    AppFab {
        objectName: "addClassButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        visible: tabs.currentIndex === 1 && detail.canManageClases && !detail.loading
        iconName: "add"
        toolTip: "Nueva clase"
        onClicked: detail.nuevaClase()
    }

    AppFab {
        objectName: "registerAttendanceButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        visible: tabs.currentIndex === 2 && !detail.loading
        iconName: "how_to_reg"
        toolTip: "Registrar asistencia"
        onClicked: detail.registrarAsistencia("")
    }
}
