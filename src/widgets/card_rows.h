#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The items of a list model grouped into rows of `columns`, for a grid drawn as a list of rows: Qt's
// ListView reuses the rows that scroll out, where its GridView makes a new cell for every card that
// comes into view. A row's `cells` holds, for each of its items, the item's roles by name and its
// `index` in the source. It also keeps the grid's current item through resets, and moves it with the
// arrow keys as a grid does.
class CardRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(int items READ items NOTIFY itemsChanged)
    // The current item's index in the source (-1: none), and the row it is in.
    Q_PROPERTY(int current READ current WRITE setCurrent NOTIFY currentChanged)
    Q_PROPERTY(int currentRow READ currentRow NOTIFY currentRowChanged)

public:
    enum Role { CellsRole = Qt::UserRole + 1 };

    explicit CardRows(QObject *parent = nullptr);

    QAbstractItemModel *source() const { return m_source; }
    void setSource(QAbstractItemModel *source);
    int columns() const { return m_columns; }
    void setColumns(int columns);
    // The items the rows hold: the source's count once its change has reached the rows.
    int items() const { return m_items; }
    int current() const { return m_current; }
    void setCurrent(int index);
    int currentRow() const { return m_current < 0 ? -1 : m_current / m_columns; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Moves the current item for an arrow key: left and right go to the previous and next item, up
    // and down a row (down from above a short last row, to its last item). False, with nothing
    // changed, when there is nowhere to go or the key is not an arrow.
    Q_INVOKABLE bool step(int key);

signals:
    void sourceChanged();
    void columnsChanged();
    void itemsChanged();
    void currentChanged();
    void currentRowChanged();

private:
    int sourceCount() const;
    void regroup(int fromItem);
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

    QPointer<QAbstractItemModel> m_source;
    int m_columns = 1;
    int m_items = 0;
    int m_current = -1;
};
