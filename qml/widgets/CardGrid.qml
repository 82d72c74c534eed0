pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A grid of cards drawn as a list of rows, so that the rows scrolling out come back with other cards
// instead of being made again (see CardRows). Each card is made from `card`, fills its cell and binds
// what it shows to its required `cell`: the item's roles by name and its `index`. A Tab stop: the
// keyboard goes to the current card (the first when none is); the arrows move it and scroll it into
// view, Enter and Return activate it. Pulled down past its top, it asks to reload.
FocusScope {
    id: root
    property alias model: rows.source
    property alias columns: rows.columns
    property alias currentIndex: rows.current
    readonly property alias count: rows.items
    property Component card
    property real cellHeight: 100
    readonly property real cellWidth: Math.floor(root.width / root.columns)
    // The card with the keyboard's ring.
    readonly property Item currentItem: list.currentItem ? (list.currentItem as CardGridRow).cardAt(root.currentIndex) : null
    property alias contentY: list.contentY
    readonly property alias contentHeight: list.contentHeight
    property alias bottomMargin: list.bottomMargin
    property alias cacheBuffer: list.cacheBuffer
    readonly property alias flickable: list
    property bool reloading: false
    readonly property real pullThreshold: 50
    // Rows are laid out only once there is room for them: a grid not given its size yet (a section
    // never shown) would otherwise make and drop rows of no height on every frame.
    readonly property bool hasRoom: root.width > 0 && root.cellHeight > 0

    signal activated(int index)
    signal pulled()

    function positionViewAtBeginning() {
        list.positionViewAtBeginning();
    }

    activeFocusOnTab: true
    onActiveFocusChanged: {
        if (root.activeFocus && root.currentIndex < 0)
            root.currentIndex = 0;
    }
    Keys.onPressed: event => {
        event.accepted = rows.step(event.key);
    }
    Keys.onReturnPressed: root.activated(root.currentIndex)
    Keys.onEnterPressed: root.activated(root.currentIndex)

    ListView {
        id: list
        anchors.fill: parent
        clip: true
        focus: true
        model: root.hasRoom ? rows : null
        currentIndex: rows.currentRow
        // The view moves its own current row on a reset; the current card's row stays it.
        onCurrentIndexChanged: {
            if (list.currentIndex !== rows.currentRow)
                list.currentIndex = Qt.binding(() => rows.currentRow);
        }
        reuseItems: true
        highlightFollowsCurrentItem: false
        keyNavigationEnabled: false
        boundsMovement: Flickable.FollowBoundsBehavior
        ScrollBar.vertical: ScrollBar {}
        delegate: CardGridRow {
            width: list.width
            height: root.cellHeight
            columns: root.columns
            cellWidth: root.cellWidth
            card: root.card
            current: root.currentIndex
        }
        onDraggingChanged: {
            if (!list.dragging && list.contentY < -root.pullThreshold && !root.reloading)
                root.pulled();
        }
        // A click between the cards takes the keyboard too.
        TapHandler {
            onTapped: root.forceActiveFocus(Qt.MouseFocusReason)
        }
    }

    CardRows {
        id: rows
    }

    Connections {
        target: rows
        // The card the arrow keys move to is scrolled into view.
        function onCurrentChanged() {
            if (rows.currentRow >= 0)
                list.positionViewAtIndex(rows.currentRow, ListView.Contain);
        }
    }

    PullIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        flickable: list
        busy: root.reloading
    }
}
