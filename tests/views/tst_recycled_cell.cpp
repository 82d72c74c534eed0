#include "item_find.h"
#include "view_test.h"
#include "widgets/recycled_cell.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QtTest>

using namespace Qt::StringLiterals;

// Grid cells borrow their cards from a pool: scrolling makes cells but hardly any cards, every card
// shows the row of the cell it is in, pooled cards are out of the scene, and the pool goes with the
// view.
class TestRecycledCell : public QObject {
    Q_OBJECT

    struct Grid {
        ViewTest vt;
        QQuickWindow window;
        std::unique_ptr<QObject> root;
        QQuickItem *grid = nullptr;

        Grid() {
            QQmlComponent component(&vt.engine());
            component.setData(R"(
                import QtQuick
                import Velmora
                GridView {
                    id: grid
                    width: 300
                    height: 200
                    cellWidth: 100
                    cellHeight: 50
                    cacheBuffer: 50
                    focus: true
                    model: 600
                    delegate: RecycledCell {
                        required property int index
                        width: grid.cellWidth
                        height: grid.cellHeight
                        content: card
                    }
                    Component {
                        id: card
                        Text {
                            required property var cell
                            objectName: "card"
                            anchors.fill: parent
                            text: "row " + cell.index
                        }
                    }
                }
            )",
                              QUrl(u"inline:RecycledGrid.qml"_s));
            root.reset(component.create());
            grid = qobject_cast<QQuickItem *>(root.get());
            if (!grid) {
                qWarning() << component.errorString();
                return;
            }
            window.resize(300, 200);
            grid->setParentItem(window.contentItem());
            window.show();
        }

        QList<QQuickItem *> cells() const {
            QList<QQuickItem *> found;
            const auto *content = grid->property("contentItem").value<QQuickItem *>();
            for (QQuickItem *item : content->childItems())
                if (qobject_cast<RecycledCell *>(item))
                    found << item;
            return found;
        }
        QQmlComponent *cardComponent() const {
            const QList<QQuickItem *> all = cells();
            return all.isEmpty() ? nullptr : static_cast<RecycledCell *>(all.first())->content();
        }
        // Every card in the scene shows the row of the cell it is in.
        bool cardsMatchTheirCells() const {
            for (QQuickItem *item : cells()) {
                auto *cell = static_cast<RecycledCell *>(item);
                const QQuickItem *card = cell->item();
                if (!card || card->parentItem() != cell ||
                    card->property("text").toString() != u"row %1"_s.arg(cell->property("index").toInt()))
                    return false;
            }
            return true;
        }
    };

private slots:
    void scrollingBorrowsCardsInsteadOfMakingThem() {
        Grid g;
        QVERIFY(g.grid);
        QVERIFY(QTest::qWaitForWindowExposed(&g.window));
        QTRY_VERIFY(!g.cells().isEmpty());
        QQmlComponent *card = g.cardComponent();
        QVERIFY(card);
        const int madeAtFirst = RecycledCell::made(card);

        const double bottom = g.grid->property("contentHeight").toDouble() - g.grid->height();
        for (double y = 0; y <= bottom; y += 120) {
            g.grid->setProperty("contentY", y);
            QTRY_VERIFY2(g.cardsMatchTheirCells(), qPrintable(u"at %1 px"_s.arg(y)));
        }
        // A page and a half of cells went by more than a hundred times; the cards made are a few
        // screens' worth at most.
        QVERIFY2(RecycledCell::made(card) <= madeAtFirst + RecycledCell::kPoolLimit,
                 qPrintable(u"%1 cards made"_s.arg(RecycledCell::made(card))));
        QVERIFY(RecycledCell::idle(card) > 0);
        // Pooled cards are out of the scene: every card in it sits in a cell.
        const QList<QQuickItem *> shown = ItemFind::allByName(g.grid, u"card"_s);
        QCOMPARE(shown.size(), g.cells().size());
        VIEW_VERIFY_NO_WARNINGS(g.vt);
    }

    void theCurrentCellsCardHasTheKeyboardAfterReuse() {
        Grid g;
        QVERIFY(g.grid);
        QVERIFY(QTest::qWaitForWindowExposed(&g.window));
        g.grid->forceActiveFocus();
        // Far down and back: the cards of the top rows are then borrowed ones.
        g.grid->setProperty("contentY", 200 * 50);
        QTRY_VERIFY(g.cardsMatchTheirCells());
        g.grid->setProperty("contentY", 0);
        QTRY_VERIFY(g.cardsMatchTheirCells());
        g.grid->setProperty("currentIndex", 4);
        auto *current = qobject_cast<RecycledCell *>(g.grid->property("currentItem").value<QQuickItem *>());
        QVERIFY(current);
        QTRY_VERIFY(current->item() && current->item()->hasActiveFocus());
        QCOMPARE(current->item()->property("text").toString(), u"row 4"_s);
        VIEW_VERIFY_NO_WARNINGS(g.vt);
    }

    void thePoolGoesWithTheView() {
        QList<QPointer<QQuickItem>> seen;
        {
            Grid g;
            QVERIFY(g.grid);
            QVERIFY(QTest::qWaitForWindowExposed(&g.window));
            for (int row = 0; row < 60; row += 2) {
                g.grid->setProperty("contentY", row * 50);
                QTRY_VERIFY(g.cardsMatchTheirCells());
                for (QQuickItem *cell : g.cells())
                    if (QQuickItem *card = static_cast<RecycledCell *>(cell)->item(); !seen.contains(card))
                        seen << card;
            }
            // Some of the cards seen wait in the pool, alive and out of the scene.
            QVERIFY(std::any_of(seen.cbegin(), seen.cend(), [](const QPointer<QQuickItem> &card) {
                return card && !card->parentItem();
            }));
        }
        QVERIFY(
            std::none_of(seen.cbegin(), seen.cend(), [](const QPointer<QQuickItem> &card) { return card; }));
    }
};

QTEST_MAIN(TestRecycledCell)
#include "tst_recycled_cell.moc"
