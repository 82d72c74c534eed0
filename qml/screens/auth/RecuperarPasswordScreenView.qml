pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Password recovery (or the first password of an invited staff member), always in the dark look:
// a title bar with the back arrow, then a card with the step indicator, the current step and the
// messages. It closes itself with the e-mail address once a new password was stored.
Rectangle {
    id: view
    // Given by the sign-in screen.
    required property bool portal
    required property bool invitacion
    required property string emailInicial
    readonly property ThemePalette look: AppTheme.dark

    color: view.look.background

    RecuperarPasswordScreen {
        id: screen
        portal: view.portal
        invitacion: view.invitacion
        email: view.emailInicial
        onPasoChanged: view.enfocarPaso()
    }

    function enfocarPaso() {
        const pasos = [pasoCorreo, pasoCodigo, pasoPassword]
        pasos[screen.paso].enfocar()
    }

    Component.onCompleted: view.enfocarPaso()
    // Pushed on the window's stack, the field takes the focus once the screen is in place.
    StackView.onActivated: view.enfocarPaso()

    Rectangle {
        id: topBar
        width: view.width
        height: 56
        color: view.look.background

        AppIconButton {
            id: back
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            iconName: "arrow_back"
            color: view.look.ink
            toolTip: "Volver"
            background: Rectangle {
                radius: width / 2
                color: AppTheme.alpha(view.look.ink, back.down ? 0.12 : back.hovered ? 0.06 : 0)
            }
            onClicked: Ui.closeTop(undefined)
        }
        DisplayText {
            anchors.left: back.right
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: screen.titulo
            Accessible.role: Accessible.Heading
            Accessible.name: screen.titulo
            size: 22
            tracking: 2.5
            color: view.look.ink
        }
    }

    Flickable {
        id: scroller
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: view.width
        contentWidth: scroller.width
        contentHeight: card.implicitHeight + 2 * 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Rectangle {
            id: card
            width: Math.min(440, scroller.width - 32)
            x: (scroller.width - card.width) / 2
            y: 24
            implicitHeight: content.implicitHeight + 2 * 24
            radius: 16
            color: view.look.surface
            border.width: 1
            border.color: view.look.border

            ColumnLayout {
                id: content
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 24
                spacing: 0

                RecuperarPasos {
                    Layout.fillWidth: true
                    paso: screen.paso
                }
                RecuperarPasoCorreo {
                    id: pasoCorreo
                    Layout.fillWidth: true
                    Layout.topMargin: 26
                    visible: screen.paso === 0
                    screen: screen
                }
                RecuperarPasoCodigo {
                    id: pasoCodigo
                    Layout.fillWidth: true
                    Layout.topMargin: 26
                    visible: screen.paso === 1
                    screen: screen
                }
                RecuperarPasoPassword {
                    id: pasoPassword
                    Layout.fillWidth: true
                    Layout.topMargin: 26
                    visible: screen.paso === 2
                    screen: screen
                }
                AuthMessageBox {
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    Layout.preferredHeight: implicitHeight
                    text: screen.error
                    iconName: "error_outline"
                    duration: 200
                }
                AuthMessageBox {
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    Layout.preferredHeight: implicitHeight
                    text: screen.info
                    iconName: "mail_outline"
                    tone: AppTheme.gold
                    textColor: AppTheme.lightGold
                    duration: 200
                }
            }
        }
    }
}
