pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The two-way "Claro" / "Oscuro" selector of the colour mode; the owner applies the choice.
Row {
    id: root
    property bool oscuro
    signal elegido(bool oscuro)

    spacing: 0
    Repeater {
        model: [{ label: "Claro", icon: "light_mode", oscuro: false },
                { label: "Oscuro", icon: "dark_mode", oscuro: true }]
        delegate: Rectangle {
            id: segment
            required property var modelData
            readonly property bool selected: root.oscuro === segment.modelData.oscuro
            objectName: "tema_" + segment.modelData.label
            width: segmentRow.implicitWidth + 28
            height: 36
            radius: 10
            color: segment.selected ? AppTheme.alpha(AppTheme.gold, 0.18) : "transparent"
            border.width: 1
            border.color: segment.selected ? AppTheme.gold : AppTheme.border
            Row {
                id: segmentRow
                anchors.centerIn: parent
                spacing: 6
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: segment.modelData.icon
                    size: 17
                    color: segment.selected ? AppTheme.gold : AppTheme.muted
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: segment.modelData.label
                    color: segment.selected ? AppTheme.gold : AppTheme.muted
                    font: AppText.text(13, 600)
                    textFormat: Text.PlainText
                }
            }
            activeFocusOnTab: true
            Accessible.role: Accessible.RadioButton
            Accessible.name: segment.modelData.label
            Accessible.checkable: true
            Accessible.checked: segment.selected
            Accessible.onPressAction: root.elegido(segment.modelData.oscuro)
            Keys.onSpacePressed: root.elegido(segment.modelData.oscuro)
            Keys.onReturnPressed: root.elegido(segment.modelData.oscuro)
            FocusRing {
                shown: segment.activeFocus
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.elegido(segment.modelData.oscuro)
            }
        }
    }
}
