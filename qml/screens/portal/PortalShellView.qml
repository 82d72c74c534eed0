pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// The portal's frame (its sections arrive with the portal work).
Rectangle {
    color: "#0E0E0E"
    Label {
        anchors.centerIn: parent
        text: "Portal"
        color: "#F2EEE8"
        font.family: "Inter"
        font.pixelSize: 18
    }
}
