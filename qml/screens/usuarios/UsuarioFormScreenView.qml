pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// A new staff account or an existing one: name, e-mail, role, invitation or password. Closes itself
// with true after a save.
Rectangle {
    id: view
    // Given by the users list: the record (absent for a new account) and the role table.
    property var usuario: ({})
    property var roles: []

    color: AppTheme.background

    UsuarioFormScreen {
        id: screen
        roles: view.roles
        usuario: view.usuario
    }

    Component.onCompleted: nombreField.forceActiveFocus()

    AppTopBar {
        id: topBar
        width: view.width
        title: screen.titulo
        leading: AppIconButton {
            iconName: "arrow_back"
            toolTip: "Volver"
            onClicked: Ui.closeTop(undefined)
        }
        trailing: Item {
            implicitWidth: Math.max(guardarTop.implicitWidth, 40)
            implicitHeight: 40
            AppButton {
                id: guardarTop
                objectName: "guardarTop"
                anchors.centerIn: parent
                kind: "text"
                tone: AppTheme.gold
                text: "Guardar"
                busy: screen.saving
                onClicked: screen.guardar()
            }
        }
    }

    Flickable {
        id: scroller
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: view.width
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: (scroller.width - width) / 2
            y: 24
            width: Math.min(520, scroller.width - 32)
            spacing: 0

            // Error banner.
            Rectangle {
                objectName: "errorBanner"
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                visible: screen.error !== ""
                implicitHeight: bannerRow.implicitHeight + 20
                radius: 12
                color: AppTheme.alpha(AppTheme.danger, 0.10)
                border.width: 1
                border.color: AppTheme.alpha(AppTheme.danger, 0.35)
                RowLayout {
                    id: bannerRow
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 4
                    spacing: 10
                    AppIcon {
                        name: "error_outline"
                        size: 20
                        color: AppTheme.danger
                    }
                    Text {
                        Layout.fillWidth: true
                        text: screen.error
                        color: AppTheme.danger
                        font: AppText.text(13.5, 500)
                        wrapMode: Text.WordWrap
                        textFormat: Text.PlainText
                    }
                    AppIconButton {
                        iconName: "close"
                        iconSize: 18
                        color: AppTheme.danger
                        toolTip: "Cerrar"
                        onClicked: screen.limpiarError()
                    }
                }
            }

            SectionLabel {
                text: "Identidad"
            }
            AppTextField {
                id: nombreField
                objectName: "nombre"
                Layout.fillWidth: true
                Layout.topMargin: 12
                placeholderText: "Nombre completo"
                leadingIcon: "person_outline"
                text: screen.nombre
                onTextEdited: screen.nombre = nombreField.text
                onAccepted: emailField.forceActiveFocus()
            }
            FieldMessage {
                text: screen.nombreError
            }
            AppTextField {
                id: emailField
                objectName: "email"
                Layout.fillWidth: true
                Layout.topMargin: 10
                placeholderText: "Correo electrónico"
                leadingIcon: "mail_outline"
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                text: screen.email
                onTextEdited: screen.email = emailField.text
            }
            FieldMessage {
                text: screen.emailError
            }

            SectionLabel {
                Layout.topMargin: 22
                text: "Acceso"
            }
            Text {
                Layout.topMargin: 12
                Layout.bottomMargin: 6
                text: "Rol"
                color: AppTheme.muted
                font: AppText.text(12, 500)
                textFormat: Text.PlainText
            }
            AppDropDown {
                objectName: "rol"
                Layout.fillWidth: true
                label: "Elige un rol"
                model: screen.opcionesRol
                textRole: "label"
                currentIndex: screen.rolIndex
                onActivated: index => screen.rol = screen.opcionesRol[index].codigo
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 16
                visible: screen.mostrarInvitar
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: "Enviar invitación por correo"
                        color: AppTheme.ink
                        font: AppText.text(14.5, 500)
                        textFormat: Text.PlainText
                    }
                    Text {
                        Layout.fillWidth: true
                        text: screen.invitarSubtitulo
                        color: AppTheme.muted
                        font: AppText.text(12)
                        wrapMode: Text.WordWrap
                        textFormat: Text.PlainText
                    }
                }
                AppSwitch {
                    id: invitarSwitch
                    Accessible.name: "Enviar invitación por correo"
                    objectName: "invitar"
                    checked: screen.invitar
                    onToggled: screen.invitar = invitarSwitch.checked
                }
            }

            AppTextField {
                id: passwordField
                objectName: "password"
                Layout.fillWidth: true
                Layout.topMargin: 16
                visible: screen.mostrarPassword
                placeholderText: screen.passwordLabel
                leadingIcon: "lock_outline"
                echoMode: screen.obscure ? TextInput.Password : TextInput.Normal
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhHiddenText
                text: screen.password
                onTextEdited: screen.password = passwordField.text
                onAccepted: screen.guardar()

                AppIconButton {
                    iconName: screen.obscure ? "visibility" : "visibility_off"
                    iconSize: 20
                    implicitWidth: 36
                    implicitHeight: 36
                    color: AppTheme.muted
                    focusPolicy: Qt.NoFocus
                    toolTip: screen.obscure ? "Mostrar" : "Ocultar"
                    onClicked: screen.obscure = !screen.obscure
                }
            }
            FieldMessage {
                visible: screen.mostrarPassword && screen.passwordError !== ""
                text: screen.passwordError
            }

            AppButton {
                objectName: "guardar"
                Layout.fillWidth: true
                Layout.topMargin: 22
                tone: AppTheme.gold
                text: screen.botonTexto
                busy: screen.saving
                onClicked: screen.guardar()
            }

            EditorialText {
                Layout.fillWidth: true
                Layout.topMargin: 18
                horizontalAlignment: Text.AlignHCenter
                text: screen.nota
                size: 15
                color: AppTheme.muted
                wrapMode: Text.WordWrap
            }
        }
    }

    component FieldMessage: Text {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.leftMargin: 14
        visible: text !== ""
        color: AppTheme.danger
        font: AppText.text(12, 500)
        textFormat: Text.PlainText
    }
}
