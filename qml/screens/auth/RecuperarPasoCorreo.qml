pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// Step 1 of recovery: the e-mail that receives the code.
ColumnLayout {
    id: root
    required property RecuperarPasswordScreen screen

    function enfocar() {
        emailField.forceActiveFocus()
    }

    spacing: 0

    RecuperarEncabezado {
        Layout.fillWidth: true
        screen: root.screen
    }
    AuthTextField {
        id: emailField
        objectName: "correoPaso0"
        Layout.fillWidth: true
        Layout.topMargin: 20
        label: "Correo"
        leadingIcon: "mail_outline"
        text: root.screen.email
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
        onTextEdited: root.screen.email = emailField.text
        onAccepted: root.screen.enviarCodigo(false)
    }
    AuthButton {
        Layout.fillWidth: true
        Layout.topMargin: 18
        Layout.preferredHeight: 50
        text: "Enviarme el código"
        busy: root.screen.enCurso === "enviar"
        enabled: !root.screen.busy
        onClicked: root.screen.enviarCodigo(false)
    }
}
