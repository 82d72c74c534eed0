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
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 14
        Layout.preferredHeight: 18
        spacing: 12
        opacity: root.screen.fuerzaVisible ? 1 : 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 5
            radius: 2.5
            color: AppTheme.dark.border

            Rectangle {
                width: parent.width * root.screen.fuerzaValor
                height: parent.height
                radius: parent.radius
                color: root.screen.fuerzaColor
                Behavior on width {
                    NumberAnimation { duration: 180; easing.type: Easing.OutCubic }
                }
            }
        }
        Text {
            Layout.preferredWidth: 70
            horizontalAlignment: Text.AlignRight
            text: root.screen.fuerzaTexto
            color: root.screen.fuerzaColor
            font: AppText.text(12, 600)
            textFormat: Text.PlainText
        }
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
