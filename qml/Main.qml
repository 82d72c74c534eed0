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

    function viewUrl(view: string): url {
        return Qt.resolvedUrl("screens/" + view + ".qml")
    }

    function pushLayer(layer: var) {
        root.layers = root.layers.concat([layer])
    }

    function removeLayer(layer: var) {
        root.layers = root.layers.filter(l => l !== layer)
    }

    // Closes the top-most layer; `result` goes back to the flow that opened it.
    function closeTop(result: var) {
        if (root.layers.length === 0)
            return
        const layer = root.layers[root.layers.length - 1]
        if (layer.kind === "screen" && layer.item && layer.item.canClose !== undefined && !layer.item.canClose())
            return
        // The flow gets `result` before the layer's own close handler could answer for it.
        root.removeLayer(layer)
        Ui.finish(layer.id, result)
        if (layer.kind === "screen")
            stack.pop()
        else
            layer.item.close()
    }

    StackView {
        id: stack
        anchors.fill: parent
        focus: true
    }

    Component.onCompleted: stack.replace(null, root.viewUrl(VelmoraApp.rootView), {}, StackView.Immediate)

    Connections {
        target: VelmoraApp
        function onRootViewChanged() {
            // The root screen is the bottom of the stack; screens opened on top stay.
            const bottom = stack.get(0)
            if (stack.depth <= 1)
                stack.replace(null, root.viewUrl(VelmoraApp.rootView), {}, StackView.Immediate)
            else if (bottom)
                stack.replace(bottom, root.viewUrl(VelmoraApp.rootView), {}, StackView.Immediate)
        }
    }

    Connections {
        target: Ui
        function onPushRequested(requestId: int, view: string, args: var) {
            const item = stack.push(root.viewUrl(view), args)
            root.pushLayer({ kind: "screen", id: requestId, item: item })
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
                                    actionId: int) {
            messageBar.show(text, color, durationMs, actionLabel, actionId)
        }
        function onReplaceRequested(view: string, args: var) {
            for (const layer of root.layers) {
                if (layer.kind !== "screen")
                    layer.item.close()
                Ui.finish(layer.id, undefined)
            }
            root.layers = []
            stack.replace(null, root.viewUrl(view), args, StackView.Immediate)
        }
        function onCloseTopRequested(result: var) {
            root.closeTop(result)
        }
    }

    // Escape closes the top sheet, dialog or screen; on the root screen the key is left alone.
    Shortcut {
        sequence: "Esc"
        context: Qt.ApplicationShortcut
        enabled: root.layers.length > 0
        onActivated: root.closeTop(undefined)
    }

    Component {
        id: sheetComponent
        SheetHost {
            onDismissed: layerOf => {
                const layer = root.layers.find(l => l.item === layerOf)
                if (layer) {
                    root.removeLayer(layer)
                    Ui.finish(layer.id, undefined)
                }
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

    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        z: 1000
    }
}
