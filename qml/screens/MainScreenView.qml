pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The back-office frame. Every visible section is created at once and kept alive in one stack; the
// wide layout adds a top bar with menu, theme and sign-out buttons and the side panel, the narrow
// one a centred title and the bottom bar. Crossing the width threshold keeps the same sections.
Rectangle {
    id: root
    readonly property bool narrow: Responsive.isMobile(root.width)
    // What the bottom bar covers: message bars float above it.
    readonly property real bottomInset: root.narrow ? bottomBar.height : 0

    color: AppTheme.background

    MainScreen {
        id: shell
    }

    AppTopBar {
        id: topBar
        // Content scrolls under the bar.
        z: 1
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: shell.title
        centerTitle: root.narrow
        leading: [
            AppIconButton {
                objectName: "menuButton"
                visible: !root.narrow
                iconName: "menu"
                Accessible.name: "Menú"
                onClicked: panel.open()
            }
        ]
        trailing: [
            AppIconButton {
                objectName: "themeButton"
                visible: !root.narrow
                iconName: shell.themeIcon
                toolTip: shell.themeLabel
                onClicked: shell.toggleTheme()
            },
            AppIconButton {
                objectName: "logoutButton"
                visible: !root.narrow
                iconName: "logout"
                toolTip: "Cerrar sesión"
                onClicked: shell.logout()
            }
        ]
    }

    // One place per section in index order; only the role's sections are built, and a role change
    // builds or drops just the sections it concerns.
    StackLayout {
        id: sectionStack
        objectName: "sectionStack"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: topBar.bottom
        anchors.bottom: root.narrow ? bottomBar.top : parent.bottom
        currentIndex: shell.currentIndex

        Repeater {
            model: shell.allSections
            Loader {
                required property var modelData
                active: shell.visibleIndices.includes(modelData.index)
                Component.onCompleted: setSource(ViewRegistry.url(modelData.view))
            }
        }
    }

    BottomNavBar {
        id: bottomBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: root.narrow
        slots: shell.narrowSlots
        current: shell.narrowSlot
        onChosen: slot => shell.chooseSlot(slot)
    }

    SidePanel {
        id: panel
        height: root.height
        interactive: !root.narrow
        shell: shell
    }
}
