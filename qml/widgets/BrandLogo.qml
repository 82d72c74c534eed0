pragma ComponentBehavior: Bound
import QtQuick

// The wordmark image; when the image cannot be loaded the name is set in type instead.
Item {
    id: logo

    property bool white: true

    implicitWidth: 260
    implicitHeight: 60

    Image {
        id: picture
        anchors.fill: parent
        source: logo.white ? "../../assets/images/velmora_logo_white.png" : "../../assets/images/velmora_logo.png"
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }

    Text {
        anchors.centerIn: parent
        visible: picture.status === Image.Error
        text: "VELMORA"
        color: logo.white ? "#FFFFFF" : "#141414"
        font.family: "Bebas Neue"
        font.pixelSize: logo.height * 0.8
        font.letterSpacing: logo.height * 0.12
    }
}
