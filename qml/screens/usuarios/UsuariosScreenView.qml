pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// "Usuarios": the team's accounts with search, for administrators; any other role sees the locked
// notice only.
Item {
    id: root
    readonly property bool narrow: Responsive.isMobile(root.Window.width > 0 ? root.Window.width : root.width)
    readonly property real side: root.narrow ? 16 : 32

    UsuariosScreen {
        id: screen
    }

    // Locked notice.
    ColumnLayout {
        objectName: "lockedNotice"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: !screen.esAdmin
        spacing: 0

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 72
            Layout.preferredHeight: 72
            radius: 36
            color: AppTheme.alpha(AppTheme.gold, 0.14)
            AppIcon {
                anchors.centerIn: parent
                name: "lock"
                size: 30
                color: AppTheme.gold
            }
        }
        DisplayText {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            text: "SOLO ADMINISTRADORES"
            size: 20
        }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: 6
            horizontalAlignment: Text.AlignHCenter
            text: "Tu rol actual no permite gestionar usuarios"
            color: AppTheme.muted
            font: AppText.text(14)
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
        }
    }

    ColumnLayout {
        objectName: "content"
        anchors.fill: parent
        visible: screen.esAdmin
        spacing: 0

        // Header band.
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: header.implicitHeight + 32
            color: AppTheme.background
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: AppTheme.border
            }
            RowLayout {
                id: header
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: root.side
                anchors.rightMargin: root.side
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    OverlineText {
                        text: "EQUIPO INTERNO"
                        Accessible.role: Accessible.Heading
                        Accessible.name: "Equipo interno"
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "Administradores y docentes del equipo"
                        color: AppTheme.ink
                        font: AppText.text(root.narrow ? 15 : 17, 600)
                        wrapMode: Text.WordWrap
                        textFormat: Text.PlainText
                    }
                }
                AppButton {
                    objectName: "nuevoUsuario"
                    visible: !root.narrow
                    text: "Nuevo usuario"
                    iconName: "add"
                    onClicked: screen.nuevo()
                }
                AppButton {
                    objectName: "nuevoUsuarioCorto"
                    visible: root.narrow
                    Layout.preferredWidth: 44
                    Layout.preferredHeight: 44
                    iconName: "add"
                    onClicked: screen.nuevo()
                }
            }
        }

        VmSearchBar {
            id: search
            objectName: "search"
            Layout.fillWidth: true
            Layout.topMargin: 16
            Layout.leftMargin: root.side
            Layout.rightMargin: root.side
            placeholderText: "Buscar por nombre, correo o rol..."
            text: screen.busqueda
            onSearched: text => screen.busqueda = text
        }

        OverlineText {
            objectName: "contador"
            Layout.topMargin: 14
            Layout.bottomMargin: 10
            Layout.leftMargin: root.side
            visible: !screen.loading
            text: screen.contador
            color: AppTheme.muted
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            AppProgress {
                anchors.centerIn: parent
                visible: screen.loading
            }

            VmEmptyState {
                objectName: "empty"
                anchors.centerIn: parent
                visible: !screen.loading && screen.vacio
                icon: "people"
                message: screen.vacioTitulo
                actionLabel: screen.vacioAccion
                action: () => screen.accionVacio()
            }

            GridView {
                id: grid
                objectName: "grid"
                anchors.fill: parent
                anchors.leftMargin: root.side
                anchors.rightMargin: root.side - 12
                visible: !screen.loading && !screen.vacio
                clip: true
                model: screen.model
                readonly property int columns: screen.columnas(grid.width + 12, !root.narrow)
                cellWidth: Math.floor(grid.width / grid.columns)
                cellHeight: 92 + 12
                bottomMargin: 24
                boundsMovement: Flickable.FollowBoundsBehavior
                onDraggingChanged: {
                    if (!grid.dragging && grid.contentY < grid.originY - 50)
                        screen.recargar();
                }

                delegate: Item {
                    id: cell
                    required property int index
                    required property string nombre
                    required property string email
                    required property string iniciales
                    required property string rolTexto
                    required property string rolIcono
                    required property string resumen
                    required property string nombreMenu
                    width: grid.cellWidth
                    height: grid.cellHeight

                    UsuarioCard {
                        width: cell.width - 12
                        height: 92
                        nombre: cell.nombre
                        email: cell.email
                        iniciales: cell.iniciales
                        rolTexto: cell.rolTexto
                        rolIcono: cell.rolIcono
                        resumen: cell.resumen
                        nombreMenu: cell.nombreMenu
                        onChosen: valor => screen.accion(cell.index, valor)
                    }
                }
            }
        }
    }
}
