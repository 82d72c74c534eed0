pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The filter panel: every dimension with the number of persons each choice would leave, the two
// ranges, the group search, and a footer with the active-filter count and the confirm button.
// "Ver N personas" answers the filter; "Cerrar" (or a press outside) answers nothing.
Item {
    id: root
    required property PersonasFiltrosPanel panel

    implicitHeight: Math.round((root.Window.height > 0 ? root.Window.height : 800) * 0.92)
    focus: true

    RowLayout {
        id: top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 20
        anchors.rightMargin: 8
        height: 64
        spacing: 4

        DisplayText {
            Layout.fillWidth: true
            text: "Filtros"
            Accessible.role: Accessible.Heading
            Accessible.name: "Filtros"
            size: 26
        }
        AppButton {
            objectName: "clearAll"
            kind: "text"
            text: "Limpiar todo"
            onClicked: root.panel.limpiarTodo()
        }
        AppIconButton {
            objectName: "closePanel"
            iconName: "close"
            toolTip: "Cerrar"
            onClicked: Ui.closeTop(false)
        }
    }

    Flickable {
        id: list
        objectName: "filterSections"
        anchors.top: top.bottom
        anchors.bottom: footer.top
        anchors.left: parent.left
        anchors.right: parent.right
        clip: true
        contentWidth: width
        contentHeight: sections.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: sections
            x: 20
            width: list.width - 40
            spacing: 8

            SectionTitle {
                text: "Rol"
            }
            Chips {
                panel: root.panel
                chips: root.panel.chipsRol
            }

            SectionTitle {
                text: "Grupo"
            }
            Chips {
                panel: root.panel
                chips: root.panel.chipsGrupo
            }
            AppTextField {
                objectName: "groupSearch"
                Layout.fillWidth: true
                Layout.topMargin: 4
                topPadding: 8
                bottomPadding: 8
                leadingIcon: "search"
                placeholderText: "Buscar grupo…"
                text: root.panel.qGrupo
                onTextEdited: root.panel.qGrupo = text
            }
            OverlineText {
                visible: root.panel.gruposActivos.length > 0
                text: "ACTIVOS"
                color: AppTheme.muted
            }
            Chips {
                panel: root.panel
                chips: root.panel.gruposActivos
            }
            OverlineText {
                visible: root.panel.gruposGraduados.length > 0
                text: "GRADUADOS"
                color: AppTheme.muted
            }
            Chips {
                panel: root.panel
                chips: root.panel.gruposGraduados
            }

            SectionTitle {
                text: "Edad"
            }
            Chips {
                panel: root.panel
                chips: root.panel.chipsEdad
            }
            Range {
                objectName: "ageRange"
                rango: root.panel.rangoEdad
                onMovido: (min, max) => root.panel.moverEdad(min, max)
                onActivado: activo => root.panel.activarEdad(activo)
            }

            SectionTitle {
                text: "División"
            }
            Chips {
                panel: root.panel
                chips: root.panel.chipsDivision
            }
            SectionTitle {
                text: "Foto"
            }
            Chips {
                panel: root.panel
                chips: root.panel.chipsFoto
            }
            SectionTitle {
                text: "Portal"
            }
            Chips {
                panel: root.panel
                chips: root.panel.chipsPortal
            }
            SectionTitle {
                text: "Estatura"
            }
            Range {
                objectName: "heightRange"
                rango: root.panel.rangoEstatura
                onMovido: (min, max) => root.panel.moverEstatura(min, max)
                onActivado: activo => root.panel.activarEstatura(activo)
            }

            Repeater {
                model: root.panel.multis
                ColumnLayout {
                    id: multi
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 8
                    SectionTitle {
                        text: multi.modelData.titulo
                    }
                    Chips {
                        panel: root.panel
                        chips: multi.modelData.chips
                    }
                }
            }

            SectionTitle {
                text: "Otros"
            }
            Segmented {
                label: "New face"
                value: root.panel.newFace
                onChosen: v => root.panel.setNewFace(v)
            }
            Segmented {
                label: "Disponible para viajar"
                value: root.panel.viaja
                onChosen: v => root.panel.setViaja(v)
            }
        }
    }

    Rectangle {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 72
        color: AppTheme.surface

        VmDivider {
            anchors.top: parent.top
            width: parent.width
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            spacing: 12
            Text {
                objectName: "activeCount"
                Layout.fillWidth: true
                text: root.panel.textoActivos
                color: AppTheme.muted
                font: AppText.text(13, 500)
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            AppButton {
                objectName: "seeButton"
                iconName: "check"
                text: root.panel.textoVer
                tone: AppTheme.gold
                onClicked: Ui.closeTop(true)
            }
        }
    }

    component SectionTitle: OverlineText {
        Layout.topMargin: 14
        color: AppTheme.muted
        size: 11
        font.capitalization: Font.AllUppercase
    }

    component Chips: Flow {
        id: flow
        required property PersonasFiltrosPanel panel
        property var chips: []
        Layout.fillWidth: true
        visible: flow.chips.length > 0
        spacing: 6
        Repeater {
            model: flow.chips
            AppChip {
                required property var modelData
                objectName: "chip_" + modelData.texto
                text: modelData.texto
                checkable: false
                checked: modelData.sel
                onClicked: flow.panel.tocar(modelData.dim, modelData.valor)
            }
        }
    }

    // A handle of a range: gold while its range filters.
    component RangeHandle: Rectangle {
        required property RangeSlider control
        required property real posicion
        required property bool presionado
        required property bool activo
        // Each handle is a Tab stop of its own, named by the end it moves.
        required property string nombre
        Accessible.role: Accessible.Slider
        Accessible.name: nombre
        x: control.leftPadding + posicion * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        implicitWidth: 20
        implicitHeight: 20
        radius: 10
        color: activo ? AppTheme.gold : AppTheme.surface
        border.width: presionado || control.visualFocus ? 2 : 1.5
        border.color: activo ? AppTheme.ink : AppTheme.muted
    }

    component Range: ColumnLayout {
        id: range
        required property var rango
        signal movido(real min, real max)
        signal activado(bool activo)
        Layout.fillWidth: true
        spacing: 2

        RowLayout {
            spacing: 4
            AppCheckBox {
                objectName: "rangeCheck"
                Accessible.name: range.rango.etiqueta
                checked: range.rango.activo
                onToggled: range.activado(checked)
            }
            Text {
                objectName: "rangeLabel"
                text: range.rango.etiqueta
                color: AppTheme.ink
                font: AppText.text(13, 500)
                textFormat: Text.PlainText
            }
        }
        RangeSlider {
            id: slider
            objectName: "rangeSlider"
            Accessible.role: Accessible.Slider
            Accessible.name: range.rango.etiqueta
            Layout.fillWidth: true
            from: range.rango.desde
            to: range.rango.hasta
            stepSize: 1
            snapMode: RangeSlider.SnapAlways
            first.value: range.rango.min
            second.value: range.rango.max
            first.onMoved: range.movido(first.value, second.value)
            second.onMoved: range.movido(first.value, second.value)
            // Gold between the handles when the range filters, muted while it does not.
            background: Rectangle {
                x: slider.leftPadding
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                implicitWidth: 200
                implicitHeight: 4
                width: slider.availableWidth
                height: implicitHeight
                radius: 2
                color: AppTheme.border
                Rectangle {
                    x: slider.first.visualPosition * parent.width
                    width: (slider.second.visualPosition - slider.first.visualPosition) * parent.width
                    height: parent.height
                    radius: 2
                    color: range.rango.activo ? AppTheme.gold : AppTheme.muted
                }
            }
            first.handle: RangeHandle {
                control: slider
                posicion: slider.first.visualPosition
                presionado: slider.first.pressed
                activo: range.rango.activo
                nombre: "Desde " + range.rango.minTexto
            }
            second.handle: RangeHandle {
                control: slider
                posicion: slider.second.visualPosition
                presionado: slider.second.pressed
                activo: range.rango.activo
                nombre: "Hasta " + range.rango.maxTexto
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: range.rango.minTexto
                color: AppTheme.muted
                font: AppText.text(11)
                textFormat: Text.PlainText
            }
            Text {
                text: range.rango.maxTexto
                color: AppTheme.muted
                font: AppText.text(11)
                textFormat: Text.PlainText
            }
        }
    }

    component Segmented: RowLayout {
        id: seg
        required property string label
        required property int value
        signal chosen(int v)
        Layout.fillWidth: true
        spacing: 6
        Text {
            Layout.fillWidth: true
            text: seg.label
            color: AppTheme.ink
            font: AppText.text(13, 500)
            textFormat: Text.PlainText
        }
        Repeater {
            model: ["Todos", "Sí", "No"]
            AppChip {
                required property string modelData
                required property int index
                text: modelData
                checkable: false
                checked: seg.value === index
                onClicked: seg.chosen(index)
            }
        }
    }
}
