#include "recycled_cell.h"

#include <QHash>
#include <QQmlContext>
#include <QQmlInfo>
#include <vector>

namespace {

// The idle items of one content component, its children: they go when the component goes.
class Pool : public QObject {
public:
    std::vector<QQuickItem *> idle;
    int made = 0;
};

QHash<const QQmlComponent *, Pool *> &pools() {
    static QHash<const QQmlComponent *, Pool *> all;
    return all;
}

Pool *poolOf(const QQmlComponent *content) {
    return content ? pools().value(content) : nullptr;
}

Pool *makePoolOf(QQmlComponent *content) {
    if (Pool *pool = poolOf(content))
        return pool;
    auto *pool = new Pool;
    pools().insert(content, pool);
    QObject::connect(content, &QObject::destroyed, [content] { delete pools().take(content); });
    return pool;
}

// The property of the content that holds its cell.
constexpr char kCell[] = "cell";

} // namespace

RecycledCell::RecycledCell(QQuickItem *parent) : QQuickItem(parent) {
    setFlag(ItemIsFocusScope);
}

RecycledCell::~RecycledCell() {
    giveBack();
}

void RecycledCell::setContent(QQmlComponent *content) {
    if (m_content == content)
        return;
    if (m_item) {
        giveBack();
        emit itemChanged();
    }
    m_content = content;
    emit contentChanged();
    borrow();
}

int RecycledCell::idle(QQmlComponent *content) {
    const Pool *pool = poolOf(content);
    return pool ? int(pool->idle.size()) : 0;
}

int RecycledCell::made(QQmlComponent *content) {
    const Pool *pool = poolOf(content);
    return pool ? pool->made : 0;
}

void RecycledCell::componentComplete() {
    QQuickItem::componentComplete();
    borrow();
}

void RecycledCell::itemChange(ItemChange change, const ItemChangeData &value) {
    QQuickItem::itemChange(change, value);
    // The view takes a cell it lets go out of the scene before it deletes it (later).
    if (change != ItemParentHasChanged)
        return;
    if (value.item)
        borrow();
    else if (m_item) {
        giveBack();
        emit itemChanged();
    }
}

void RecycledCell::borrow() {
    if (m_item || !m_content || !isComponentComplete() || !parentItem())
        return;
    Pool *pool = makePoolOf(m_content);
    QQuickItem *item = nullptr;
    if (!pool->idle.empty()) {
        item = pool->idle.back();
        pool->idle.pop_back();
        item->setProperty(kCell, QVariant::fromValue<QObject *>(this));
    } else {
        QQmlContext *context = m_content->creationContext();
        QObject *object = m_content->createWithInitialProperties(
            {{QString::fromLatin1(kCell), QVariant::fromValue<QObject *>(this)}},
            context ? context : qmlContext(this));
        item = qobject_cast<QQuickItem *>(object);
        if (!item) {
            delete object;
            qmlWarning(this) << m_content->errorString();
            return;
        }
        ++pool->made;
    }
    item->setParent(this);
    item->setParentItem(this);
    item->setFocus(true);
    m_item = item;
    emit itemChanged();
}

void RecycledCell::giveBack() {
    QQuickItem *item = m_item;
    m_item = nullptr;
    Pool *pool = poolOf(m_content);
    // Without a pool, or with a full one, the item stays a child of this cell and goes with it.
    if (!item || !pool || int(pool->idle.size()) >= kPoolLimit)
        return;
    item->setParentItem(nullptr);
    item->setParent(pool);
    pool->idle.push_back(item);
}
