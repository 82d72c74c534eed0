pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// "Mi Perfil": the person's own record in sections, with the save bar floating while something
// differs from what was loaded.
Item {
    id: root
    required property PortalShell shell
    readonly property alias screen: screen
    readonly property bool parAncho: column.width >= 520

    PortalPerfilScreen {
        id: screen
        persona: root.shell.persona
        shell: root.shell
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 140
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: Math.max(16, (scroller.width - width) / 2)
            y: 20
            width: Math.min(scroller.width - 32, 720)
            spacing: 14

            // Header: initial, name, roles and group.
            VmCard {
                Layout.fillWidth: true
                Layout.preferredHeight: cabecera.implicitHeight + 36
                RowLayout {
                    id: cabecera
                    anchors.fill: parent
                    anchors.margins: 18
                    spacing: 16
                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: 64
                        implicitHeight: 64
                        radius: 32
                        color: AppTheme.gold
                        Text {
                            anchors.centerIn: parent
                            text: screen.inicial
                            color: AppTheme.onTertiary
                            font: AppText.text(26, 700)
                            textFormat: Text.PlainText
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        OverlineText {
                            text: "MI PERFIL"
                            size: 11
                        }
                        DisplayText {
                            objectName: "nombreCompleto"
                            Layout.fillWidth: true
                            text: screen.nombreCompleto.toUpperCase()
                            size: 22
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 6
                            Repeater {
                                model: screen.insignias
                                VmBadge {
                                    required property string modelData
                                    text: modelData
                                    fill: AppTheme.alpha(AppTheme.gold, 0.18)
                                    textColor: AppTheme.darkMode ? "#F0D090" : "#7A5C28"
                                }
                            }
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                AppIcon {
                    name: "mail_outline"
                    size: 18
                    color: AppTheme.muted
                }
                Text {
                    Layout.fillWidth: true
                    text: screen.correo
                    color: AppTheme.ink
                    font: AppText.text(13.5)
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                VmBadge {
                    text: "TU USUARIO"
                }
            }

            PerfilSeccion { Layout.fillWidth: true; Layout.topMargin: 10; text: "DATOS PERSONALES" }
            FormPar {
                Layout.fillWidth: true
                ancho: root.parAncho
                FormCampo { Layout.fillWidth: true; form: screen; clave: "nombres"; label: "Nombres"; inputMethodHints: Qt.ImhNoPredictiveText }
                FormCampo { Layout.fillWidth: true; form: screen; clave: "apellidos"; label: "Apellidos" }
            }
            FormPar {
                Layout.fillWidth: true
                ancho: root.parAncho
                // Equal preferred widths keep the two halves of the pair the same size.
                FormCampo {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    form: screen
                    clave: "telefono"
                    label: "Teléfono"
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    validator: RegularExpressionValidator { regularExpression: /[0-9+\s]*/ }
                }
                PerfilFecha { Layout.fillWidth: true; Layout.preferredWidth: 1; screen: screen }
            }
            FormOpcion { Layout.fillWidth: true; form: screen; clave: "pais"; claveCual: "pais_otro"; label: "País"; labelCual: "¿Cuál país?" }
            FormCampo { Layout.fillWidth: true; form: screen; clave: "ciudad"; label: "Ciudad" }
            FormEtiqueta { text: "Idiomas que hablas" }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: screen.idiomas
                    AppChip {
                        required property var modelData
                        objectName: "idioma_" + modelData.nombre
                        text: modelData.nombre
                        checked: modelData.elegido
                        onClicked: screen.alternarIdioma(modelData.nombre)
                    }
                }
            }
            FormCampo {
                Layout.fillWidth: true
                form: screen
                clave: "idiomas_otro"
                label: "Otro idioma (opcional)"
                field.placeholderText: "Ej: Mandarín"
            }

            PerfilSeccion { Layout.fillWidth: true; Layout.topMargin: 10; text: "MEDIDAS" }
            FormPar {
                Layout.fillWidth: true
                ancho: root.parAncho
                FormCampo {
                    Layout.fillWidth: true
                    form: screen
                    clave: "estatura"
                    label: "Estatura (m)"
                    field.placeholderText: "Ej: 1.74 o 174"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    onSalio: screen.aplicarEstatura()
                }
                FormCampo {
                    Layout.fillWidth: true
                    form: screen
                    clave: "peso"
                    label: "Peso (kg)"
                    field.placeholderText: "Ej: 60 o 60.5"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    onSalio: screen.aplicarPeso()
                }
                FormCampo { Layout.fillWidth: true; form: screen; clave: "talla_camisa"; label: "Talla camisa" }
                FormCampo { Layout.fillWidth: true; form: screen; clave: "talla_pantalon"; label: "Talla pantalón" }
                FormCampo { Layout.fillWidth: true; form: screen; clave: "talla_calzado"; label: "Talla calzado" }
                FormCampo { Layout.fillWidth: true; form: screen; clave: "talla_ropa_interior"; label: "Talla ropa interior" }
                FormCampo { Layout.fillWidth: true; form: screen; clave: "talla_pecho"; label: "Pecho (cm)"; inputMethodHints: Qt.ImhFormattedNumbersOnly }
                FormCampo { Layout.fillWidth: true; form: screen; clave: "talla_cintura"; label: "Cintura (cm)"; inputMethodHints: Qt.ImhFormattedNumbersOnly }
            }
            FormCampo {
                Layout.fillWidth: true
                Layout.maximumWidth: root.parAncho ? (column.width - 12) / 2 : column.width
                form: screen
                clave: "talla_cadera"
                label: "Cadera (cm)"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
            }

            PerfilSeccion { Layout.fillWidth: true; Layout.topMargin: 10; text: "CARACTERÍSTICAS" }
            FormOpcion { Layout.fillWidth: true; form: screen; clave: "ojos"; claveCual: "ojos_otro"; label: "Color de ojos" }
            FormOpcion { Layout.fillWidth: true; form: screen; clave: "cabello"; claveCual: "cabello_otro"; label: "Color de cabello" }
            FormOpcion { Layout.fillWidth: true; form: screen; clave: "piel"; claveCual: "piel_otro"; label: "Tono de piel" }

            PerfilSeccion { Layout.fillWidth: true; Layout.topMargin: 10; text: "DISPONIBILIDAD" }
            FormDesplegable {
                objectName: "dispTiempo"
                Layout.fillWidth: true
                label: "Disponibilidad de tiempo"
                entradas: screen.tiempoEntradas
                indice: screen.tiempoIndex
                onElegido: index => screen.elegirTiempo(index)
            }
            FormInterruptor {
                objectName: "dispViajar"
                Layout.fillWidth: true
                text: "Disponibilidad para viajar"
                valor: screen.dispViajar
                onCambiado: on => screen.dispViajar = on
            }

            PerfilSeccion { Layout.fillWidth: true; Layout.topMargin: 10; text: "SALUD" }
            FormInterruptor {
                objectName: "rest"
                Layout.fillWidth: true
                text: "¿Tienes restricciones alimentarias?"
                valor: screen.rest
                onCambiado: on => screen.rest = on
            }
            FormCampo {
                Layout.fillWidth: true
                visible: screen.rest
                form: screen
                clave: "restricciones_texto"
                label: "¿Cuál restricción?"
            }
            FormInterruptor {
                objectName: "aler"
                Layout.fillWidth: true
                text: "¿Tienes alergias?"
                valor: screen.aler
                onCambiado: on => screen.aler = on
            }
            FormCampo {
                Layout.fillWidth: true
                visible: screen.aler
                form: screen
                clave: "alergias_texto"
                label: "¿Cuál alergia?"
            }

            PerfilSeccion { Layout.fillWidth: true; Layout.topMargin: 10; text: "REDES" }
            FormPar {
                Layout.fillWidth: true
                ancho: root.parAncho
                FormCampo { Layout.fillWidth: true; form: screen; clave: "instagram"; label: "Instagram"; field.placeholderText: "@usuario o enlace" }
                FormCampo { Layout.fillWidth: true; form: screen; clave: "tiktok"; label: "TikTok"; field.placeholderText: "@usuario o enlace" }
            }
            Text {
                Layout.fillWidth: true
                text: "Se guardan como enlace directo a tu perfil."
                color: AppTheme.muted
                font: AppText.text(12)
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
            }

            PerfilSeccion { Layout.fillWidth: true; Layout.topMargin: 10; visible: screen.esMenor; text: "ACUDIENTE" }
            Text {
                Layout.fillWidth: true
                visible: screen.esMenor
                text: "Como eres menor de edad, necesitamos los datos de tu acudiente."
                color: AppTheme.muted
                font: AppText.text(12.5)
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
            }
            FormCampo { Layout.fillWidth: true; visible: screen.esMenor; form: screen; clave: "acudiente_nombre"; label: "Nombre del acudiente" }
            FormPar {
                Layout.fillWidth: true
                visible: screen.esMenor
                ancho: root.parAncho
                FormCampo {
                    Layout.fillWidth: true
                    form: screen
                    clave: "acudiente_telefono"
                    label: "Teléfono del acudiente"
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    validator: RegularExpressionValidator { regularExpression: /[0-9+\s]*/ }
                }
                FormCampo {
                    Layout.fillWidth: true
                    form: screen
                    clave: "acudiente_correo"
                    label: "Correo del acudiente"
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                }
            }

            PerfilSeccion { Layout.fillWidth: true; Layout.topMargin: 10; text: "CONTACTO DE EMERGENCIA" }
            FormCampo { Layout.fillWidth: true; form: screen; clave: "emergencia_nombre"; label: "Nombre del contacto" }
            FormOpcion { Layout.fillWidth: true; form: screen; clave: "parentesco"; claveCual: "emergencia_parentesco_otro"; label: "Parentesco" }
            FormCampo {
                Layout.fillWidth: true
                form: screen
                clave: "emergencia_telefono"
                label: "Teléfono de emergencia"
                inputMethodHints: Qt.ImhDialableCharactersOnly
                validator: RegularExpressionValidator { regularExpression: /[0-9+\s]*/ }
            }

            Text {
                Layout.fillWidth: true
                Layout.topMargin: 16
                horizontalAlignment: Text.AlignHCenter
                text: "Tu correo y tu grupo los gestiona el equipo Velmora."
                color: AppTheme.muted
                font: AppText.text(12)
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
            }
        }
    }

    PerfilBarra {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        screen: screen
    }
}
