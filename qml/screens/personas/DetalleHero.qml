pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The name block: overline, the name in two lines, the tags, and the square photo (or initials).
Item {
    id: root
    required property PersonaDetalleScreen detalle
    required property bool ancho
    readonly property real lado: root.ancho ? 240 : 160
    readonly property int tamano: root.detalle.tamanoNombre(root.ancho)

    implicitHeight: root.ancho ? Math.max(nombre.implicitHeight, root.lado) : foto.height + 20 + nombre.implicitHeight

    Rectangle {
        id: foto
        objectName: "heroFoto"
        width: root.lado
        height: root.lado
        x: root.ancho ? root.width - width : 0
        y: root.ancho ? root.height - height : 0
        color: AppTheme.darkMode ? "#151515" : "#EFE9DF"
        border.width: 1
        border.color: imagen.status === Image.Ready ? AppTheme.alpha(AppTheme.gold, 0.7)
                                                   : (AppTheme.darkMode ? "#262626" : "#E7DFD2")
        DisplayText {
            objectName: "heroIniciales"
            anchors.centerIn: parent
            visible: imagen.status !== Image.Ready
            text: root.detalle.iniciales
            size: root.lado * 0.3
            tracking: 3.0
            color: AppTheme.darkMode ? "#969188" : "#6B655C"
        }
        Image {
            id: imagen
            anchors.fill: parent
            anchors.margins: 1
            source: root.detalle.foto
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            sourceSize.width: root.lado * 2
            opacity: status === Image.Ready ? 1 : 0
            Behavior on opacity {
                NumberAnimation { duration: 150 }
            }
        }
        MouseArea {
            id: verFoto
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            // A Tab stop too, opened with Enter or Space.
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: "Ver foto"
            Accessible.onPressAction: root.detalle.verFoto()
            Keys.onReturnPressed: root.detalle.verFoto()
            Keys.onEnterPressed: root.detalle.verFoto()
            Keys.onSpacePressed: root.detalle.verFoto()
            onClicked: root.detalle.verFoto()
            FocusRing {
                shown: verFoto.activeFocus
            }
        }
    }

    ColumnLayout {
        id: nombre
        x: 0
        y: root.ancho ? root.height - height : foto.height + 20
        width: root.ancho ? root.width - root.lado - 24 : root.width
        spacing: 6
        OverlineText {
            objectName: "heroRol"
            text: root.detalle.sobretitulo
            size: 11
        }
        Repeater {
            model: root.detalle.lineasNombre
            DisplayText {
                required property string modelData
                Layout.fillWidth: true
                visible: modelData !== ""
                text: modelData.toUpperCase()
                size: root.tamano
                tracking: 2.0
                elide: Text.ElideRight
            }
        }
        Flow {
            Layout.fillWidth: true
            Layout.topMargin: 6
            spacing: 6
            Repeater {
                model: root.detalle.etiquetas
                Rectangle {
                    id: tag
                    required property var modelData
                    readonly property bool oro: tag.modelData.tipo === "oro"
                    readonly property bool lleno: tag.modelData.tipo === "lleno"
                    implicitWidth: tagText.implicitWidth + 20
                    implicitHeight: 24
                    radius: 12
                    color: tag.lleno ? AppTheme.ink : tag.oro ? AppTheme.alpha(AppTheme.gold, 0.15) : "transparent"
                    border.width: tag.lleno ? 0 : 1
                    border.color: tag.oro ? AppTheme.alpha(AppTheme.gold, 0.5) : AppTheme.border
                    Text {
                        id: tagText
                        anchors.centerIn: parent
                        text: tag.modelData.texto
                        font: AppText.text(10, 700, 1.2)
                        color: tag.lleno ? AppTheme.surface : tag.oro ? (AppTheme.darkMode ? "#F0D090" : "#7A5C28") : AppTheme.ink
                        textFormat: Text.PlainText
                    }
                }
            }
        }
    }
}
