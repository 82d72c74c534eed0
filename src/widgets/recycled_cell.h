#pragma once

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A grid cell that borrows what it shows from a pool shared by the cells of one `content` component
// and gives it back when the view lets the cell go. Qt's GridView destroys every cell that scrolls
// out (only its list sibling reuses them), and making a grid card costs several times what giving a
// made one another row does.
//
// The borrowed item gets the cell in its `cell` property (a `var`, so that it does not notice the
// cell going away) and binds what it shows to it; it is placed in the cell and takes the cell's focus.
class RecycledCell : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent *content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(QQuickItem *item READ item NOTIFY itemChanged)

public:
    // Idle items a pool keeps; more than a few rows of cards are never needed again at once.
    static constexpr int kPoolLimit = 48;

    explicit RecycledCell(QQuickItem *parent = nullptr);
    ~RecycledCell() override;

    QQmlComponent *content() const { return m_content; }
    void setContent(QQmlComponent *content);
    QQuickItem *item() const { return m_item; }

    // Idle items in the pool of `content`, and items it made in all (for tests and benchmarks).
    static int idle(QQmlComponent *content);
    static int made(QQmlComponent *content);

signals:
    void contentChanged();
    void itemChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void borrow();
    void giveBack();

    QPointer<QQmlComponent> m_content;
    QPointer<QQuickItem> m_item;
};
