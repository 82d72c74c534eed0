#pragma once

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// One place in a row of cards: it makes its card from `content` once and then only hands it the
// `cell` to show (see CardRows), since a row scrolled out comes back with other items. The card gets
// the cell in its required `cell` property and fills the slot; it is hidden while the slot has no
// cell (past the end of a short last row) and takes the slot's focus.
class CardSlot : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent *content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(QVariant cell READ cell WRITE setCell NOTIFY cellChanged)
    Q_PROPERTY(QQuickItem *item READ item NOTIFY itemChanged)

public:
    explicit CardSlot(QQuickItem *parent = nullptr);

    QQmlComponent *content() const { return m_content; }
    void setContent(QQmlComponent *content);
    QVariant cell() const { return m_cell; }
    void setCell(const QVariant &cell);
    QQuickItem *item() const { return m_item; }

signals:
    void contentChanged();
    void cellChanged();
    void itemChanged();

protected:
    void componentComplete() override;

private:
    bool hasCell() const { return m_cell.isValid() && !m_cell.isNull(); }
    void make();

    QPointer<QQmlComponent> m_content;
    QVariant m_cell;
    QPointer<QQuickItem> m_item;
};
