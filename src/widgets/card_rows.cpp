/*
 * Groups a source list model's items into rows of m_columns cells, building each row's list of
 * per-item maps on demand in data. Source signals are forwarded. Added, removed, moved or reset
 * items go through regroup, which inserts or removes rows only at the end and marks the kept rows
 * from the first touched one as changed. Data changes map to the rows that hold them. m_items lags
 * the source's count until regroup runs, and m_current is clamped against m_items after every
 * reset or regroup.
 */
#include "card_rows.h"

#include <algorithm>

namespace {

constexpr char kCells[] = "cells";
constexpr char kIndex[] = "index";

} // namespace

CardRows::CardRows(QObject *parent) : QAbstractListModel(parent) {}

void CardRows::setSource(QAbstractItemModel *source) {
    if (m_source == source)
        return;
    beginResetModel();
    // Drops every connection from the old source to this object, the lambdas included, since they
    // use this as context.
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    if (source) {
        // Items added, removed or moved shift every item after the first of them into other rows; a
        // reset or a new order may change them all.
        const auto regroupAll = [this] { regroup(0); };
        const auto regroupFrom = [this](const QModelIndex &, int first) { regroup(first); };
        connect(source, &QAbstractItemModel::modelReset, this, regroupAll);
        connect(source, &QAbstractItemModel::layoutChanged, this, regroupAll);
        connect(source, &QAbstractItemModel::rowsInserted, this, regroupFrom);
        connect(source, &QAbstractItemModel::rowsRemoved, this, regroupFrom);
        connect(source, &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex &, int first, int, const QModelIndex &, int to) {
                    regroup(std::min(first, to));
                });
        connect(source, &QAbstractItemModel::dataChanged, this, &CardRows::sourceDataChanged);
        connect(source, &QObject::destroyed, this, regroupAll); // its rows go with it
    }
    m_items = sourceCount();
    endResetModel();
    // Re-clamps the current item to the new count: an index past the end becomes the last item, or
    // -1 when there are none.
    setCurrent(m_current);
    emit sourceChanged();
    emit itemsChanged();
}

void CardRows::setColumns(int columns) {
    // A column count of zero or less is taken as one.
    columns = std::max(1, columns);
    if (m_columns == columns)
        return;
    beginResetModel();
    m_columns = columns;
    endResetModel();
    emit columnsChanged();
    emit currentRowChanged(); // the same item, in another row
}

int CardRows::sourceCount() const {
    return m_source ? m_source->rowCount() : 0;
}

void CardRows::setCurrent(int index) {
    // With 5 items, 7 becomes 4 and -3 becomes -1.
    index = std::clamp(index, -1, m_items - 1);
    if (m_current == index)
        return;
    m_current = index;
    emit currentChanged();
    emit currentRowChanged();
}

int CardRows::rowCount(const QModelIndex &parent) const {
    // Rounds up: 7 items in 3 columns make 3 rows.
    return parent.isValid() ? 0 : (m_items + m_columns - 1) / m_columns;
}

QVariant CardRows::data(const QModelIndex &index, int role) const {
    if (role != CellsRole || !m_source || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // Each cell holds every source role by its name plus the item's index; the last row has fewer
    // cells when the count does not divide evenly.
    const QHash<int, QByteArray> roles = m_source->roleNames();
    const int first = index.row() * m_columns;
    const int last = std::min(first + m_columns, m_items);
    QVariantList cells;
    cells.reserve(last - first);
    for (int item = first; item < last; ++item) {
        const QModelIndex at = m_source->index(item, 0);
        QVariantMap cell{{QString::fromLatin1(kIndex), item}};
        for (auto role = roles.cbegin(); role != roles.cend(); ++role)
            cell.insert(QString::fromUtf8(role.value()), m_source->data(at, role.key()));
        cells << cell;
    }
    return cells;
}

QHash<int, QByteArray> CardRows::roleNames() const {
    return {{CellsRole, kCells}};
}

bool CardRows::step(int key) {
    if (m_current < 0)
        return false;
    int next = -1;
    switch (key) {
    case Qt::Key_Left:
        next = m_current - 1;
        break;
    case Qt::Key_Right:
        // Left from item 0 gives -1 and right past the last item is refused; both cross row ends
        // freely.
        next = m_current + 1 < m_items ? m_current + 1 : -1;
        break;
    case Qt::Key_Up:
        // Up from the first row goes negative and is refused.
        next = m_current - m_columns;
        break;
    case Qt::Key_Down:
        // The last row may be short: from above its gap, down goes to its last item.
        next = m_current / m_columns + 1 < rowCount() ? std::min(m_current + m_columns, m_items - 1) : -1;
        break;
    default:
        break;
    }
    if (next < 0)
        return false;
    setCurrent(next);
    return true;
}

void CardRows::regroup(int fromItem) {
    // The rows kept are changed, not made again: a view deletes its rows on a reset and keeps them
    // through a change of data. Rows before the one of `fromItem` show what they showed.
    const int before = rowCount();
    const int items = sourceCount();
    const int after = (items + m_columns - 1) / m_columns;
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        // Set between begin and end, so views reading rowCount at the end see the new count.
        m_items = items;
        endRemoveRows();
    } else if (after > before) {
        beginInsertRows({}, before, after - 1);
        m_items = items;
        endInsertRows();
    }
    // Also covers an item count that changes while the row count stays the same.
    m_items = items;
    if (const int first = fromItem / m_columns, kept = std::min(before, after); first < kept)
        emit dataChanged(index(first), index(kept - 1), {CellsRole});
    emit itemsChanged();
    // Clamped last, once m_items holds the new count.
    setCurrent(m_current);
}

void CardRows::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight) {
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    // With 3 columns, a change to items 4 and 5 repaints only row 1.
    emit dataChanged(index(topLeft.row() / m_columns), index(bottomRight.row() / m_columns), {CellsRole});
}
