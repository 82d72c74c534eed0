pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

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

    Overlay.modal: Rectangle {
        color: AppTheme.alpha("black", 0.54)
    }

    background: Rectangle {
        color: AppTheme.surface
        radius: 20
    }

    contentItem: ColumnLayout {
        spacing: 14
        Text {
            Layout.fillWidth: true
            text: dialog.heading
            textFormat: Text.PlainText
            color: AppTheme.ink
            font: AppText.text(17, 700)
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            text: dialog.body
            textFormat: Text.PlainText
            color: AppTheme.muted
            font: AppText.text(14)
            lineHeightMode: Text.FixedHeight
            lineHeight: 14 * 1.45
            wrapMode: Text.Wrap
            visible: text.length > 0
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 10
            AppButton {
                kind: "text"
                text: dialog.cancelLabel
                onClicked: dialog.answer(false)
            }
            AppButton {
                text: dialog.actionLabel
                focus: true
                tone: dialog.danger ? AppTheme.danger : AppTheme.ink
                labelColor: dialog.danger ? "white" : AppTheme.onPrimary
                onClicked: dialog.answer(true)
                Keys.onReturnPressed: dialog.answer(true)
            }
        }
    }
}
