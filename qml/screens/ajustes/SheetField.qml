pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// A labelled field of the settings sheets, with an optional helper line and an eye button for
// hidden passwords.
ColumnLayout {
    id: root
    property string label
    property string helper
    property alias text: field.text
    property alias field: field
    property bool secret: false
    property bool hidden: true
    // The visibility toggle; a field whose text follows another field's toggle goes without.
    property bool eye: root.secret
    property int hints: Qt.ImhNone
    signal edited(string text)
    signal eyeClicked()
    signal accepted()

    spacing: 4

    Text {
        text: root.label
        color: AppTheme.muted
        font: AppText.text(12, 500)
        textFormat: Text.PlainText
    }
    AppTextField {
        id: field
        Layout.fillWidth: true
        Accessible.name: root.label
        echoMode: root.secret && root.hidden ? TextInput.Password : TextInput.Normal
        inputMethodHints: root.secret ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhHiddenText
                                      : root.hints
        onTextEdited: root.edited(field.text)
        onAccepted: root.accepted()

        AppIconButton {
            visible: root.eye
            iconName: root.hidden ? "visibility" : "visibility_off"
            iconSize: 20
            implicitWidth: 36
            implicitHeight: 36
            color: AppTheme.muted
            focusPolicy: Qt.NoFocus
            toolTip: root.hidden ? "Mostrar" : "Ocultar"
            onClicked: root.eyeClicked()
        }
    }
    Text {
        Layout.fillWidth: true
        visible: root.helper !== ""
        text: root.helper
        color: AppTheme.muted
        font: AppText.text(11.5)
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
    }
}
