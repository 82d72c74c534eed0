pragma ComponentBehavior: Bound
import QtCore
import QtQuick
import QtQuick.Dialogs
import Velmora

// The platform's file dialog for one picture; answers the Ui request with the chosen file, or with ""
// when the dialog is cancelled.
FileDialog {
    id: root
    property int requestId: 0

    title: "Elegir imagen"
    fileMode: FileDialog.OpenFile
    currentFolder: StandardPaths.standardLocations(StandardPaths.PicturesLocation)[0]
    nameFilters: ["Imágenes (*.jpg *.jpeg *.png *.webp *.bmp *.gif *.tif *.tiff)", "Todos los archivos (*)"]

    onAccepted: {
        Ui.finish(root.requestId, root.selectedFile)
    }
    onRejected: {
        Ui.finish(root.requestId, "")
    }
}
