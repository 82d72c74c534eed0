pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// "¿Eres tú?": the person the document found, with a gold-ringed initial, the name, one pill per
// role and the e-mail address as the server showed it.
Rectangle {
    id: root
    required property PrimerIngresoScreen screen
    readonly property ThemePalette look: AppTheme.dark

    implicitHeight: column.implicitHeight + 2 * 24
    radius: 16
    color: root.look.surface
    border.width: 1
    border.color: root.look.border

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        spacing: 12

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 72
            Layout.preferredHeight: 72
            radius: 36
            color: AppTheme.alpha(AppTheme.gold, 0.12)
            border.width: 2
            border.color: AppTheme.gold
            DisplayText {
                anchors.centerIn: parent
                text: root.screen.inicial
                size: 34
                color: AppTheme.gold
            }
        }
        DisplayText {
            objectName: "nombreTarjeta"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.screen.nombreMayusculas
            size: 26
            color: root.look.ink
            wrapMode: Text.WordWrap
        }
        Flow {
            Layout.fillWidth: true
            visible: root.screen.roles.length > 0
            spacing: 6
            // Centred rows: the Flow is as wide as its pills on one line, else the whole width.
            Layout.maximumWidth: implicitPills.implicitWidth
            Layout.alignment: Qt.AlignHCenter
            Repeater {
                model: root.screen.roles
                VmBadge {
                    required property string modelData
                    text: modelData.toUpperCase()
                    fill: AppTheme.alpha(AppTheme.gold, 0.14)
                    textColor: AppTheme.lightGold
                }
            }
        }
        Row {
            id: implicitPills
            visible: false
            spacing: 6
            Repeater {
                model: root.screen.roles
                VmBadge {
                    required property string modelData
                    text: modelData.toUpperCase()
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: column.width
            visible: root.screen.correoTarjeta !== ""
            spacing: 8
            AppIcon {
                name: "mail_outline"
                size: 16
                color: root.look.muted
            }
            Text {
                objectName: "correoTarjeta"
                Layout.maximumWidth: column.width - 30
                text: root.screen.correoTarjeta
                color: root.look.muted
                font: AppText.text(13)
                elide: Text.ElideMiddle
                textFormat: Text.PlainText
            }
        }
    }
}
