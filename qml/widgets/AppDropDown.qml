pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A drop-down in the look of the text fields: `model` is a list of texts, or of maps with `textRole`
// naming the shown key. Chosen entries are reported by index through `activated`.
ComboBox {
    id: root
    property string label
    // With maps as entries: the key whose true value puts a small green check after the entry.
    property string checkRole

    implicitHeight: 50
    font: AppText.text(14)
    leftPadding: 14
    rightPadding: 40

    Accessible.role: Accessible.ComboBox
    Accessible.name: root.label !== "" ? root.label : root.displayText

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    contentItem: Text {
        leftPadding: 0
        verticalAlignment: Text.AlignVCenter
        text: root.currentIndex >= 0 ? root.displayText : root.label
        font: root.font
        color: root.currentIndex >= 0 ? AppTheme.ink : AppTheme.muted
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }

    indicator: AppIcon {
        x: root.width - width - 12
        y: (root.height - height) / 2
        name: "expand_more"
        size: 22
        color: AppTheme.muted
    }

    background: Rectangle {
        implicitWidth: 200
        radius: 12
        color: AppTheme.fieldFill
        border.width: root.activeFocus || root.popup.visible ? 1.4 : 1
        border.color: root.activeFocus || root.popup.visible ? AppTheme.gold : AppTheme.border
    }

    delegate: ItemDelegate {
        id: entry
        required property int index
        required property var modelData
        width: root.width
        implicitHeight: 44
        highlighted: root.highlightedIndex === entry.index
        contentItem: Row {
            spacing: 6
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.textRole !== "" ? entry.modelData[root.textRole] : String(entry.modelData)
                font: AppText.text(14, root.currentIndex === entry.index ? 600 : 400)
                color: root.currentIndex === entry.index ? AppTheme.gold : AppTheme.ink
                textFormat: Text.PlainText
            }
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.checkRole !== "" && entry.modelData[root.checkRole] === true
                name: "check_circle"
                size: 16
                color: AppTheme.green
            }
        }
        background: Rectangle {
            color: entry.highlighted ? AppTheme.alpha(AppTheme.gold, 0.12) : "transparent"
        }
    }

    popup: Popup {
        y: root.height + 4
        width: root.width
        implicitHeight: Math.min(root.count * 44, 300) + 8
        padding: 4
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
        }
        background: Rectangle {
            radius: 12
            color: AppTheme.surface
            border.width: 1
            border.color: AppTheme.border
        }
    }
}
