pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// A message with its icon in a tinted box, shown only while its text is set; it opens and closes by
// animating its height. The last text stays while the box closes.
Item {
    id: root
    property string text
    property string iconName
    property color tone: AppTheme.danger
    property color textColor: root.tone
    property int duration: 220
    property string shownText: root.text

    onTextChanged: if (root.text !== "") root.shownText = root.text

    implicitHeight: root.text !== "" ? box.implicitHeight : 0
    visible: root.implicitHeight > 0
    clip: true
    Behavior on implicitHeight {
        NumberAnimation { duration: root.duration; easing.type: Easing.OutCubic }
    }

    Rectangle {
        id: box
        width: root.width
        implicitHeight: row.implicitHeight + 22
        radius: 12
        color: AppTheme.alpha(root.tone, 0.10)
        border.width: 1
        border.color: AppTheme.alpha(root.tone, 0.35)

        RowLayout {
            id: row
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 10

            AppIcon {
                Layout.alignment: Qt.AlignTop
                name: root.iconName
                size: 18
                color: root.tone
            }
            Text {
                Layout.fillWidth: true
                text: root.shownText
                color: root.textColor
                font: AppText.text(13, 500)
                lineHeight: 1.3
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
    }
}
