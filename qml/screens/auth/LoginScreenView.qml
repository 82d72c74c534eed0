pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Sign-in (its form arrives with the sign-in work); for now the wordmark and the server caption.
Rectangle {
    id: view
    color: "#0E0E0E"

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(440, view.width - 48)
        spacing: 18
        BrandLogo {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 260
            Layout.preferredHeight: 60
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "MODEL MANAGEMENT & ACADEMY"
            color: "#C9A06E"
            font.family: "Inter"
            font.pixelSize: 12
            font.letterSpacing: 3
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            visible: !AppConfig.valid
            text: AppConfig.error
            textFormat: Text.PlainText
            color: "#EF4444"
            font.family: "Inter"
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: AppConfig.host
            textFormat: Text.PlainText
            color: "#8A857D"
            font.family: "Inter"
            font.pixelSize: 12
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: AppInfo.etiqueta
            color: "#5E5A54"
            font.family: "Inter"
            font.pixelSize: 11
        }
    }
}
