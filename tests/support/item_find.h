#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>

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

// The item is there to see: visible (with its ancestors) and not fully transparent.
inline bool shown(const QQuickItem *item) {
    return item && item->isVisible() && item->opacity() > 0;
}

// The topmost item of the window: popups, sheets and overlays hang under it beside the content.
inline QQuickItem *top(QQuickWindow *window) {
    QQuickItem *item = window->contentItem();
    while (item->parentItem())
        item = item->parentItem();
    return item;
}

// The same over the whole window, popups and sheets included.
inline QQuickItem *inWindow(QQuickWindow *window, const QString &name) {
    return byName(top(window), name);
}

// Every item named `name` under `root` (root included), depth first: delegates are in the item tree
// but not QObject children of their view.
inline QList<QQuickItem *> allByName(QQuickItem *root, const QString &name) {
    QList<QQuickItem *> found;
    if (!root)
        return found;
    if (root->objectName() == name)
        found << root;
    for (QQuickItem *child : root->childItems())
        found << allByName(child, name);
    return found;
}

// The visible ones of those.
inline QList<QQuickItem *> allShownByName(QQuickItem *root, const QString &name) {
    QList<QQuickItem *> found;
    for (QQuickItem *item : allByName(root, name))
        if (item->isVisible())
            found << item;
    return found;
}

// The first visible item under `root` that `match` accepts, depth first, or null.
inline QQuickItem *firstShown(QQuickItem *root, const std::function<bool(QQuickItem *)> &match) {
    if (!root)
        return nullptr;
    if (match(root) && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = firstShown(child, match))
            return found;
    return nullptr;
}

// The first visible item named `name` anywhere in the window, or null: hidden copies (a closed
// sheet, a screen under the top one) do not count.
inline QQuickItem *shownInWindow(QQuickWindow *window, const QString &name) {
    return firstShown(top(window), [&name](QQuickItem *item) { return item->objectName() == name; });
}

// The texts ("text" property) of the items under `root` that are drawn: visible and not transparent,
// with all their ancestors; depth first.
inline QStringList shownTexts(QQuickItem *root) {
    QStringList texts;
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        const QString text = item->property("text").toString();
        if (!text.isEmpty())
            texts << text;
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(root);
    return texts;
}

// The newest object of type T anywhere in the window's item tree, popups and loaded sections
// included (what a Loader makes is not a QObject child of the window); null when none.
template <typename T> T *newestInWindow(QQuickWindow *window) {
    T *found = nullptr;
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (auto *t = qobject_cast<T *>(item))
            found = t;
        for (QObject *child : item->children()) {
            if (qobject_cast<QQuickItem *>(child))
                continue;
            if (auto *t = qobject_cast<T *>(child))
                found = t;
            for (T *t : child->findChildren<T *>())
                found = t;
        }
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(top(window));
    return found;
}

// The item's centre in window coordinates.
inline QPoint centre(QQuickItem *item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// A left click on the item's centre once the window has drawn its next frame: an item that just
// appeared or moved has its final place only after the layout pass that precedes a frame.
inline void click(QQuickWindow *window, QQuickItem *item) {
    QSignalSpy frame(window, &QQuickWindow::frameSwapped);
    window->update();
    frame.wait(2000);
    QTest::mouseClick(window, Qt::LeftButton, {}, centre(item));
}

} // namespace ItemFind
