pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// "Ajustes": account card with the picture, profile and password, colour mode and start section, the
// users section for administrators, sign-out and the version.
Item {
    id: root
    readonly property bool narrow: Responsive.isMobile(root.Window.width > 0 ? root.Window.width : root.width)
    readonly property real padX: root.narrow ? 16 : 32
    readonly property real padY: root.narrow ? 16 : 24

    AjustesScreen {
        id: screen
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * root.padY
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: root.padX
            y: root.padY
            width: Math.min(scroller.width - 2 * root.padX, 760)
            spacing: 0

            // Account card.
            VmCard {
                Layout.fillWidth: true
                Layout.preferredHeight: 108
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 20
                    spacing: 18

                    Item {
                        objectName: "accountAvatar"
                        Layout.preferredWidth: 68
                        Layout.preferredHeight: 68

                        Rectangle {
                            anchors.fill: parent
                            radius: 34
                            color: AppTheme.alpha(AppTheme.gold, 0.14)
                            visible: !screen.uploading && !picture.loaded
                            DisplayText {
                                anchors.centerIn: parent
                                text: screen.monograma
                                size: 28
                                color: AppTheme.gold
                            }
                        }
                        RoundImage {
                            id: picture
                            anchors.fill: parent
                            visible: !screen.uploading && picture.loaded
                            source: screen.avatarUrl
                        }
                        AppProgress {
                            anchors.centerIn: parent
                            visible: screen.uploading
                            size: 24
                        }
                        Rectangle {
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            width: 24
                            height: 24
                            radius: 12
                            color: AppTheme.gold
                            border.width: 2
                            border.color: AppTheme.surface
                            AppIcon {
                                anchors.centerIn: parent
                                name: "photo_camera"
                                size: 13
                                color: AppTheme.onPrimary
                            }
                        }
                        MouseArea {
                            id: avatarArea
                            objectName: "avatarArea"
                            Accessible.role: Accessible.Button
                            Accessible.name: "Cambiar foto de perfil"
                            Accessible.onPressAction: screen.abrirFoto()
                            anchors.fill: parent
                            enabled: !screen.uploading
                            cursorShape: Qt.PointingHandCursor
                            // A Tab stop too, opened with Enter or Space.
                            activeFocusOnTab: true
                            Keys.onReturnPressed: screen.abrirFoto()
                            Keys.onEnterPressed: screen.abrirFoto()
                            Keys.onSpacePressed: screen.abrirFoto()
                            onClicked: screen.abrirFoto()
                            FocusRing {
                                shown: avatarArea.activeFocus
                                radius: width / 2
                            }
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        OverlineText {
                            text: "MI CUENTA"
                        }
                        DisplayText {
                            objectName: "nombre"
                            Layout.fillWidth: true
                            text: screen.nombre
                            size: 22
                            elide: Text.ElideRight
                        }
                        Text {
                            Layout.fillWidth: true
                            text: screen.email
                            color: AppTheme.muted
                            font: AppText.text(12.5)
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                        }
                        VmBadge {
                            Layout.topMargin: 4
                            visible: screen.rol !== ""
                            text: screen.rol
                            fill: AppTheme.alpha(AppTheme.gold, 0.16)
                            textColor: AppTheme.gold
                        }
                    }
                }
            }

            SectionLabel {
                Layout.topMargin: 26
                Layout.bottomMargin: 10
                text: "CUENTA"
            }
            VmCard {
                Layout.fillWidth: true
                Layout.preferredHeight: cuenta.implicitHeight
                ColumnLayout {
                    id: cuenta
                    width: parent.width
                    spacing: 0
                    AjustesEntrada {
                        objectName: "editarPerfil"
                        Layout.fillWidth: true
                        iconName: "person_outline"
                        title: "Editar perfil"
                        subtitle: "Nombre, correo y teléfono"
                        onClicked: screen.abrirPerfil()
                    }
                    VmDivider {
                        Layout.fillWidth: true
                    }
                    AjustesEntrada {
                        objectName: "cambiarPassword"
                        Layout.fillWidth: true
                        iconName: "lock_outline"
                        title: "Cambiar contraseña"
                        subtitle: "Actualiza tu clave de acceso"
                        onClicked: screen.abrirPassword()
                    }
                }
            }

            SectionLabel {
                Layout.topMargin: 26
                Layout.bottomMargin: 10
                text: "PREFERENCIAS"
            }
            VmCard {
                Layout.fillWidth: true
                Layout.preferredHeight: prefs.implicitHeight
                ColumnLayout {
                    id: prefs
                    width: parent.width
                    spacing: 0

                    RowLayout {
                        Layout.fillWidth: true
                        Layout.margins: 16
                        spacing: 12
                        Text {
                            Layout.fillWidth: true
                            text: "Tema"
                            color: AppTheme.ink
                            font: AppText.text(14.5, 500)
                            textFormat: Text.PlainText
                        }
                        TemaSelector {
                            objectName: "tema"
                            oscuro: screen.oscuro
                            onElegido: oscuro => screen.setOscuro(oscuro)
                        }
                    }
                    VmDivider {
                        Layout.fillWidth: true
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.margins: 16
                        spacing: 12
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                Layout.fillWidth: true
                                text: "Pantalla de inicio"
                                color: AppTheme.ink
                                font: AppText.text(14.5, 500)
                                textFormat: Text.PlainText
                            }
                            Text {
                                Layout.fillWidth: true
                                text: "Sección al abrir la app"
                                color: AppTheme.muted
                                font: AppText.text(12)
                                textFormat: Text.PlainText
                            }
                        }
                        AppDropDown {
                            objectName: "inicio"
                            Layout.preferredWidth: 170
                            implicitHeight: 42
                            model: screen.opcionesInicio
                            textRole: "label"
                            currentIndex: screen.startChoice
                            onActivated: index => screen.elegirInicio(screen.opcionesInicio[index].valor)
                        }
                    }
                }
            }

            SectionLabel {
                Layout.topMargin: 26
                Layout.bottomMargin: 10
                visible: screen.esAdmin
                text: "ADMINISTRACIÓN"
            }
            VmCard {
                Layout.fillWidth: true
                Layout.preferredHeight: usuarios.implicitHeight
                visible: screen.esAdmin
                AjustesEntrada {
                    id: usuarios
                    objectName: "usuarios"
                    width: parent.width
                    iconName: "shield"
                    title: "Usuarios"
                    subtitle: "Cuentas y roles del equipo"
                    onClicked: screen.irAUsuarios()
                }
            }

            SectionLabel {
                Layout.topMargin: 26
                Layout.bottomMargin: 10
                text: "SESIÓN"
            }
            VmCard {
                Layout.fillWidth: true
                Layout.preferredHeight: salir.implicitHeight
                AjustesEntrada {
                    id: salir
                    objectName: "cerrarSesion"
                    width: parent.width
                    iconName: "logout"
                    title: "Cerrar sesión"
                    danger: true
                    onClicked: screen.cerrarSesion()
                }
            }

            // Footer.
            OverlineText {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 34
                text: "VELMORA"
                size: 11
            }
            EditorialText {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 4
                text: "Agencia & Academia · Medellín"
                size: 15
                color: AppTheme.muted
            }
            Text {
                objectName: "version"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 4
                text: screen.version
                color: AppTheme.muted
                font: AppText.text(11)
                textFormat: Text.PlainText
            }
        }
    }
}
