pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// First-time activation, always in the dark look: the app bar "Primer ingreso", four progress
// segments, and the pages (document, "¿Eres tú?", e-mail, password, done), which only the program
// moves between.
Rectangle {
    id: view
    readonly property ThemePalette look: AppTheme.dark
    readonly property alias screen: screen

    color: view.look.background

    PrimerIngresoScreen {
        id: screen
        onPasoChanged: view.enfocar()
    }

    function enfocar() {
        if (screen.paso === 0)
            documentoField.forceActiveFocus()
        else if (screen.paso === 2)
            correoField.forceActiveFocus()
        else if (screen.paso === 3)
            passwordField.forceActiveFocus()
    }

    Component.onCompleted: view.enfocar()
    StackView.onActivated: view.enfocar()

    Rectangle {
        id: topBar
        width: view.width
        height: 56
        color: view.look.background

        AppIconButton {
            id: back
            objectName: "backButton"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            iconName: "arrow_back"
            color: view.look.ink
            toolTip: "Volver"
            enabled: !screen.busy
            background: Rectangle {
                radius: width / 2
                color: AppTheme.alpha(view.look.ink, back.down ? 0.12 : back.hovered ? 0.06 : 0)
            }
            onClicked: screen.atrasSale() ? Ui.closeTop(undefined) : screen.atras()
        }
        DisplayText {
            anchors.left: back.right
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: "Primer ingreso"
            Accessible.role: Accessible.Heading
            Accessible.name: "Primer ingreso"
            size: 22
            tracking: 2.5
            color: view.look.ink
        }
    }

    // Segment i is gold once the step has reached it.
    Row {
        id: progress
        objectName: "progreso"
        anchors.top: topBar.bottom
        anchors.topMargin: 8
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(440, view.width - 2 * 28)
        spacing: 6
        Repeater {
            model: 4
            Rectangle {
                required property int index
                width: (progress.width - 3 * progress.spacing) / 4
                height: 3
                radius: 1.5
                color: screen.paso >= index ? AppTheme.gold : view.look.border
                Behavior on color {
                    ColorAnimation { duration: 300 }
                }
            }
        }
    }

    Item {
        id: pager
        anchors.top: progress.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        width: view.width
        clip: true

        Row {
            id: pages
            objectName: "paginas"
            x: -screen.paso * pager.width
            height: pager.height
            Behavior on x {
                NumberAnimation { duration: 380; easing.type: Easing.OutCubic }
            }

            PrimerIngresoMarco {
                width: pager.width
                height: pager.height
                screen: screen
                pagina: 0
                AuthTextField {
                    id: documentoField
                    objectName: "documento"
                    Layout.fillWidth: true
                    label: "Número de documento"
                    leadingIcon: "badge"
                    inputMethodHints: Qt.ImhDigitsOnly
                    font: AppText.text(20, 600, 3)
                    text: screen.documento
                    onTextEdited: screen.documento = documentoField.text
                    onAccepted: screen.continuar()
                }
            }

            PrimerIngresoMarco {
                width: pager.width
                height: pager.height
                screen: screen
                pagina: 1
                conBoton: false
                PrimerIngresoTarjeta {
                    Layout.fillWidth: true
                    screen: screen
                }
                AuthButton {
                    objectName: "siSoyYo"
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    Layout.preferredHeight: 50
                    text: screen.paginas[1].boton
                    enabled: !screen.busy && screen.paso === 1
                    onClicked: screen.siSoyYo()
                }
                AuthButton {
                    objectName: "noSoyYo"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 50
                    kind: "outlined"
                    text: "No soy yo"
                    enabled: !screen.busy && screen.paso === 1
                    onClicked: screen.noSoyYo()
                }
            }

            PrimerIngresoMarco {
                width: pager.width
                height: pager.height
                screen: screen
                pagina: 2
                AuthTextField {
                    id: correoField
                    objectName: "correo"
                    Layout.fillWidth: true
                    label: "Correo electrónico"
                    leadingIcon: "mail_outline"
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    text: screen.correo
                    onTextEdited: screen.correo = correoField.text
                    onAccepted: screen.continuar()
                }
            }

            PrimerIngresoMarco {
                width: pager.width
                height: pager.height
                screen: screen
                pagina: 3
                AuthTextField {
                    id: passwordField
                    objectName: "password"
                    Layout.fillWidth: true
                    label: "Contraseña"
                    leadingIcon: "vpn_key"
                    passwordCharacter: "•"
                    echoMode: screen.mostrarPassword ? TextInput.Normal : TextInput.Password
                    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                    text: screen.password
                    onTextEdited: screen.password = passwordField.text
                    onAccepted: confirmacionField.forceActiveFocus()

                    AppIconButton {
                        iconName: screen.mostrarPassword ? "visibility_off" : "visibility"
                        Accessible.name: screen.mostrarPassword ? "Ocultar contraseña" : "Mostrar contraseña"
                        iconSize: 20
                        implicitWidth: 36
                        implicitHeight: 36
                        color: view.look.muted
                        focusPolicy: Qt.NoFocus
                        background: Item {}
                        onClicked: screen.mostrarPassword = !screen.mostrarPassword
                    }
                }
                PasswordStrengthMeter {
                    objectName: "fuerza"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 18
                    trackColor: view.look.border
                    shown: screen.fuerzaVisible
                    value: screen.fuerzaValor
                    label: screen.fuerzaTexto
                    tone: screen.fuerzaColor
                }
                AuthTextField {
                    id: confirmacionField
                    objectName: "confirmacion"
                    Layout.fillWidth: true
                    label: "Confirmar contraseña"
                    leadingIcon: "vpn_key"
                    passwordCharacter: "•"
                    echoMode: screen.mostrarPassword ? TextInput.Normal : TextInput.Password
                    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                    text: screen.confirmacion
                    onTextEdited: screen.confirmacion = confirmacionField.text
                    onAccepted: screen.continuar()
                }
            }

            PrimerIngresoMarco {
                width: pager.width
                height: pager.height
                screen: screen
                pagina: 4
                conBoton: false
                PrimerIngresoExito {
                    Layout.fillWidth: true
                    screen: screen
                }
            }
        }
    }
}
