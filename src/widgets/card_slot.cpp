/*
 * Creates one instance of a QML component as its child item, passing the current cell as an
 * initial property. After that it keeps the item, updating its cell or hiding it instead of
 * creating it again. Creation waits until the slot is complete, has a component and has a cell.
 * Changing the component deletes the item so that the new one can build its own.
 */
#include "card_slot.h"

#include <QQmlContext>
#include <QQmlInfo>

namespace {

// The card's property that holds its cell.
constexpr char kCell[] = "cell";

} // namespace

CardSlot::CardSlot(QQuickItem *parent) : QQuickItem(parent) {
    setFlag(ItemIsFocusScope);
}

void CardSlot::setContent(QQmlComponent *content) {
    if (m_content == content)
        return;
    if (m_item) {
        delete m_item;
        emit itemChanged();
    }
    m_content = content;
    emit contentChanged();
    make();
}

void CardSlot::setCell(const QVariant &cell) {
    m_cell = cell;
    emit cellChanged();
    if (!m_item) {
        make();
        return;
    }
    // A card keeps the last cell it had while it is hidden: its bindings never see a missing one.
    if (hasCell())
        m_item->setProperty(kCell, m_cell);
    m_item->setVisible(hasCell());
}

void CardSlot::componentComplete() {
    QQuickItem::componentComplete();
    make();
}

void CardSlot::make() {
    if (m_item || !m_content || !isComponentComplete() || !hasCell())
        return;
    QQmlContext *context = m_content->creationContext();
    // Uses the component's own creation context when it has one, else the slot's context.
    QObject *object = m_content->createWithInitialProperties({{QString::fromLatin1(kCell), m_cell}},
                                                             context ? context : qmlContext(this));
    auto *item = qobject_cast<QQuickItem *>(object);
    // An object that is not a visual item is deleted, and the component's errors are logged.
    if (!item) {
        delete object;
        qmlWarning(this) << m_content->errorString();
        return;
    }
    item->setParent(this);
    // The slot is both the item's owner and its visual parent.
    item->setParentItem(this);
    item->setFocus(true);
    m_item = item;
    emit itemChanged();
}
