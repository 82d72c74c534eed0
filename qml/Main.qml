pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Velmora

// The window: the screen stack, sheets, confirmation dialogs and the message bar that the Ui service asks for.
ApplicationWindow {
    id: root
    // A roomy window that never exceeds the screen.
    width: Math.min(1280, Screen.desktopAvailableWidth)
    height: Math.min(800, Screen.desktopAvailableHeight)
    minimumWidth: 360
    minimumHeight: 560
    visible: true
    title: "Velmora App"
    color: "#0E0E0E"

    // Every open layer above the root screen, newest last: {kind: "screen"|"sheet"|"dialog", id, item}.
    property var layers: []
    // A root chosen by a sign-in while a screen is open on top; it takes the bottom place once the
    // screens on top have closed (or a flow replaces the whole stack itself).
    property string pendingRoot: ""

    function viewUrl(view: string): url {
        return ViewRegistry.url(view)
    }

    function pushLayer(layer: var) {
        root.layers = root.layers.concat([layer])
    }

    function removeLayer(layer: var) {
        root.layers = root.layers.filter(l => l !== layer)
    }

    // Whether a screen or sheet may close now; one holding unsaved work asks and closes itself later.
    function mayClose(layer: var): bool {
        return layer.kind === "dialog" || !layer.item || layer.item.canClose === undefined || layer.item.canClose()
    }

    // Closes the top-most layer; `result` goes back to the flow that opened it.
    function closeTop(result: var) {
        if (root.layers.length === 0)
            return
        const layer = root.layers[root.layers.length - 1]
        if (!root.mayClose(layer))
            return
        // Dismissed (Escape): a screen may still say what it closes with (e.g. that it saved something).
        if (result === undefined && layer.kind === "screen" && layer.item && layer.item.closeResult !== undefined)
            result = layer.item.closeResult
        // The flow gets `result` before the layer's own close handler could answer for it.
        root.removeLayer(layer)
        Ui.finish(layer.id, result)
        if (layer.kind === "screen") {
            stack.pop()
            root.applyPendingRoot()
            // The keyboard goes back to the control that opened the screen, with its focus mark.
            if (layer.opener && stack.currentItem && root.holds(stack.currentItem, layer.opener))
                layer.opener.forceActiveFocus(Qt.ShortcutFocusReason)
        } else {
            layer.item.close()
        }
    }

    function holds(parent: Item, item: Item): bool {
        for (let i = item; i; i = i.parent) {
            if (i === parent)
                return true
        }
        return false
    }

    // Closes `layer` as a dismissal when it is still the top one.
    function closeLayer(layer: var) {
        if (root.layers.length > 0 && root.layers[root.layers.length - 1] === layer)
            root.closeTop(undefined)
    }

    function applyPendingRoot() {
        if (root.pendingRoot === "" || root.layers.some(l => l.kind === "screen"))
            return
        const view = root.pendingRoot
        root.pendingRoot = ""
        root.closeAll()
        stack.replace(null, root.viewUrl(view), {}, StackView.Immediate)
    }

    // Closes every layer; each waiting flow resumes without an answer (a confirmation as "no").
    function closeAll() {
        const open = root.layers
        root.layers = []
        for (let i = open.length - 1; i >= 0; --i) {
            const layer = open[i]
            Ui.finish(layer.id, undefined)
            if (layer.kind !== "screen" && layer.item)
                layer.item.close()
        }
    }

    // A screen holding unsaved work is asked before the window closes; it closes itself once the
    // user agreed, and the window may then be closed again.
    onClosing: close => {
        for (let i = root.layers.length - 1; i >= 0; --i) {
            if (!root.mayClose(root.layers[i])) {
                close.accepted = false
                return
            }
        }
        // The root screen too (the portal holds the profile editor in one of its sections).
        const base = stack.get(0, StackView.DontLoad)
        if (base && base.canClose !== undefined && !base.canClose())
            close.accepted = false
    }

    // A window that goes away leaves no flow waiting; its layers go with it.
    Component.onDestruction: {
        for (const layer of root.layers)
            Ui.finish(layer.id, undefined)
    }

    StackView {
        id: stack
        anchors.fill: parent
        focus: true
    }

    Component.onCompleted: stack.replace(null, root.viewUrl(VelmoraApp.rootView), {}, StackView.Immediate)

    // A new root means the session changed. Signed out or forgotten: whatever was open on top belonged
    // to the session that is gone, so it closes with it and its flows get no answer. Signed in: a
    // screen still open on top (the activation's welcome page) finishes first.
    Connections {
        target: VelmoraApp
        function onRootViewChanged() {
            root.pendingRoot = ""
            if (VelmoraApp.signedIn && root.layers.some(l => l.kind === "screen")) {
                root.pendingRoot = VelmoraApp.rootView
                return
            }
            root.closeAll()
            stack.replace(null, root.viewUrl(VelmoraApp.rootView), {}, StackView.Immediate)
        }
    }

    Connections {
        target: Ui
        function onPushRequested(requestId: int, view: string, args: var) {
            const opener = root.activeFocusItem
            const item = stack.push(root.viewUrl(view), args)
            root.pushLayer({ kind: "screen", id: requestId, item: item, opener: opener })
        }
        function onSheetRequested(requestId: int, view: string, args: var, kind: int) {
            const sheet = sheetComponent.createObject(root.contentItem, {
                requestId: requestId, view: root.viewUrl(view), args: args,
                side: kind === Ui.SidePanel && root.width >= 900 }) as SheetHost
            root.pushLayer({ kind: "sheet", id: requestId, item: sheet })
            sheet.open()
        }
        function onConfirmRequested(requestId: int, title: string, text: string, cancelLabel: string,
                                    actionLabel: string, danger: bool) {
            const dialog = confirmComponent.createObject(root.contentItem, {
                requestId: requestId, heading: title, body: text, cancelLabel: cancelLabel,
                actionLabel: actionLabel, danger: danger }) as ConfirmDialog
            root.pushLayer({ kind: "dialog", id: requestId, item: dialog })
            dialog.open()
        }
        function onMessageRequested(text: string, color: string, durationMs: int, actionLabel: string,
                                    actionId: int, iconName: string) {
            messageBar.show(text, color, durationMs, actionLabel, actionId, iconName)
        }
        function onPickImageRequested(requestId: int) {
            imagePicker.requestId = requestId
            imagePicker.open()
        }
        function onReplaceRequested(view: string, args: var) {
            root.pendingRoot = ""
            root.closeAll()
            stack.replace(null, root.viewUrl(view), args, StackView.Immediate)
        }
        function onCloseTopRequested(result: var) {
            root.closeTop(result)
        }
    }

    // Escape closes the top sheet, dialog or screen; on the root screen the key is left alone. A held
    // key closes one layer only: its repeats do not count.
    Shortcut {
        sequence: "Esc"
        context: Qt.ApplicationShortcut
        autoRepeat: false
        enabled: root.layers.length > 0
        onActivated: root.closeTop(undefined)
    }

    Component {
        id: sheetComponent
        SheetHost {
            onDismissed: layerOf => {
                const layer = root.layers.find(l => l.item === layerOf)
                if (!layer)
                    return
                // Pressed outside a sheet whose view asks before closing: it comes back at once and is
                // closed the way Escape closes it, so nothing typed is lost without a question.
                if (layerOf.guarded) {
                    layerOf.reopen()
                    Qt.callLater(root.closeLayer, layer)
                    return
                }
                root.removeLayer(layer)
                Ui.finish(layer.id, undefined)
            }
        }
    }

    Component {
        id: confirmComponent
        ConfirmDialog {
            onAnswered: (dialog, accepted) => {
                const layer = root.layers.find(l => l.item === dialog)
                if (layer) {
                    root.removeLayer(layer)
                    Ui.finish(layer.id, accepted)
                }
            }
        }
    }

    // One picker for the window, opened for each request (the dialog is made once, with the window).
    ImagePicker {
        id: imagePicker
    }

    // The screen on top; a shell with a bottom bar says how much of the window it covers.
    readonly property var pantalla: stack.currentItem

    MessageBar {
        id: messageBar
        objectName: "messageBar"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24 + (root.pantalla && root.pantalla.bottomInset ? root.pantalla.bottomInset : 0)
        z: 1000
    }
}
