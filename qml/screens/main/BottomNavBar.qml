pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// A bottom bar of five slots (the back office's narrow layout, the portal); labels always shown, the
// lit slot gold. `slots` holds one map per slot with its label and icon.
Rectangle {
    id: root
    required property var slots
    required property int current
    signal chosen(int slot)

    implicitHeight: 64
    color: AppTheme.fieldFill

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: root.slots
            Item {
                id: slot
                objectName: "navSlot" + slot.index
                required property var modelData
                required property int index
                readonly property bool selected: index === root.current
                Layout.fillWidth: true
                Layout.fillHeight: true
                activeFocusOnTab: true
                Accessible.role: Accessible.PageTab
                Accessible.name: slot.modelData.label
                Accessible.checkable: true
                Accessible.checked: slot.selected
                Accessible.onPressAction: root.chosen(slot.index)
                Keys.onSpacePressed: root.chosen(slot.index)
                Keys.onReturnPressed: root.chosen(slot.index)

                FocusRing {
                    shown: slot.activeFocus
                    gap: -2
                    radius: 10
                }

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
                    onClicked: root.chosen(slot.index)
                }
            }
        }
    }
}
