pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// A counter panel: the label as an overline, the value large on one line (shrunk to fit the width)
// and an optional caption of at most two lines.
Rectangle {
    id: root
    required property string label
    required property string value
    property string caption
    // What a screen reader says for the panel; its texts are not read one by one.
    property string resumen
    Accessible.role: Accessible.StaticText
    Accessible.name: root.resumen

    radius: 16
    color: AppTheme.surface
    border.width: 1
    border.color: AppTheme.border
    implicitWidth: 160
    implicitHeight: column.implicitHeight + 2 * 16

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        anchors.topMargin: 16
        anchors.bottomMargin: 16
        spacing: 6

        OverlineText {
            Layout.fillWidth: true
            text: root.label.toUpperCase()
            elide: Text.ElideRight
        }
        DisplayText {
            Layout.fillWidth: true
            Layout.preferredHeight: 30 * AppText.displayHeight
            text: root.value
            size: 30
            tracking: 1.2
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            maximumLineCount: 1
            wrapMode: Text.NoWrap
        }
        Text {
            Layout.fillWidth: true
            visible: root.caption !== ""
            text: root.caption
            color: AppTheme.muted
            font: AppText.text(11)
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }
}
