pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Velmora

// The portal of a student or model: the title of the section shown, the five sections kept alive
// one over the other, and the bottom bar. Unsaved profile edits wait in their section; closing the
// window or signing out asks first.
Rectangle {
    id: root
    readonly property alias shell: shell
    // What the bottom bar covers: message bars float above it.
    readonly property real bottomInset: bottomBar.height

    color: AppTheme.background

    PortalShell {
        id: shell
        perfil: perfil.screen
    }

    // The window asks before it closes: unsaved profile edits ask first, and the window closes
    // once the person chose to discard them.
    function canClose(): bool {
        return perfil.screen.puedeCerrar()
    }

    Connections {
        target: perfil.screen
        function onSalidaAceptada() {
            if (root.Window.window)
                root.Window.window.close()
        }
    }

    AppTopBar {
        id: topBar
        z: 1
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: shell.titulo
        centerTitle: true
    }

    StackLayout {
        id: secciones
        objectName: "secciones"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: topBar.bottom
        anchors.bottom: bottomBar.top
        currentIndex: shell.seccion

        // 0 Inicio: the student's home, the model's book or the welcome.
        Item {
            AppProgress {
                anchors.centerIn: parent
                visible: shell.loading
            }
            PortalInicioEstudiante {
                objectName: "inicioEstudiante"
                anchors.fill: parent
                visible: !shell.loading && shell.inicio === "estudiante"
                shell: shell
            }
            GaleriaBrutalista {
                objectName: "inicioModelo"
                anchors.fill: parent
                visible: !shell.loading && shell.inicio === "modelo"
                titulo: "MI BOOK"
                overline: shell.nombres
                subtitulo: "Tu portafolio Velmora"
                fotos: shell.fotosBook
                conteo: shell.conteoBook
                recargando: shell.recargando
                onRecargar: shell.recargar()
                onAbrir: url => shell.verFotoPortal(url)
            }
            PortalBienvenida {
                objectName: "inicioBienvenida"
                anchors.fill: parent
                visible: !shell.loading && shell.inicio === "bienvenida"
                shell: shell
            }
        }

        // 1 Polaroids
        GaleriaBrutalista {
            objectName: "galeriaPolaroids"
            titulo: "POLAROIDS"
            fotos: shell.fotosPolaroid
            conteo: shell.conteoPolaroid
            loading: shell.loading
            recargando: shell.recargando
            onRecargar: shell.recargar()
            onAbrir: url => shell.verFotoPortal(url)
        }

        // 2 Castings: not open to the portal yet.
        Item {
            PortalAviso {
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                icono: "camera"
                overline: "PRÓXIMAMENTE"
                titulo: "CASTINGS"
                texto: "Aquí podrás ver y aplicar a los castings de Velmora."
            }
        }

        // 3 Perfil: the profile editor once the record is there.
        Item {
            AppProgress {
                anchors.centerIn: parent
                visible: shell.loading
            }
            PortalPerfilSeccion {
                id: perfil
                objectName: "perfil"
                anchors.fill: parent
                visible: !shell.loading
                shell: shell
            }
        }

        // 4 Más: preferences, account and session.
        PortalMasSeccion {
            objectName: "mas"
            shell: shell
        }
    }

    BottomNavBar {
        id: bottomBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        slots: shell.secciones
        current: shell.seccion
        onChosen: slot => shell.elegir(slot)
    }
}
