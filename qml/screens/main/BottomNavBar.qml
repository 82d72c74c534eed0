pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The five-slot bar of the narrow layout; labels always shown, the lit slot gold.
Rectangle {
    id: root
    required property MainScreen shell

    implicitHeight: 64
    color: AppTheme.fieldFill

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: root.shell.narrowSlots
            Item {
                id: slot
                required property var modelData
                required property int index
                readonly property bool selected: index === root.shell.narrowSlot
                Layout.fillWidth: true
                Layout.fillHeight: true

                Rectangle {
                    id: pill
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 8
                    width: 56
                    height: 28
                    radius: 14
                    color: slot.selected ? AppTheme.alpha(AppTheme.gold, 0.14) : "transparent"

                    AppIcon {
                        anchors.centerIn: parent
                        name: slot.modelData.icon
                        color: slot.selected ? AppTheme.gold : AppTheme.muted
                    }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: pill.bottom
                    anchors.topMargin: 4
                    text: slot.modelData.label
                    color: slot.selected ? AppTheme.ink : AppTheme.muted
                    font: AppText.text(10.5, slot.selected ? 700 : 400, 0.3)
                    textFormat: Text.PlainText
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.shell.chooseSlot(slot.index)
                }
            }
        }
    }
}
