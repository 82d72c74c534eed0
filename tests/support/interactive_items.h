#pragma once

#include <QAccessible>
#include <QList>
#include <QQuickItem>
#include <QString>

#include <functional>

// What the accessibility and keyboard tests count as something a person acts on.
namespace InteractiveItems {

// Drawn on screen: the item and all its ancestors visible and not transparent, and the item not empty.
inline bool onScreen(const QQuickItem *item) {
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() <= 0.01)
            return false;
    return item->width() > 0 && item->height() > 0;
}

// The name a screen reader gives the item, trimmed; empty when it has none or there is no item.
inline QString accessibleName(QQuickItem *item) {
    QAccessibleInterface *iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

// The item is `root` or lies in its tree.
inline bool within(const QQuickItem *item, const QQuickItem *root) {
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (i == root)
            return true;
    return false;
}

// The item is part of a control (its label, its background): the control speaks for it.
inline bool insideControl(const QQuickItem *item) {
    for (const QQuickItem *i = item->parentItem(); i; i = i->parentItem())
        if (i->inherits("QQuickAbstractButton") || i->inherits("QQuickComboBox") ||
            i->inherits("QQuickSpinBox") || i->inherits("QQuickSlider") || i->inherits("QQuickRangeSlider"))
            return true;
    return false;
}

// A control, an editable field, or a pressable area showing the hand; with `tabStops`, also whatever
// Tab stops at.
inline bool interactive(const QQuickItem *item, bool tabStops = false) {
    if (!item->isEnabled() || insideControl(item))
        return false;
    if (item->inherits("QQuickAbstractButton") || item->inherits("QQuickComboBox") ||
        item->inherits("QQuickSpinBox") || item->inherits("QQuickSlider") ||
        item->inherits("QQuickRangeSlider"))
        return true;
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
        return !item->property("readOnly").toBool();
    if (item->inherits("QQuickMouseArea"))
        return item->property("cursorShape").toInt() == Qt::PointingHandCursor;
    return tabStops && item->activeFocusOnTab();
}

// Everything under `root` (root included) that Tab stops at: on screen, enabled and taking the keyboard
// on Tab; in the order of the item tree.
inline QList<QQuickItem *> tabStops(QQuickItem *root) {
    QList<QQuickItem *> stops;
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible() || item->opacity() <= 0.01)
            return;
        if (item->activeFocusOnTab() && item->isEnabled() && onScreen(item))
            stops << item;
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(root);
    return stops;
}

} // namespace InteractiveItems
