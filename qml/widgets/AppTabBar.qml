pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// Tabs without a divider line; fill with AppTabButton.
TabBar {
    background: Item {}
}
