#include "view_test.h"
#include "widgets/card_slot.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStringListModel>
#include <QtTest>

using namespace Qt::StringLiterals;

// The grid of cards drawn as rows: scrolling reuses rows and their cards, every card shows the item
// of its place, a changed list keeps the cards, and the keyboard moves a current card that has the
// focus and stays in view.
class TestCardGrid : public QObject {
    Q_OBJECT

    // The slots of a row (the row's repeater makes them, so they are its child items only).
    static QList<CardSlot *> placesOf(const QQuickItem *row) {
        QList<CardSlot *> found;
        for (QQuickItem *child : row->childItems())
            if (auto *slot = qobject_cast<CardSlot *>(child))
                found << slot;
        return found;
    }

    static QStringList names(int count, const QString &prefix = u"n"_s) {
        QStringList all;
        for (int i = 0; i < count; ++i)
            all << prefix + QString::number(i);
        return all;
    }

    struct Grid {
        ViewTest vt;
        QQuickWindow window;
        QStringListModel items;
        std::unique_ptr<QObject> root;
        QQuickItem *grid = nullptr;

        explicit Grid(int count) : items(names(count)) {
            QQmlComponent component(&vt.engine());
            component.setData(R"(
                import QtQuick
                import Velmora
                CardGrid {
                    id: grid
                    width: 300
                    height: 200
                    columns: 3
                    cellHeight: 50
                    cacheBuffer: 50
                    focus: true
                    card: Text {
                        required property var cell
                        objectName: "card"
                        text: cell.display + "@" + cell.index
                    }
                }
            )",
                              QUrl(u"inline:Grid.qml"_s));
            root.reset(component.createWithInitialProperties(
                {{u"model"_s, QVariant::fromValue<QObject *>(&items)}}));
            grid = qobject_cast<QQuickItem *>(root.get());
            if (!grid) {
                qWarning() << component.errorString();
                return;
            }
            window.resize(300, 200);
            grid->setParentItem(window.contentItem());
            window.show();
        }

        // The rows of the list (rows taken out, index -1, or past its end wait undrawn for the view
        // to reuse them).
        QList<QQuickItem *> rows() const {
            const auto *list = grid->property("flickable").value<QQuickItem *>();
            const auto *content = list->property("contentItem").value<QQuickItem *>();
            const int count = (items.rowCount() + 2) / 3;
            QList<QQuickItem *> found;
            for (QQuickItem *item : content->childItems())
                if (const int row = item->property("index").toInt();
                    !placesOf(item).isEmpty() && row >= 0 && row < count)
                    found << item;
            return found;
        }
        QList<QQuickItem *> cards() const {
            QList<QQuickItem *> found;
            for (QQuickItem *row : rows())
                for (const CardSlot *slot : placesOf(row))
                    if (slot->item())
                        found << slot->item();
            return found;
        }
        // Every shown card shows the item of its place: its row times the columns plus its slot.
        bool cardsShowTheirPlaces(const QString &prefix = u"n"_s) const {
            const int count = items.rowCount();
            for (QQuickItem *row : rows()) {
                const QList<CardSlot *> places = placesOf(row);
                for (const CardSlot *slot : places) {
                    const int item = row->property("index").toInt() * 3 + int(slot->x() / 100);
                    const QQuickItem *card = slot->item();
                    if (item >= count) {
                        if (card && card->isVisible())
                            return false;
                        continue;
                    }
                    if (!card || !card->isVisible() || card->parentItem() != slot ||
                        card->property("text").toString() != u"%1%2@%2"_s.arg(prefix).arg(item))
                        return false;
                }
            }
            return true;
        }
    };

private slots:
    void scrollingReusesRowsAndTheirCards() {
        Grid g(600);
        QVERIFY(g.grid);
        QVERIFY(QTest::qWaitForWindowExposed(&g.window));
        QTRY_VERIFY(!g.cards().isEmpty() && g.cardsShowTheirPlaces());
        QSet<QQuickItem *> rowsSeen, cardsSeen;
        const int atFirst = int(g.rows().size());
        const double bottom = g.grid->property("contentHeight").toDouble() - g.grid->height();
        for (double y = 0; y <= bottom; y += 120) {
            g.grid->setProperty("contentY", y);
            QTRY_VERIFY2(g.cardsShowTheirPlaces(), qPrintable(u"at %1 px"_s.arg(y)));
            for (QQuickItem *row : g.rows())
                rowsSeen.insert(row);
            for (QQuickItem *card : g.cards())
                cardsSeen.insert(card);
        }
        // Two hundred rows went by; the rows made are a few screens' worth at most.
        QVERIFY2(rowsSeen.size() < 3 * atFirst, qPrintable(u"%1 rows"_s.arg(rowsSeen.size())));
        QVERIFY2(cardsSeen.size() <= 3 * rowsSeen.size(), qPrintable(u"%1 cards"_s.arg(cardsSeen.size())));
        VIEW_VERIFY_NO_WARNINGS(g.vt);
    }

    // A new list (a search, a sort, a reload) gives the same cards other items; a shorter one hides
    // the cards past its end.
    void aChangedListKeepsTheCards_data() {
        QTest::addColumn<int>("after");
        QTest::newRow("as long") << 30;
        QTest::newRow("shorter, a short last row") << 7;
        QTest::newRow("empty") << 0;
    }
    void aChangedListKeepsTheCards() {
        QFETCH(int, after);
        Grid g(30);
        QVERIFY(g.grid);
        QVERIFY(QTest::qWaitForWindowExposed(&g.window));
        QTRY_VERIFY(!g.cards().isEmpty() && g.cardsShowTheirPlaces());
        // The cards of the rows that stay, by place, are the same objects after the change.
        const int rowsAfter = (after + 2) / 3;
        const auto cardsByPlace = [&g, rowsAfter] {
            QMap<std::pair<int, double>, QQuickItem *> found;
            for (QQuickItem *row : g.rows())
                if (const int index = row->property("index").toInt(); index < rowsAfter)
                    for (const CardSlot *slot : placesOf(row))
                        found.insert({index, slot->x()}, slot->item());
            return found;
        };
        const auto before = cardsByPlace();
        g.items.setStringList(names(after, u"m"_s));
        QTRY_VERIFY(g.cardsShowTheirPlaces(u"m"_s));
        QCOMPARE(g.grid->property("count").toInt(), after);
        QCOMPARE(cardsByPlace(), before);
        VIEW_VERIFY_NO_WARNINGS(g.vt);
    }

    // A grid without room for a row (a section never shown yet, whose size comes with its first
    // showing) makes no rows and asks for no frame; once it has room, its cards come.
    void aGridWithoutRoomWaitsIdle_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("cellHeight");
        QTest::newRow("rows of negative height") << 300.0 << -8.0;
        QTest::newRow("rows of no height") << 300.0 << 0.0;
        QTest::newRow("no width") << 0.0 << 50.0;
    }
    void aGridWithoutRoomWaitsIdle() {
        QFETCH(double, width);
        QFETCH(double, cellHeight);
        Grid g(600);
        QVERIFY(g.grid);
        g.grid->setWidth(width);
        g.grid->setProperty("cellHeight", cellHeight);
        QVERIFY(QTest::qWaitForWindowExposed(&g.window));
        // Frames stop once what the change started has ended; a grid that keeps redrawing never
        // gives a fifth of a second without one.
        QSignalSpy frames(&g.window, &QQuickWindow::frameSwapped);
        g.window.update();
        QVERIFY(frames.wait());
        QElapsedTimer since;
        since.start();
        while (frames.wait(200) && since.elapsed() < 3000) {
        }
        QVERIFY2(since.elapsed() < 3000, "the grid keeps drawing frames");
        QVERIFY(g.rows().isEmpty());
        QCOMPARE(g.grid->property("count").toInt(), 600);

        g.grid->setWidth(300);
        g.grid->setProperty("cellHeight", 50);
        QTRY_VERIFY(!g.cards().isEmpty() && g.cardsShowTheirPlaces());
        VIEW_VERIFY_NO_WARNINGS(g.vt);
    }

    void theKeyboardMovesTheCurrentCard() {
        Grid g(30);
        QVERIFY(g.grid);
        QVERIFY(QTest::qWaitForWindowExposed(&g.window));
        g.grid->forceActiveFocus();
        QCOMPARE(g.grid->property("currentIndex").toInt(), 0); // the first, once it has the keyboard
        const auto current = [&g] { return g.grid->property("currentItem").value<QQuickItem *>(); };
        const auto inView = [&g, &current] {
            const QQuickItem *card = current();
            const double y = card ? card->mapToItem(g.grid, QPointF()).y() : -1;
            return card && y >= -0.5 && y + card->height() <= g.grid->height() + 0.5;
        };
        QTRY_VERIFY(current() && current()->hasActiveFocus());
        QCOMPARE(current()->property("text").toString(), u"n0@0"_s);

        QTest::keyClick(&g.window, Qt::Key_Right);
        QTest::keyClick(&g.window, Qt::Key_Down);
        QTRY_COMPARE(g.grid->property("currentIndex").toInt(), 4);
        QTRY_VERIFY(current() && current()->hasActiveFocus());
        QCOMPARE(current()->property("text").toString(), u"n4@4"_s);

        // Down to the last row: the window follows the current card.
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(&g.window, Qt::Key_Down);
        QTRY_COMPARE(g.grid->property("currentIndex").toInt(), 28);
        QTRY_VERIFY(inView());
        QTRY_VERIFY(current()->hasActiveFocus());
        QVERIFY(g.grid->property("contentY").toDouble() > 0);

        QSignalSpy activated(g.grid, SIGNAL(activated(int)));
        QTest::keyClick(&g.window, Qt::Key_Return);
        QTRY_COMPARE(activated.size(), 1);
        QCOMPARE(activated[0].at(0).toInt(), 28);
        VIEW_VERIFY_NO_WARNINGS(g.vt);
    }
};

QTEST_MAIN(TestCardGrid)
#include "tst_card_grid.moc"
