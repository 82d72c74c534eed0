pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// Step 2 of recovery: the six-digit code (in invitation mode also the e-mail, since the user starts
// here), "Continuar", and "Cambiar correo" with the resend button.
ColumnLayout {
    id: root
    required property RecuperarPasswordScreen screen

    function enfocar() {
        codeField.forceActiveFocus()
    }

    spacing: 0

    RecuperarEncabezado {
        Layout.fillWidth: true
        screen: root.screen
    }
    AuthTextField {
        id: emailField
        objectName: "correoPaso1"
        visible: root.screen.invitacion
        Layout.fillWidth: true
        Layout.topMargin: 20
        label: "Correo"
        leadingIcon: "mail_outline"
        text: root.screen.email
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
        onTextEdited: root.screen.email = emailField.text
        onAccepted: codeField.forceActiveFocus()
    }
    AuthTextField {
        id: codeField
        objectName: "codigo"
        Layout.fillWidth: true
        Layout.topMargin: 16
        horizontalAlignment: TextInput.AlignHCenter
        // The spacing after the last digit would push the digits off centre.
        leftPadding: 14 + 14
        font: AppText.text(30, 700, 14)
        color: AppTheme.lightGold
        placeholderHint: "••••••"
        maximumLength: 6
        inputMethodHints: Qt.ImhDigitsOnly
        text: root.screen.codigo
        onTextEdited: root.screen.codigo = codeField.text
        onAccepted: root.screen.validarCodigo()
    }
    AuthButton {
        Layout.fillWidth: true
        Layout.topMargin: 18
        Layout.preferredHeight: 50
        text: "Continuar"
        busy: root.screen.enCurso === "validar"
        enabled: !root.screen.busy
        onClicked: root.screen.validarCodigo()
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 10
        spacing: 4
        AuthButton {
            visible: !root.screen.invitacion
            kind: "text"
            text: "Cambiar correo"
            tone: AppTheme.dark.muted
            font: AppText.text(13, 600)
            horizontalPadding: 6
            enabled: !root.screen.busy
            onClicked: root.screen.cambiarCorreo()
        }
        Item {
            Layout.fillWidth: true
        }
        AuthButton {
            kind: "text"
            text: root.screen.reenviarTexto
            tone: AppTheme.gold
            font: AppText.text(13, 600)
            horizontalPadding: 6
            busy: root.screen.enCurso === "reenviar"
            enabled: root.screen.reenviarHabilitado
            onClicked: root.screen.enviarCodigo(true)
        }
    }
}
