pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The error line and the two buttons at the foot of a settings sheet.
ColumnLayout {
    id: root
    property string error
    property string action
    property bool saving: false
    property color tone: AppTheme.gold
    signal save()
    signal cancel()
    spacing: 10

    Text {
        objectName: "sheetError"
        Layout.fillWidth: true
        visible: root.error !== ""
        text: root.error
        color: AppTheme.danger
        font: AppText.text(13, 500)
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
    }
    AppButton {
        Layout.fillWidth: true
        Layout.topMargin: 6
        tone: root.tone
        text: root.action
        busy: root.saving
        onClicked: root.save()
    }
    AppButton {
        Layout.fillWidth: true
        Layout.preferredHeight: 46
        kind: "outlined"
        text: "Cancelar"
        enabled: !root.saving
        onClicked: root.cancel()
    }
}
