pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// One photo of a strip: cropped to fill with rounded corners, fading in; a progress indicator while
// it loads and a broken-image icon when it fails; the gold "Principal" pill and the options button.
// A tap opens the viewer; a long press or the small button opens the options.
Item {
    id: root
    required property string url
    required property bool principal
    // For a screen reader: which photo this is, and what its options button is for.
    property string resumen
    property string nombreOpciones
    signal abrir()
    signal opciones()

    Rectangle {
        id: fondo
        anchors.fill: parent
        radius: 12
        color: AppTheme.fieldFill
        clip: true

        Image {
            id: foto
            objectName: "miniaturaImagen"
            anchors.fill: parent
            source: root.url
            fillMode: Image.PreserveAspectCrop
            sourceSize.width: Math.ceil(root.width * 2)
            asynchronous: true
            smooth: true
            opacity: status === Image.Ready ? 1 : 0
            Behavior on opacity {
                NumberAnimation { duration: 120 }
            }
        }
        AppProgress {
            anchors.centerIn: parent
            size: 22
            visible: foto.status === Image.Loading
        }
        AppIcon {
            anchors.centerIn: parent
            visible: foto.status === Image.Error || root.url === ""
            name: "broken_image"
            size: 30
            color: AppTheme.muted
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.height * 0.35
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.55) }
            }
        }
    }
    // The rounded corners over the square picture.
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: AppTheme.border
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        Accessible.role: Accessible.Button
        Accessible.name: root.resumen
        Accessible.onPressAction: root.abrir()
        onClicked: root.abrir()
        onPressAndHold: root.opciones()
    }

    Rectangle {
        objectName: "principal"
        visible: root.principal
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 6
        height: 22
        width: pill.implicitWidth + 14
        radius: 11
        color: AppTheme.gold
        Row {
            id: pill
            anchors.centerIn: parent
            spacing: 3
            AppIcon {
                name: "star"
                size: 12
                color: "#111111"
            }
            Text {
                text: "Principal"
                font: AppText.text(10.5, 700)
                color: "#111111"
                textFormat: Text.PlainText
            }
        }
    }

    AppIconButton {
        objectName: "opcionesFoto"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 4
        width: 30
        height: 30
        iconName: "more_horiz"
        iconSize: 18
        color: "white"
        toolTip: "Opciones"
        Accessible.name: root.nombreOpciones
        background: Rectangle {
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.55)
        }
        onClicked: root.opciones()
    }
}
