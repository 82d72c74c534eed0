pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// Step 3 of recovery: the new password twice, its strength, and "Guardar contraseña".
ColumnLayout {
    id: root
    required property RecuperarPasswordScreen screen

    function enfocar() {
        nuevaField.forceActiveFocus()
    }

    spacing: 0

    RecuperarEncabezado {
        Layout.fillWidth: true
        screen: root.screen
    }
    AuthTextField {
        id: nuevaField
        objectName: "nueva"
        Layout.fillWidth: true
        Layout.topMargin: 20
        label: "Nueva contraseña"
        leadingIcon: "lock_outline"
        echoMode: root.screen.passwordsHidden ? TextInput.Password : TextInput.Normal
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        text: root.screen.nueva
        onTextEdited: root.screen.nueva = nuevaField.text
        onAccepted: repetidaField.forceActiveFocus()

        AppIconButton {
            iconName: root.screen.passwordsHidden ? "visibility" : "visibility_off"
            Accessible.name: root.screen.passwordsHidden ? "Mostrar contraseñas" : "Ocultar contraseñas"
            iconSize: 20
            implicitWidth: 36
            implicitHeight: 36
            color: AppTheme.dark.muted
            focusPolicy: Qt.NoFocus
            background: Item {}
            onClicked: root.screen.passwordsHidden = !root.screen.passwordsHidden
        }
    }
    AuthTextField {
        id: repetidaField
        objectName: "repetida"
        Layout.fillWidth: true
        Layout.topMargin: 14
        label: "Repite la contraseña"
        leadingIcon: "lock_outline"
        invalid: root.screen.noCoincide !== ""
        echoMode: root.screen.passwordsHidden ? TextInput.Password : TextInput.Normal
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        text: root.screen.repetida
        onTextEdited: root.screen.repetida = repetidaField.text
        onAccepted: root.screen.guardar()
    }
    AuthFieldMessage {
        Layout.fillWidth: true
        Layout.topMargin: 6
        text: root.screen.noCoincide
    }

    // Strength: an empty line of the same height while there is no password.
    PasswordStrengthMeter {
        Layout.fillWidth: true
        Layout.topMargin: 14
        Layout.preferredHeight: 18
        shown: root.screen.fuerzaVisible
        value: root.screen.fuerzaValor
        label: root.screen.fuerzaTexto
        tone: root.screen.fuerzaColor
        trackColor: AppTheme.dark.border
    }

    AuthButton {
        Layout.fillWidth: true
        Layout.topMargin: 18
        Layout.preferredHeight: 50
        text: "Guardar contraseña"
        busy: root.screen.enCurso === "guardar"
        enabled: !root.screen.busy
        onClicked: root.screen.guardar()
    }
}
