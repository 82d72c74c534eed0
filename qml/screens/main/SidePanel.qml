pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The slide-in panel of the wide layout: logo, gold rule, user card, sections, theme switch, sign-out.
Drawer {
    id: root
    required property MainScreen shell

    edge: Qt.LeftEdge
    width: 304
    padding: 0

    background: Rectangle {
        color: AppTheme.surface
    }
    Overlay.modal: Rectangle {
        color: AppTheme.alpha("black", 0.54)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        BrandLogo {
            Layout.leftMargin: 24
            Layout.topMargin: 28
            Layout.preferredWidth: 150
            Layout.preferredHeight: 34
            white: AppTheme.darkMode
        }
        Rectangle {
            Layout.leftMargin: 24
            Layout.topMargin: 14
            Layout.preferredWidth: 36
            Layout.preferredHeight: 2
            color: AppTheme.gold
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 16
            Layout.topMargin: 22
            Layout.bottomMargin: 18
            spacing: 12

            RoundImage {
                objectName: "avatar"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                source: root.shell.avatarUrl
                maskColor: AppTheme.surface
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: root.shell.userName
                    color: AppTheme.ink
                    font: AppText.text(14, 600)
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                OverlineText {
                    Layout.fillWidth: true
                    visible: root.shell.userRole !== ""
                    text: root.shell.userRole
                    size: 9
                    elide: Text.ElideRight
                }
            }
        }

        Repeater {
            model: root.shell.sections
            SideNavItem {
                required property var modelData
                required property int index
                Layout.fillWidth: true
                iconName: modelData.icon
                label: modelData.label
                selected: index === root.shell.currentPosition
                onChosen: {
                    root.shell.chooseEntry(index);
                    root.close();
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }
        VmDivider {
            Layout.fillWidth: true
        }
        SideNavItem {
            objectName: "panelTheme"
            Layout.fillWidth: true
            Layout.topMargin: 6
            iconName: root.shell.themeIcon
            label: root.shell.themeLabel
            onChosen: root.shell.toggleTheme()
        }
        SideNavItem {
            objectName: "panelLogout"
            Layout.fillWidth: true
            Layout.bottomMargin: 12
            iconName: "logout"
            label: "Cerrar sesión"
            onChosen: {
                root.close();
                root.shell.logout();
            }
        }
    }
}
