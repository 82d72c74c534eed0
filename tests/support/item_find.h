#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QString>
#include <QTest>

// Items of a loaded view by their objectName.
namespace ItemFind {

// The first item named `name` in the tree under `root` (root included), or null.
inline QQuickItem *byName(QQuickItem *root, const QString &name) {
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = byName(child, name))
            return found;
    return nullptr;
}

// The same over the whole window, popups and sheets included.
inline QQuickItem *inWindow(QQuickWindow *window, const QString &name) {
    QQuickItem *top = window->contentItem();
    while (top->parentItem())
        top = top->parentItem();
    return byName(top, name);
}

// A left click on the item's centre once the window has drawn its next frame: an item that just
// appeared or moved has its final place only after the layout pass that precedes a frame.
inline void click(QQuickWindow *window, QQuickItem *item) {
    QSignalSpy frame(window, &QQuickWindow::frameSwapped);
    window->update();
    frame.wait(2000);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

} // namespace ItemFind
