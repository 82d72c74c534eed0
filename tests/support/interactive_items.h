#pragma once

#include <QQuickItem>

// What the accessibility and keyboard tests count as something a person acts on.
namespace InteractiveItems {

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

} // namespace InteractiveItems
