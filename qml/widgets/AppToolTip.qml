pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A tool tip in the colours of the mode (the toolkit's own one keeps its light default). It covers
// its owner and makes its popup the first time it is shown: a grid of cards would otherwise carry
// one popup per button and badge.
Item {
    id: root
    property string text
    property ToolTip tip: null

    anchors.fill: parent
    visible: false
    onVisibleChanged: {
        if (root.visible && !root.tip)
            root.tip = tipComponent.createObject(root);
    }

    Component {
        id: tipComponent
        ToolTip {
            id: tip
            visible: root.visible
            delay: 500
            padding: 8
            text: root.text

            contentItem: Text {
                text: tip.text
                color: AppTheme.ink
                font: AppText.text(12, 500)
                textFormat: Text.PlainText
            }
            background: Rectangle {
                radius: 8
                color: AppTheme.surface
                border.width: 1
                border.color: AppTheme.border
            }
        }
    }
}
