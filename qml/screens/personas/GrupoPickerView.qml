pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// Picks an active group for one or several persons; closes with the group's record.
Item {
    id: root
    required property string titulo

    implicitWidth: 560
    implicitHeight: (root.Window.height > 0 ? root.Window.height : 800) * 0.85

    GrupoPicker {
        id: picker
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            DisplayText {
                objectName: "pickerTitulo"
                Layout.fillWidth: true
                text: root.titulo
                Accessible.role: Accessible.Heading
                Accessible.name: root.titulo
                size: 24
                elide: Text.ElideRight
            }
            AppIconButton {
                iconName: "close"
                toolTip: "Cerrar"
                onClicked: Ui.closeTop(undefined)
            }
        }
        AppTextField {
            id: buscar
            objectName: "buscarGrupo"
            Layout.fillWidth: true
            leadingIcon: "search"
            placeholderText: "Buscar grupo…"
            focus: true
            Component.onCompleted: buscar.forceActiveFocus()
            onTextEdited: picker.busqueda = buscar.text
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            AppProgress {
                anchors.centerIn: parent
                visible: picker.loading
            }
            Text {
                objectName: "sinGrupos"
                anchors.centerIn: parent
                visible: !picker.loading && picker.grupos.length === 0
                text: picker.vacio
                font: AppText.text(14)
                color: AppTheme.muted
                textFormat: Text.PlainText
            }
            ListView {
                anchors.fill: parent
                clip: true
                visible: !picker.loading
                model: picker.grupos
                delegate: AppListTile {
                    id: fila
                    required property var modelData
                    objectName: "grupo_" + fila.modelData.nombre
                    width: ListView.view.width
                    text: fila.modelData.nombre
                    subtitle: fila.modelData.subtitulo
                    iconName: "groups"
                    AppIcon {
                        name: "chevron_right"
                        size: 20
                        color: AppTheme.muted
                    }
                    onClicked: Ui.closeTop(fila.modelData.grupo)
                }
            }
        }
    }
}
