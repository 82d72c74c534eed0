pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A drop-down in the look of the text fields over entries {value, label}; "—" while nothing is chosen.
ComboBox {
    id: root
    required property var opciones
    required property var valor
    signal elegido(var valor)

    model: root.opciones
    textRole: "label"
    valueRole: "value"
    currentIndex: root.indexOfValue(root.valor)
    displayText: root.currentIndex < 0 ? "—" : root.currentText
    onActivated: index => root.elegido(root.valueAt(index))
    font: AppText.text(14)
    leftPadding: 14
    rightPadding: 40
    topPadding: 14
    bottomPadding: 14
    hoverEnabled: true

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    contentItem: Text {
        text: root.displayText
        font: root.font
        color: root.currentIndex < 0 ? AppTheme.muted : AppTheme.ink
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }
    indicator: AppIcon {
        x: root.width - width - 12
        y: (root.height - height) / 2
        name: "expand_more"
        size: 20
        color: AppTheme.muted
    }
    background: Rectangle {
        implicitWidth: 140
        radius: 12
        color: AppTheme.fieldFill
        border.width: root.activeFocus || root.popup.visible ? 1.4 : 1
        border.color: root.activeFocus || root.popup.visible ? AppTheme.gold : AppTheme.border
    }
    delegate: ItemDelegate {
        id: entrada
        required property var modelData
        required property int index
        width: ListView.view ? ListView.view.width : implicitWidth
        highlighted: root.highlightedIndex === entrada.index
        contentItem: Text {
            text: entrada.modelData.label
            font: AppText.text(14, root.currentIndex === entrada.index ? 600 : 400)
            color: root.currentIndex === entrada.index ? AppTheme.gold : AppTheme.ink
            textFormat: Text.PlainText
        }
        background: Rectangle {
            color: AppTheme.alpha(AppTheme.ink, entrada.highlighted ? 0.07 : 0)
        }
    }
    popup: Popup {
        y: root.height + 4
        width: root.width
        implicitHeight: Math.min(contentHeight + topPadding + bottomPadding, 320)
        padding: 6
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
