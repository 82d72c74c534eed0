pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The persons the server did not enrol or withdraw, one line each, and "Cerrar".
Item {
    id: root
    required property string titulo
    required property var lineas

    implicitWidth: 560
    implicitHeight: Math.min(column.implicitHeight + 48, (root.Window.height > 0 ? root.Window.height : 800) * 0.8)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 14
        DisplayText {
            objectName: "erroresTitulo"
            text: root.titulo
            Accessible.role: Accessible.Heading
            Accessible.name: root.titulo
            size: 24
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: lista.implicitHeight
            ColumnLayout {
                id: lista
                width: column.width
                spacing: 6
                Repeater {
                    model: root.lineas
                    Text {
                        required property string modelData
                        Layout.fillWidth: true
                        text: modelData
                        font: AppText.text(13.5)
                        color: AppTheme.ink
                        wrapMode: Text.WordWrap
                        textFormat: Text.PlainText
                    }
                }
            }
        }
        AppButton {
            objectName: "cerrarErrores"
            Layout.alignment: Qt.AlignRight
            text: "Cerrar"
            onClicked: Ui.closeTop(true)
        }
    }
}
