pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The square picture of a grid card: the photo cropped to fill and decoded at the size shown (so a
// long grid never holds full-size pictures), fading in, framed in gold. While it loads, when it
// cannot be loaded and without an address, a tile with the initials (or a person icon) shows.
// Pictures come through the program's image network: its disk cache and the session headers.
Item {
    id: root
    property url source
    property string initials
    property real radius: 12
    readonly property bool loaded: picture.status === Image.Ready

    implicitWidth: 80
    implicitHeight: 80

    Rectangle {
        objectName: "thumbnailFallback"
        anchors.fill: parent
        radius: root.radius
        color: AppTheme.alpha(AppTheme.gold, 0.12)
        border.width: 1
        border.color: AppTheme.alpha(AppTheme.gold, 0.35)
        visible: picture.opacity < 1

        Text {
            anchors.centerIn: parent
            visible: root.initials !== ""
            text: root.initials
            color: AppTheme.gold
            font: AppText.text(root.width * 0.3, 700, 2)
            textFormat: Text.PlainText
        }
        AppIcon {
            anchors.centerIn: parent
            visible: root.initials === ""
            name: "person"
            size: root.width * 0.45
            color: AppTheme.gold
        }
    }

    Image {
        id: picture
        objectName: "thumbnailImage"
        anchors.fill: parent
        source: root.source
        // Decoded at the shown size on the screen's pixel density.
        sourceSize.width: Math.ceil(root.width * Screen.devicePixelRatio)
        sourceSize.height: Math.ceil(root.height * Screen.devicePixelRatio)
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: true
        smooth: true
        opacity: root.loaded ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: 150
            }
        }
    }

    // The gold frame over the rounded picture; the corners outside it take the card's colour.
    Rectangle {
        anchors.fill: parent
        visible: root.loaded
        radius: root.radius
        color: "transparent"
        border.width: 1.5
        border.color: AppTheme.gold
    }
}
