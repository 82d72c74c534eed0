pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// A new person or an existing one: one long form in sections. Ctrl+S saves, Enter moves to the next
// field, the field of a refused check takes the focus. Closes itself with true after a save; leaving
// with unsaved changes asks first.
Rectangle {
    id: view
    // Given by the opener: the record to edit (a list row, the detail's record, or a preset without id).
    property var persona: ({})
    property string titulo
    readonly property bool parAncho: column.width >= 520
    // The guardian's fields are always sent, so a refused guardian e-mail shows them even for an adult.
    readonly property bool conAcudiente: screen.esMenor || screen.campoError === "acudiente_correo"

    property alias screen: screen

    color: AppTheme.background

    // The window asks before closing this screen (Escape, the back button).
    function canClose(): bool {
        return screen.puedeCerrar()
    }

    PersonaFormScreen {
        id: screen
        persona: view.persona
    }

    Shortcut {
        sequence: "Ctrl+S"
        enabled: view.visible
        onActivated: screen.guardar()
    }

    Connections {
        target: screen
        function onEstadoChanged() {
            if (screen.campoError === "")
                return
            const campo = view.buscar(column, "input_" + screen.campoError)
            if (!campo)
                return
            campo.forceActiveFocus()
            const p = campo.mapToItem(column, 0, 0)
            scroller.contentY = Math.max(0, Math.min(p.y - 80, scroller.contentHeight - scroller.height))
        }
    }

    function buscar(item: Item, nombre: string): Item {
        if (item.objectName === nombre)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const hallado = view.buscar(item.children[i], nombre)
            if (hallado)
                return hallado
        }
        return null
    }

    AppTopBar {
        id: topBar
        width: view.width
        title: screen.titulo
        leading: AppIconButton {
            objectName: "backButton"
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
                enabled: !screen.saving && !screen.loadingFull
                onClicked: screen.guardar()
            }
        }
    }

    AppProgress {
        anchors.centerIn: parent
        visible: screen.loadingFull
    }

    Flickable {
        id: scroller
        objectName: "formScroller"
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: view.width
        visible: !screen.loadingFull
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: (scroller.width - width) / 2
            y: 20
            width: Math.min(720, scroller.width - 32)
            spacing: 14

            FormAvisos {
                Layout.fillWidth: true
                visible: screen.cargaFallida || screen.error !== ""
                form: screen
            }

            SectionLabel { text: "Datos básicos" }
            FormPar {
                Layout.fillWidth: true
                ancho: view.parAncho
                FormCampo { Layout.fillWidth: true; form: screen; clave: "nombres"; label: "Nombres" }
                FormCampo { Layout.fillWidth: true; form: screen; clave: "apellidos"; label: "Apellidos" }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                FormEtiqueta { text: "Fecha de nacimiento" }
                DatePickerField {
                    objectName: "input_fecha_nacimiento"
                    Layout.fillWidth: true
                    minimum: "1920-01-01"
                    maximum: screen.fechaMaxima
                    inicio: screen.fechaInicio
                    titulo: "Fecha de nacimiento"
                    confirmar: true
                    text: screen.fecha
                    onEdited: value => screen.setFecha(value)
                    onAccepted: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                }
                Text {
                    objectName: "fechaLarga"
                    text: screen.fechaLarga
                    font: AppText.text(12)
                    color: AppTheme.muted
                    textFormat: Text.PlainText
                }
            }

            SectionLabel { text: "Identificación"; Layout.topMargin: 10 }
            FormPar {
                Layout.fillWidth: true
                ancho: view.parAncho
                FormDesplegable {
                    Layout.fillWidth: true
                    label: "Tipo de identificación"
                    entradas: screen.tiposEntradas
                    indice: screen.tipoIndex
                    onElegido: index => screen.elegirTipo(index)
                }
                FormCampo { Layout.fillWidth: true; form: screen; clave: "numero_identificacion"; label: "Número de identificación" }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    FormDesplegable {
                        Layout.fillWidth: true
                        label: "País de nacionalidad"
                        entradas: screen.paisesEntradas
                        indice: screen.paisIndex
                        onElegido: index => screen.elegirPais(index)
                    }
                    FormCampo {
                        Layout.fillWidth: true
                        visible: screen.paisCual
                        form: screen
                        clave: "pais_nacionalidad"
                        label: "¿Cuál?"
                    }
                }
                FormCampo { Layout.fillWidth: true; form: screen; clave: "ciudad"; label: "Ciudad" }
            }

            SectionLabel { text: "Contacto"; Layout.topMargin: 10 }
            FormPar {
                Layout.fillWidth: true
                ancho: view.parAncho
                FormCampo {
                    Layout.fillWidth: true
                    form: screen
                    clave: "correo"
                    label: "Correo"
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                }
                FormCampo {
                    Layout.fillWidth: true
                    form: screen
                    clave: "telefono"
                    label: "Teléfono"
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    validator: RegularExpressionValidator { regularExpression: /[0-9+ ]*/ }
                }
            }
            FormEtiqueta { text: "Idiomas" }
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
            FormCampo { Layout.fillWidth: true; form: screen; clave: "otro_idioma"; label: "Otro idioma (opcional)" }

            SectionLabel { text: "Roles"; Layout.topMargin: 10 }
            FormInterruptor {
                objectName: "rolEstudiante"
                Layout.fillWidth: true
                text: "Estudiante"
                valor: screen.esEstudiante
                onCambiado: on => screen.esEstudiante = on
            }
            Rectangle {
                Layout.fillWidth: true
                visible: screen.esEstudiante
                implicitHeight: grupoCol.implicitHeight + 24
                radius: 12
                color: AppTheme.surface
                border.width: 1
                border.color: AppTheme.border
                ColumnLayout {
                    id: grupoCol
                    anchors.fill: parent
                    anchors.margins: 12
                    AppProgress {
                        visible: screen.loadingGrupos
                        size: 22
                    }
                    FormDesplegable {
                        objectName: "grupo"
                        Layout.fillWidth: true
                        visible: !screen.loadingGrupos
                        label: "Grupo"
                        textRole: "texto"
                        entradas: screen.gruposEntradas
                        indice: screen.grupoIndex
                        onElegido: index => screen.elegirGrupo(index)
                    }
                }
            }
            FormInterruptor {
                objectName: "rolModelo"
                Layout.fillWidth: true
                text: "Modelo"
                valor: screen.esModelo
                onCambiado: on => screen.esModelo = on
            }

            SectionLabel { text: "Medidas físicas"; Layout.topMargin: 10 }
            FormPar {
                Layout.fillWidth: true
                ancho: view.parAncho
                FormCampo {
                    Layout.fillWidth: true
                    form: screen
                    clave: "estatura"
                    label: "Estatura (cm)"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    onSalio: screen.aplicarEstatura()
                }
                FormCampo {
                    Layout.fillWidth: true
                    form: screen
                    clave: "peso"
                    label: "Peso (kg)"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    onSalio: screen.aplicarPeso()
                }
                FormCampo { Layout.fillWidth: true; form: screen; clave: "talla_camisa"; label: "Talla camisa" }
                FormCampo { Layout.fillWidth: true; form: screen; clave: "talla_pantalon"; label: "Talla pantalón" }
                FormCampo { Layout.fillWidth: true; form: screen; clave: "talla_calzado"; label: "Talla calzado" }
                FormCampo { Layout.fillWidth: true; form: screen; clave: "talla_ropa_interior"; label: "Ropa interior" }
                FormCampo { Layout.fillWidth: true; form: screen; clave: "talla_pecho"; label: "Pecho"; inputMethodHints: Qt.ImhFormattedNumbersOnly }
                FormCampo { Layout.fillWidth: true; form: screen; clave: "talla_cintura"; label: "Cintura (cm)"; inputMethodHints: Qt.ImhFormattedNumbersOnly }
                FormCampo { Layout.fillWidth: true; form: screen; clave: "talla_cadera"; label: "Cadera (cm)"; inputMethodHints: Qt.ImhFormattedNumbersOnly }
            }

            SectionLabel { text: "Características"; Layout.topMargin: 10 }
            FormOpcion { Layout.fillWidth: true; form: screen; clave: "color_ojos"; label: "Color de ojos" }
            FormOpcion { Layout.fillWidth: true; form: screen; clave: "color_cabello"; label: "Color de cabello" }
            FormOpcion { Layout.fillWidth: true; form: screen; clave: "tono_piel"; label: "Tono de piel" }

            SectionLabel { text: "Disponibilidad"; Layout.topMargin: 10 }
            FormDesplegable {
                Layout.fillWidth: true
                label: "Disponibilidad de tiempo"
                entradas: screen.disponibilidadEntradas
                indice: screen.disponibilidadIndex
                onElegido: index => screen.elegirDisponibilidad(index)
            }
            FormInterruptor {
                Layout.fillWidth: true
                text: "Disponible para viajar"
                valor: screen.viaja
                onCambiado: on => screen.viaja = on
            }

            SectionLabel { text: "Salud"; Layout.topMargin: 10 }
            FormInterruptor {
                Layout.fillWidth: true
                text: "¿Tiene restricciones alimentarias?"
                valor: screen.tieneRestricciones
                onCambiado: on => screen.tieneRestricciones = on
            }
            FormCampo {
                Layout.fillWidth: true
                visible: screen.tieneRestricciones
                form: screen
                clave: "restricciones_alimentarias"
                label: "¿Cuál restricción?"
            }
            FormInterruptor {
                Layout.fillWidth: true
                text: "¿Tiene alergias?"
                valor: screen.tieneAlergias
                onCambiado: on => screen.tieneAlergias = on
            }
            FormCampo {
                Layout.fillWidth: true
                visible: screen.tieneAlergias
                form: screen
                clave: "alergias"
                label: "¿Cuál alergia?"
            }

            SectionLabel { text: "Redes sociales"; Layout.topMargin: 10 }
            FormPar {
                Layout.fillWidth: true
                ancho: view.parAncho
                FormCampo { Layout.fillWidth: true; form: screen; clave: "instagram"; label: "Instagram" }
                FormCampo { Layout.fillWidth: true; form: screen; clave: "tiktok"; label: "TikTok" }
            }
            FormCampo { Layout.fillWidth: true; form: screen; clave: "book_url"; label: "Book URL"; inputMethodHints: Qt.ImhUrlCharactersOnly }

            SectionLabel { text: "División (sitio web)"; Layout.topMargin: 10 }
            FormDesplegable {
                Layout.fillWidth: true
                label: "División"
                entradas: screen.divisiones
                indice: screen.divisionIndex
                onElegido: index => screen.elegirDivision(index)
            }
            FormInterruptor {
                Layout.fillWidth: true
                text: "New Face"
                linea: "Mostrar como rostro nuevo en el roster del sitio web"
                valor: screen.newFace
                onCambiado: on => screen.newFace = on
            }

            SectionLabel { text: "Edad"; Layout.topMargin: 10 }
            FormInterruptor {
                objectName: "esMenor"
                Layout.fillWidth: true
                text: "Es menor de edad"
                linea: screen.esMenorLinea
                valor: screen.esMenor
                interruptor.enabled: !screen.esMenorFijo
                onCambiado: on => screen.esMenor = on
            }

            SectionLabel { text: "Acudiente"; Layout.topMargin: 10; visible: view.conAcudiente }
            FormCampo { Layout.fillWidth: true; visible: view.conAcudiente; form: screen; clave: "acudiente_nombre"; label: "Nombre del acudiente" }
            FormPar {
                Layout.fillWidth: true
                visible: view.conAcudiente
                ancho: view.parAncho
                FormCampo {
                    Layout.fillWidth: true
                    form: screen
                    clave: "acudiente_telefono"
                    label: "Teléfono"
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    validator: RegularExpressionValidator { regularExpression: /[0-9+ ]*/ }
                }
                FormCampo {
                    Layout.fillWidth: true
                    form: screen
                    clave: "acudiente_correo"
                    label: "Correo"
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                }
            }

            SectionLabel { text: "Contacto de emergencia"; Layout.topMargin: 10 }
            FormCampo { Layout.fillWidth: true; form: screen; clave: "emergencia_nombre"; label: "Nombre" }
            FormOpcion { Layout.fillWidth: true; form: screen; clave: "emergencia_parentesco"; label: "Parentesco" }
            FormCampo {
                Layout.fillWidth: true
                form: screen
                clave: "emergencia_telefono"
                label: "Teléfono"
                inputMethodHints: Qt.ImhDialableCharactersOnly
                validator: RegularExpressionValidator { regularExpression: /[0-9+ ]*/ }
            }

            AppButton {
                objectName: "guardarAbajo"
                Layout.fillWidth: true
                Layout.topMargin: 18
                tone: AppTheme.gold
                text: screen.botonTexto
                busy: screen.saving
                enabled: !screen.saving
                onClicked: screen.guardar()
            }
        }
    }
}
