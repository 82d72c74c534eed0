pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// A centred notice of a portal section: a gold-ringed icon, an overline, a title and a text.
ColumnLayout {
    id: root
    required property string icono
    property string overline
    required property string titulo
    property string texto

    spacing: 0

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 88
        Layout.preferredHeight: 88
        radius: 44
        color: AppTheme.alpha(AppTheme.gold, 0.10)
        border.width: 2
        border.color: AppTheme.gold
        AppIcon {
            anchors.centerIn: parent
            name: root.icono
            size: 38
            color: AppTheme.gold
        }
    }
    OverlineText {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 20
        visible: root.overline !== ""
        text: root.overline
        size: 11
    }
    DisplayText {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 4
        text: root.titulo
        size: 44
    }
    Text {
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: 360
        Layout.topMargin: 8
        visible: root.texto !== ""
        horizontalAlignment: Text.AlignHCenter
        text: root.texto
        color: AppTheme.muted
        font: AppText.text(14)
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
    }
}
