pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// One class date of the attendance tab. Without a record: the date, its pill and "Registrar".
// With one: the counts and the percentage; expanded, who came and who did not.
VmCard {
    id: root
    required property var fila
    property bool expanded: false
    signal registrar()

    readonly property bool registrada: root.fila.registrada === true
    readonly property color pillTone: root.fila.hoy ? AppTheme.green : "#3B82F6"

    padding: 14
    implicitHeight: content.implicitHeight + 28
    Accessible.name: root.fila.resumen
    tapAction: () => {
        if (root.registrada)
            root.expanded = !root.expanded
        else
            root.registrar()
    }

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3
                RowLayout {
                    spacing: 8
                    Text {
                        objectName: "fechaTexto"
                        text: root.fila.fecha
                        color: AppTheme.ink
                        font: AppText.text(14, root.registrada ? 600 : 700)
                        textFormat: Text.PlainText
                    }
                    VmBadge {
                        visible: !root.registrada && root.fila.pastilla !== ""
                        text: root.fila.pastilla ?? ""
                        fill: AppTheme.alpha(root.pillTone, 0.16)
                        textColor: root.pillTone
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: root.fila.subtitulo
                    color: AppTheme.muted
                    font: AppText.text(12)
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
            }
            VmBadge {
                objectName: "porcentaje"
                visible: root.registrada
                text: root.fila.porcentaje ?? ""
                fill: AppTheme.alpha(root.fila.tono ?? AppTheme.muted, 0.16)
                textColor: root.fila.tono ?? AppTheme.muted
            }
            AppButton {
                objectName: "registrarFecha"
                visible: !root.registrada && root.fila.puedeRegistrar === true
                kind: "text"
                tone: AppTheme.gold
                iconName: "edit"
                text: "Registrar"
                Accessible.name: root.fila.nombreRegistrar
                onClicked: root.registrar()
            }
            AppIconButton {
                objectName: "editarIcono"
                visible: root.registrada
                implicitWidth: 34
                implicitHeight: 34
                iconName: "edit"
                iconSize: 18
                color: AppTheme.muted
                toolTip: "Editar"
                Accessible.name: root.fila.nombreEditar
                onClicked: root.registrar()
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: root.expanded && root.registrada
            spacing: 6
            AppButton {
                objectName: "editarFecha"
                Layout.alignment: Qt.AlignRight
                kind: "text"
                tone: AppTheme.gold
                iconName: "edit"
                text: "Editar"
                Accessible.name: root.fila.nombreEditar
                onClicked: root.registrar()
            }
            Text {
                visible: (root.fila.presentes ?? []).length > 0
                text: "Presentes"
                color: AppTheme.muted
                font: AppText.text(12, 600)
                textFormat: Text.PlainText
            }
            Flow {
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: root.expanded ? root.fila.presentes : []
                    VmBadge {
                        required property string modelData
                        text: modelData
                        fill: AppTheme.alpha(AppTheme.green, 0.16)
                        textColor: AppTheme.green
                    }
                }
            }
            Text {
                visible: (root.fila.faltas ?? []).length > 0
                text: "Faltas"
                color: AppTheme.muted
                font: AppText.text(12, 600)
                textFormat: Text.PlainText
            }
            Flow {
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: root.expanded ? root.fila.faltas : []
                    VmBadge {
                        required property string modelData
                        text: modelData
                        fill: AppTheme.alpha(AppTheme.danger, 0.16)
                        textColor: AppTheme.danger
                    }
                }
            }
        }
    }
}
