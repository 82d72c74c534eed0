pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A search field; while it holds text a cross empties it and reports the empty text.
AppTextField {
    id: root
    // Every change of the text, typed or cleared.
    signal searched(string text)

    leadingIcon: "search"
    onTextEdited: root.searched(root.text)

    AppIcon {
        objectName: "searchClear"
        visible: root.text !== ""
        name: "close"
        size: 20
        color: AppTheme.muted
        Accessible.role: Accessible.Button
        Accessible.name: "Borrar búsqueda"

        MouseArea {
            anchors.fill: parent
            anchors.margins: -6
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                root.clear();
                root.searched("");
            }
        }
    }
}
