import QtQuick
import QtQuick.Layouts

// Two fields side by side when the form is at least 520 wide, one under the other otherwise.
GridLayout {
    property bool ancho: true
    columns: ancho ? 2 : 1
    columnSpacing: 12
    rowSpacing: 14
}
