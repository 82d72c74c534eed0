pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The sign-in form: audience toggle, title, e-mail and password, error box, "Entrar", the links to
// recovery, the saved-session note, first-time activation for the portal and, wide, the closing line.
Rectangle {
    id: card
    required property LoginScreen screen
    property bool wide: true
    readonly property ThemePalette look: AppTheme.dark

    implicitHeight: form.implicitHeight + 2 * 28
    radius: 16
    color: card.look.surface
    border.width: 1
    border.color: card.look.border

    ColumnLayout {
        id: form
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 28
        spacing: 0

        // 1. Audience
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 46
            radius: 12
            color: card.look.fieldFill
            border.width: 1
            border.color: card.look.border

            Row {
                anchors.fill: parent
                anchors.margins: 4
                AudienceTab {
                    width: parent.width / 2
                    text: "EQUIPO"
                    selected: !card.screen.portal
                    onChosen: card.screen.elegirAudiencia(false)
                }
                AudienceTab {
                    width: parent.width / 2
                    text: "MODELOS & ESTUDIANTES"
                    selected: card.screen.portal
                    onChosen: card.screen.elegirAudiencia(true)
                }
            }
        }

        // 2. Overline and title
        OverlineText {
            Layout.topMargin: 26
            text: card.screen.overline
        }
        StyledText {
            Layout.topMargin: 6
            role: "headlineLarge"
            color: card.look.ink
            text: "Iniciar sesión"
            Accessible.role: Accessible.Heading
            Accessible.name: "Iniciar sesión"
        }

        // 3. E-mail
        AuthTextField {
            id: emailField
            objectName: "emailField"
            Layout.fillWidth: true
            Layout.topMargin: 22
            label: "Correo electrónico"
            leadingIcon: "mail_outline"
            invalid: card.screen.emailError !== ""
            text: card.screen.email
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            onTextEdited: card.screen.email = emailField.text
            onAccepted: passwordField.forceActiveFocus()
        }
        AuthFieldMessage {
            Layout.fillWidth: true
            Layout.topMargin: 6
            text: card.screen.emailError
        }

        // 4. Password
        AuthTextField {
            id: passwordField
            objectName: "passwordField"
            Layout.fillWidth: true
            Layout.topMargin: 14
            label: "Contraseña"
            leadingIcon: "lock_outline"
            invalid: card.screen.passwordError !== ""
            text: card.screen.password
            echoMode: card.screen.passwordHidden ? TextInput.Password : TextInput.Normal
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
            onTextEdited: card.screen.password = passwordField.text
            onAccepted: card.screen.login()

            AppIconButton {
                iconName: card.screen.passwordHidden ? "visibility" : "visibility_off"
                Accessible.name: card.screen.passwordHidden ? "Mostrar contraseña" : "Ocultar contraseña"
                iconSize: 20
                implicitWidth: 36
                implicitHeight: 36
                color: card.look.muted
                focusPolicy: Qt.NoFocus
                background: Item {}
                onClicked: card.screen.passwordHidden = !card.screen.passwordHidden
            }
        }
        AuthFieldMessage {
            Layout.fillWidth: true
            Layout.topMargin: 6
            text: card.screen.passwordError
        }

        // 5. Error box
        AuthMessageBox {
            Layout.fillWidth: true
            Layout.topMargin: 16
            Layout.preferredHeight: implicitHeight
            text: card.screen.error
            iconName: "error_outline"
            duration: 220
        }

        // 6. Entrar
        AuthButton {
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.preferredHeight: 50
            text: "Entrar"
            busy: card.screen.busy
            onClicked: card.screen.login()
        }

        // 7. Links
        Flow {
            Layout.fillWidth: true
            Layout.topMargin: 12
            spacing: 4
            AuthButton {
                kind: "text"
                text: "¿Olvidaste tu contraseña?"
                tone: AppTheme.gold
                font: AppText.text(13, 600)
                horizontalPadding: 6
                enabled: !card.screen.busy
                onClicked: card.screen.abrirRecuperar(false)
            }
            AuthButton {
                visible: !card.screen.portal
                kind: "text"
                text: "Tengo un código de invitación"
                tone: AppTheme.gold
                font: AppText.text(13, 600)
                horizontalPadding: 6
                enabled: !card.screen.busy
                onClicked: card.screen.abrirRecuperar(true)
            }
        }

        // 8. Saved session
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 10
            spacing: 8
            AppIcon {
                name: "verified_user"
                size: 16
                color: card.look.muted
            }
            Text {
                Layout.fillWidth: true
                text: "Tu sesión queda guardada en este equipo"
                font: AppText.text(12)
                color: card.look.muted
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }

        // 9. First time (portal)
        Rectangle {
            visible: card.screen.portal
            Layout.fillWidth: true
            Layout.topMargin: 22
            implicitHeight: 1
            color: card.look.divider
        }
        OverlineText {
            visible: card.screen.portal
            Layout.topMargin: 20
            text: "¿PRIMERA VEZ AQUÍ?"
            color: card.look.muted
        }
        AuthButton {
            visible: card.screen.portal
            Layout.fillWidth: true
            Layout.topMargin: 12
            kind: "outlined"
            iconName: "badge"
            text: "Activa tu cuenta con tu documento"
            enabled: !card.screen.busy
            onClicked: card.screen.abrirActivacion()
        }

        // 10. Closing line (wide)
        EditorialText {
            visible: card.wide
            Layout.fillWidth: true
            Layout.topMargin: 26
            horizontalAlignment: Text.AlignHCenter
            text: "El primer paso hacia la pasarela."
            size: 17
            color: card.look.muted
        }
    }

    component AudienceTab: Rectangle {
        id: tab
        required property string text
        required property bool selected
        signal chosen()

        height: 38
        radius: 9
        activeFocusOnTab: true
        Accessible.role: Accessible.RadioButton
        Accessible.name: tab.text
        Accessible.checkable: true
        Accessible.checked: tab.selected
        Accessible.onPressAction: tab.chosen()
        Keys.onSpacePressed: tab.chosen()
        Keys.onReturnPressed: tab.chosen()
        color: tab.selected ? AppTheme.gold : area.containsMouse ? AppTheme.alpha(AppTheme.dark.ink, 0.04) : "transparent"
        Behavior on color {
            ColorAnimation { duration: 160 }
        }

        Text {
            anchors.centerIn: parent
            width: parent.width - 12
            horizontalAlignment: Text.AlignHCenter
            text: tab.text
            font: AppText.text(11.5, 700, 1.2)
            color: tab.selected ? AppTheme.onTertiary : AppTheme.dark.muted
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        FocusRing {
            shown: tab.activeFocus
            gap: 2
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: tab.chosen()
        }
    }
}
