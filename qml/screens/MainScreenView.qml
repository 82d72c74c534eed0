pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// The back office's frame (its sections arrive with the shell work).
Rectangle {
    color: "#0E0E0E"
    Label {
        anchors.centerIn: parent
        text: "Inicio"
        color: "#F2EEE8"
        font.family: "Inter"
        font.pixelSize: 18
    }
}
