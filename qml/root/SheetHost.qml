pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A sheet sliding up from the bottom, or a side panel on wide windows, hosting one view.
Popup {
    id: sheet

    required property int requestId
    required property url view
    required property var args
    property bool side: false

    signal dismissed(var layerOf)

    // The view asks before it is closed (it has canClose(), as screens do).
    readonly property bool guarded: !!sheet.contenido && sheet.contenido.canClose !== undefined
    property bool slide: true

    function canClose(): bool {
        return !sheet.guarded || sheet.contenido.canClose()
    }

    // Shown again where it was, without sliding in: the window keeps a guarded sheet that a press
    // outside closed until its view agrees.
    function reopen() {
        sheet.slide = false
        sheet.open()
        sheet.slide = true
    }

    parent: Overlay.overlay
    modal: true
    dim: true
    // The sheet takes the keyboard from the screen under it, so its fields and keys work at once.
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnPressOutside
    // A view that says it is a dialog is shown centred at its own width instead of from the bottom.
    readonly property var contenido: loader.item
    readonly property bool centred: !sheet.side && !!sheet.contenido && sheet.contenido.dialog === true
    width: sheet.centred ? Math.min(sheet.contenido.implicitWidth, parent.width - 32)
                         : sheet.side ? Math.min(440, parent.width) : Math.min(640, parent.width)
    height: sheet.side ? parent.height : Math.min(implicitHeight, parent.height * 0.9)
    x: sheet.side ? parent.width - width : (parent.width - width) / 2
    y: sheet.side ? 0 : sheet.centred ? (parent.height - height) / 2 : parent.height - height

    // The keyboard starts on the sheet's first control, or on its title when it has none, not on the
    // holder around the view; a view that gave the keyboard to one of its own controls keeps it.
    onOpened: sheet.focusFirst()

    function focusFirst() {
        const current = loader.Window.activeFocusItem
        if (current && current.activeFocusOnTab && sheet.holds(current))
            return
        const first = loader.nextItemInFocusChain(true)
        if (first && first !== loader && sheet.holds(first)) {
            first.forceActiveFocus(Qt.TabFocusReason)
            return
        }
        const title = sheet.heading(loader.item)
        if (title)
            title.forceActiveFocus(Qt.OtherFocusReason)
    }

    function holds(item: Item): bool {
        for (let i = item; i; i = i.parent) {
            if (i === loader)
                return true
        }
        return false
    }

    function heading(item: Item): Item {
        if (!item || !item.visible)
            return null
        if (item.Accessible.role === Accessible.Heading)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = sheet.heading(item.children[i])
            if (found)
                return found
        }
        return null
    }

    // Closed by a press outside: the flow gets no answer (unless the window opened it again).
    onClosed: {
        sheet.dismissed(sheet)
        if (!sheet.visible)
            sheet.destroy()
    }

    Overlay.modal: Rectangle {
        color: AppTheme.alpha("black", 0.54)
    }

    background: Rectangle {
        color: AppTheme.surface
        radius: sheet.side ? 0 : 24
        Rectangle {
            visible: !sheet.side && !sheet.centred
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    enter: Transition {
        enabled: sheet.slide
        NumberAnimation {
            property: sheet.centred ? "opacity" : sheet.side ? "x" : "y"
            from: sheet.centred ? 0 : sheet.side ? sheet.parent.width : sheet.parent.height
            duration: 220
            easing.type: Easing.OutCubic
        }
    }

    Loader {
        id: loader
        width: sheet.availableWidth
        height: sheet.side ? sheet.availableHeight : implicitHeight
        focus: true
        Component.onCompleted: loader.setSource(sheet.view, sheet.args)
    }
}
