pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The home of a person with neither role yet: a welcome, the way to the profile and, when there
// are any, their polaroids. Pull to reload.
Item {
    id: root
    required property PortalShell shell
    readonly property real pad: Responsive.isMobile(root.width) ? 16 : 24
    readonly property real ancho: Math.min(960, root.width) - 2 * root.pad

    PullLista {
        id: lista
        anchors.fill: parent
        recargando: root.shell.recargando
        contentHeight: Math.max(lista.height, column.implicitHeight + 2 * root.pad)
        onRecargar: root.shell.recargar()

        ColumnLayout {
            id: column
            x: (lista.width - root.ancho) / 2
            y: Math.max(root.pad, (lista.height - column.implicitHeight) / 2)
            width: root.ancho
            spacing: 0

            OverlineText {
                Layout.alignment: Qt.AlignHCenter
                text: "BIENVENIDO A"
                size: 12
            }
            DisplayText {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 4
                text: "VELMORA"
                size: Responsive.isMobile(root.width) ? 64 : 84
                tracking: 4
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: 520
                Layout.fillWidth: true
                Layout.topMargin: 12
                horizontalAlignment: Text.AlignHCenter
                text: "Tu cuenta está activa. El equipo Velmora está terminando de configurar tu ficha — muy pronto verás aquí tus clases o tu book."
                color: AppTheme.muted
                font: AppText.text(15)
                lineHeight: 1.35
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
            }
            AppButton {
                objectName: "completarPerfil"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 24
                text: "Mientras tanto, completa tu perfil"
                onClicked: root.shell.irAPerfil()
            }

            VmSectionTitle {
                Layout.fillWidth: true
                Layout.topMargin: 36
                Layout.bottomMargin: 12
                visible: root.shell.polaroids.length > 0
                text: "Mis polaroids"
            }
            FotoTira {
                objectName: "tiraPolaroids"
                Layout.fillWidth: true
                Layout.preferredHeight: 150
                visible: root.shell.polaroids.length > 0
                fotos: root.shell.fotosPolaroid
                onAbrir: url => root.shell.verFotoPortal(url)
            }
        }
    }
}
