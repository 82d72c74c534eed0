pragma ComponentBehavior: Bound
import QtQuick
import Velmora

Rectangle {
    implicitWidth: 100
    implicitHeight: 1
    color: AppTheme.divider
}
