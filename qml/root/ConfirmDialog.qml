pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A confirmation with a cancel and an action button; the action may be in the danger tone.
Dialog {
    id: dialog

    required property int requestId
    required property string heading
    required property string body
    required property string cancelLabel
    required property string actionLabel
    property bool danger: false
    property bool answeredOnce: false

    signal answered(var dialog, bool accepted)

    function answer(accepted: bool) {
        if (dialog.answeredOnce)
            return
        dialog.answeredOnce = true
        dialog.answered(dialog, accepted)
        dialog.close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(420, parent.width - 48)
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 24
    onClosed: {
        dialog.answer(false)
        dialog.destroy()
    }

    background: Rectangle {
        color: "#1A1A1A"
        radius: 18
        border.color: "#2C2C2C"
    }

    contentItem: ColumnLayout {
        spacing: 14
        Label {
            Layout.fillWidth: true
            text: dialog.heading
            textFormat: Text.PlainText
            color: "#F2EEE8"
            font.pixelSize: 20
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            text: dialog.body
            textFormat: Text.PlainText
            color: "#B5B0A8"
            font.pixelSize: 14
            wrapMode: Text.Wrap
            visible: text.length > 0
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 10
            Button {
                text: dialog.cancelLabel
                flat: true
                onClicked: dialog.answer(false)
            }
            Button {
                text: dialog.actionLabel
                focus: true
                onClicked: dialog.answer(true)
                Keys.onReturnPressed: dialog.answer(true)
                contentItem: Label {
                    text: dialog.actionLabel
                    color: dialog.danger ? "#FFFFFF" : "#111111"
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                }
                background: Rectangle {
                    implicitWidth: 110
                    implicitHeight: 40
                    radius: 12
                    color: dialog.danger ? "#EF4444" : "#C9A06E"
                }
            }
        }
    }
}
