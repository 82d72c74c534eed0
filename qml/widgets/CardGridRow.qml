pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A row of a CardGrid: one slot per column, each handing its card the cell of its column. The slot
// of the grid's current item has the row's focus.
FocusScope {
    id: row
    required property int index
    required property var cells
    property int columns: 1
    property real cellWidth: 0
    property Component card
    // The grid's current item.
    property int current: -1

    // The card showing the item at `item`, if it is in this row.
    function cardAt(item: int): Item {
        const slot = slots.itemAt(item - row.index * row.columns) as CardSlot;
        return slot ? slot.item : null;
    }

    Repeater {
        id: slots
        model: row.columns
        CardSlot {
            id: slot
            required property int index
            x: slot.index * row.cellWidth
            width: row.cellWidth
            height: row.height
            content: row.card
            cell: row.cells[slot.index] ?? null
            focus: row.index * row.columns + slot.index === row.current
        }
    }
}
