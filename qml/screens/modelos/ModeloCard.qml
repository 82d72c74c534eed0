pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A portrait model card: the photo cropped to fill (or the initials on a gradient), the name over a
// dark fade at the bottom, "MENOR" for minors; hovering lifts it with a gold border and a shadow.
Item {
    id: root
    required property string nombre
    required property string iniciales
    required property url foto
    required property bool menor
    // The card in one sentence, for a screen reader.
    required property string resumen
    property bool enfocada: false
    signal tapped()

    readonly property bool conFoto: String(root.foto) !== ""
    property real hoverLevel: area.containsMouse ? 1 : 0
    Behavior on hoverLevel {
        NumberAnimation { duration: 120; easing.type: Easing.OutCubic }
    }

    Repeater {
        model: root.hoverLevel > 0 ? 1 : 0
        SoftShadow {
            anchors.fill: face
            opacity: root.hoverLevel
            color: AppTheme.cardShadow
            radius: 16
            blur: 14
            offsetY: 4
        }
    }

    Item {
        id: face
        width: parent.width
        height: parent.height
        y: -2 * root.hoverLevel

        Rectangle {
            id: frame
            anchors.fill: parent
            radius: 16
            clip: true
            gradient: Gradient {
                orientation: Gradient.Vertical
                GradientStop { position: 0; color: AppTheme.darkMode ? "#151515" : "#EFE9DF" }
                GradientStop { position: 1; color: AppTheme.darkMode ? "#101010" : "#E7DFD2" }
            }

            Rectangle {
                anchors.centerIn: parent
                width: 56
                height: 56
                radius: 28
                color: "transparent"
                border.width: 1
                border.color: AppTheme.gold
                visible: picture.status !== Image.Ready

                Text {
                    anchors.centerIn: parent
                    visible: root.iniciales !== ""
                    text: root.iniciales
                    color: AppTheme.gold
                    font: AppText.display(20, 2.0)
                    textFormat: Text.PlainText
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: root.iniciales === ""
                    name: "face"
                    size: 28
                    color: AppTheme.gold
                }
            }

            Image {
                id: picture
                objectName: "modeloFoto"
                anchors.fill: parent
                source: root.foto
                sourceSize.width: Math.ceil(root.width * Screen.devicePixelRatio)
                sourceSize.height: Math.ceil(root.height * Screen.devicePixelRatio)
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                cache: true
                opacity: picture.status === Image.Ready ? 1 : 0
                visible: opacity > 0
                Behavior on opacity {
                    NumberAnimation { duration: 150 }
                }
            }

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 80
                gradient: Gradient {
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 1; color: "#D9000000" }
                }
            }

            Text {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 12
                text: root.nombre
                color: "white"
                font: AppText.text(13, 700)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }

            Rectangle {
                objectName: "menorPill"
                visible: root.menor
                x: 10
                y: 10
                width: menorText.implicitWidth + 16
                height: 22
                radius: 11
                color: AppTheme.amber
                Text {
                    id: menorText
                    anchors.centerIn: parent
                    text: "MENOR"
                    color: "white"
                    font: AppText.text(10, 700, 1)
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: 16
            color: "transparent"
            border.width: root.enfocada ? 2 : 1
            border.color: AppTheme.mix(root.conFoto ? AppTheme.alpha(AppTheme.gold, 0.35) : AppTheme.border,
                                       AppTheme.alpha(AppTheme.gold, 0.7), root.enfocada ? 1 : root.hoverLevel)
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: root.resumen
    Accessible.onPressAction: root.tapped()

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
