pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// A record that could not be read: an amber band with what that means and "Reintentar". Forms and
// files that must not save before their record arrives show it until a retry succeeds.
Rectangle {
    id: root
    required property string texto
    signal reintentar()

    implicitHeight: fila.implicitHeight + 20
    radius: 12
    color: AppTheme.alpha(AppTheme.amber, 0.12)
    border.width: 1
    border.color: AppTheme.alpha(AppTheme.amber, 0.4)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.texto

    RowLayout {
        id: fila
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10
        AppIcon {
            name: "cloud_off"
            size: 20
            color: AppTheme.amber
        }
        Text {
            Layout.fillWidth: true
            text: root.texto
            color: AppTheme.ink
            font: AppText.text(13)
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
        }
        AppButton {
            objectName: "reintentar"
            kind: "text"
            tone: AppTheme.gold
            text: "Reintentar"
            Accessible.name: "Reintentar"
            onClicked: root.reintentar()
        }
    }
}
