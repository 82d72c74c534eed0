pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// Stands in for a section whose screen is not part of the program yet.
Item {
    id: root
    required property string label

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 72
            Layout.preferredHeight: 72
            radius: 36
            color: AppTheme.alpha(AppTheme.gold, 0.12)
            AppIcon {
                anchors.centerIn: parent
                name: "hourglass_empty"
                size: 30
                color: AppTheme.gold
            }
        }
        DisplayText {
            Layout.alignment: Qt.AlignHCenter
            text: root.label.toUpperCase()
            Accessible.role: Accessible.Heading
            Accessible.name: root.label
            size: 24
            color: AppTheme.muted
        }
    }
}
