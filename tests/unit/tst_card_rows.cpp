/*
 * Checks CardRows, a list model that lays a source model's items out as rows of setColumns cards.
 * Each row's CellsRole holds one map per card, containing the item's source index and its source
 * roles by name. CardRows also keeps a current item: step moves it with the arrow keys, and
 * setCurrent clamps an index past the end to the last item. When the source is reset, grows,
 * shrinks or changes, CardRows is expected to emit only the row signals that cover the difference.
 * Most tests attach QAbstractItemModelTester, so any inconsistent signal fails them.
 */
#include "widgets/card_rows.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// This is the first custom role; fill registers it as "nombre", and cells are expected to carry it
// under that name.
constexpr int kNombre = Qt::UserRole + 1;

// `count` items named "n0", "n1", …
void fill(QStandardItemModel &model, int count) {
    model.setItemRoleNames({{kNombre, "nombre"}});
    for (int i = 0; i < count; ++i) {
        auto *item = new QStandardItem;
        item->setData(u"n%1"_s.arg(i), kNombre);
        model.appendRow(item);
    }
}

// CardRows has a single column, so a row index is enough; CellsRole yields a QVariantList of
// per-card maps.
QVariantList cellsOf(const CardRows &rows, int row) {
    return rows.data(rows.index(row), CardRows::CellsRole).toList();
}

} // namespace

// Items grouped into rows of cards: each row's cells, the current item moved by the arrow keys as in
// a grid, and a changed source changing the rows kept instead of resetting them (a view makes every
// row again on a reset).
class TestCardRows : public QObject {
    Q_OBJECT
private slots:
    void itemsAreGroupedIntoRows_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("inLastRow");
        // The row count is items / columns rounded up: 7 items in 3 columns make 3 rows with 1
        // card in the last, and 0 items make none.
        QTest::newRow("none") << 0 << 3 << 0 << 0;
        QTest::newRow("short last row") << 7 << 3 << 3 << 1;
        QTest::newRow("full rows") << 6 << 3 << 2 << 3;
        QTest::newRow("one column") << 5 << 1 << 5 << 1;
        QTest::newRow("fewer than a row") << 2 << 5 << 1 << 2;
    }
    void itemsAreGroupedIntoRows() {
        QFETCH(int, items);
        QFETCH(int, columns);
        QFETCH(int, rowCount);
        QFETCH(int, inLastRow);
        QStandardItemModel source;
        fill(source, items);
        CardRows rows;
        // The tester is attached before setColumns and setSource, so the signals from those calls
        // are checked as well.
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        rows.setColumns(columns);
        rows.setSource(&source);
        QCOMPARE(rows.items(), items);
        QCOMPARE(rows.rowCount(), rowCount);
        // next walks every cell across all rows, showing that the cells hold consecutive source
        // indexes with no gap or repeat.
        int next = 0;
        for (int row = 0; row < rowCount; ++row) {
            const QVariantList cells = cellsOf(rows, row);
            QCOMPARE(cells.size(), row == rowCount - 1 ? inLastRow : columns);
            for (const QVariant &cell : cells) {
                QCOMPARE(cell.toMap().value(u"index"_s).toInt(), next);
                QCOMPARE(cell.toMap().value(u"nombre"_s).toString(), u"n%1"_s.arg(next));
                ++next;
            }
        }
        QCOMPARE(next, items);
    }

    // Seven items in rows of three:  0 1 2 / 3 4 5 / 6
    void arrowsMoveAsInAGrid_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to"); // -1: nowhere to go, nothing changes
        // Right and Left move by one index and wrap across row ends. Up and Down move by the
        // column count, but Down from 4 lands on 6, the last item, because 7 does not exist.
        QTest::newRow("right") << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("right, on to the next row") << 2 << int(Qt::Key_Right) << 3;
        QTest::newRow("right from the last") << 6 << int(Qt::Key_Right) << -1;
        QTest::newRow("left, back to the row above") << 3 << int(Qt::Key_Left) << 2;
        QTest::newRow("left from the first") << 0 << int(Qt::Key_Left) << -1;
        QTest::newRow("up") << 4 << int(Qt::Key_Up) << 1;
        QTest::newRow("up from the first row") << 1 << int(Qt::Key_Up) << -1;
        QTest::newRow("down") << 1 << int(Qt::Key_Down) << 4;
        QTest::newRow("down over the short row's gap") << 4 << int(Qt::Key_Down) << 6;
        QTest::newRow("down from the last row") << 6 << int(Qt::Key_Down) << -1;
        QTest::newRow("not an arrow") << 4 << int(Qt::Key_Home) << -1;
    }
    void arrowsMoveAsInAGrid() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        QStandardItemModel source;
        fill(source, 7);
        CardRows rows;
        rows.setColumns(3);
        rows.setSource(&source);
        rows.setCurrent(from);
        QSignalSpy moved(&rows, &CardRows::currentChanged);
        // step reports whether the current item moved, and a refused step must emit no
        // currentChanged.
        QCOMPARE(rows.step(key), to >= 0);
        QCOMPARE(rows.current(), to >= 0 ? to : from);
        QCOMPARE(moved.size(), to >= 0 ? 1 : 0);
        // currentRow is expected to equal current divided by the 3 columns.
        QCOMPARE(rows.currentRow(), rows.current() / 3);
    }

    void withoutACurrentItemTheArrowsDoNothing() {
        QStandardItemModel source;
        fill(source, 4);
        CardRows rows;
        rows.setSource(&source);
        // Without a setCurrent call the current item is -1, and step refuses to move from there.
        QCOMPARE(rows.current(), -1);
        QVERIFY(!rows.step(Qt::Key_Right));
        rows.setCurrent(99); // past the end: the last item
        QCOMPARE(rows.current(), 3);
    }

    // A reset source changes the rows kept, adds or removes rows at the end, and keeps the current
    // item where it can. Seven items, then some other number, in rows of three.
    void aResetSourceChangesTheRowsKept_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("changed");
        QTest::addColumn<int>("current"); // was the last item before
        // In the first case, 7 items become 4 and the rows drop from 3 to 2. One row is removed,
        // rows 0 and 1 change, and the current item 6 clamps to 3, the new last. For 4 → 10 items
        // the rows go from 2 to 4: two are inserted, two change, and current stays 3. For 7 → 9
        // there are three rows on each side, so all three change and current stays 6.
        QTest::newRow("fewer rows") << 7 << 4 << 1 << 0 << 2 << 3;
        QTest::newRow("more rows") << 4 << 10 << 0 << 2 << 2 << 3;
        QTest::newRow("as many rows") << 7 << 9 << 0 << 0 << 3 << 6;
        QTest::newRow("to none") << 5 << 0 << 2 << 0 << 0 << -1;
        QTest::newRow("from none") << 0 << 5 << 0 << 2 << 0 << -1;
    }
    void aResetSourceChangesTheRowsKept() {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(int, removed);
        QFETCH(int, inserted);
        QFETCH(int, changed);
        QFETCH(int, current);
        const auto names = [](int count, QChar prefix) {
            QStringList all;
            for (int i = 0; i < count; ++i)
                all << prefix + QString::number(i);
            return all;
        };
        QStringListModel source(names(before, u'n'));
        CardRows rows;
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        rows.setColumns(3);
        rows.setSource(&source);
        rows.setCurrent(before - 1);
        QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy removals(&rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy insertions(&rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy changes(&rows, &QAbstractItemModel::dataChanged);
        // setStringList resets the QStringListModel. CardRows is expected to turn that reset into
        // removals or insertions at the end, plus one dataChanged over the rows that exist both
        // before and after.
        source.setStringList(names(after, u'm'));

        // rowsRemoved and rowsInserted carry (parent, first, last), so last − first + 1 gives the
        // number of rows.
        QCOMPARE(resets.size(), 0);
        QCOMPARE(removals.size(), removed > 0 ? 1 : 0);
        if (removed > 0)
            QCOMPARE(removals[0].at(2).toInt() - removals[0].at(1).toInt() + 1, removed);
        QCOMPARE(insertions.size(), inserted > 0 ? 1 : 0);
        if (inserted > 0)
            QCOMPARE(insertions[0].at(2).toInt() - insertions[0].at(1).toInt() + 1, inserted);
        QCOMPARE(changes.size(), changed > 0 ? 1 : 0);
        if (changed > 0) {
            QCOMPARE(changes[0].at(0).toModelIndex().row(), 0);
            QCOMPARE(changes[0].at(1).toModelIndex().row(), changed - 1);
        }
        // (after + 2) / 3 is after / 3 rounded up; for example, 4 items give 2 rows.
        QCOMPARE(rows.rowCount(), (after + 2) / 3);
        QCOMPARE(rows.current(), current);
        int shown = 0;
        for (int row = 0; row < rows.rowCount(); ++row)
            for (const QVariant &cell : cellsOf(rows, row))
                QCOMPARE(cell.toMap().value(u"display"_s).toString(), u"m%1"_s.arg(shown++));
        QCOMPARE(shown, after);
    }

    // Items added or removed change the rows from the one of the first of them on, and no row
    // before it. Seven items in rows of three: 0 1 2 / 3 4 5 / 6
    void itemsAddedOrRemovedChangeTheRowsFromTheirs_data() {
        QTest::addColumn<bool>("insert");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("fromRow"); // -1: no kept row changes
        QTest::addColumn<int>("toRow");
        // Removing 5 and 6 leaves a b c / d e: row 1 changes and row 2 goes. Removing 6 alone only
        // drops row 2. Adding three after g fills row 2 and adds row 3. Inserting at 4 shifts
        // items 4 to 6 into rows 1 and 2, and 8 items still fit in 3 rows. Removing 0 shifts
        // everything, so rows 0 and 1 change and row 2 goes.
        QTest::newRow("two removed at the end") << false << 5 << 2 << 1 << 1;
        QTest::newRow("the short row's item removed") << false << 6 << 1 << -1 << -1;
        QTest::newRow("three added at the end") << true << 7 << 3 << 2 << 2;
        QTest::newRow("one added in the middle") << true << 4 << 1 << 1 << 2;
        QTest::newRow("the first removed") << false << 0 << 1 << 0 << 1;
    }
    void itemsAddedOrRemovedChangeTheRowsFromTheirs() {
        QFETCH(bool, insert);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(int, fromRow);
        QFETCH(int, toRow);
        QStringListModel source({u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s});
        CardRows rows;
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        rows.setColumns(3);
        rows.setSource(&source);
        QSignalSpy changes(&rows, &QAbstractItemModel::dataChanged);
        // insertRows on a QStringListModel adds empty strings.
        QVERIFY(insert ? source.insertRows(first, count) : source.removeRows(first, count));
        QCOMPARE(changes.size(), fromRow < 0 ? 0 : 1);
        if (fromRow >= 0) {
            QCOMPARE(changes[0].at(0).toModelIndex().row(), fromRow);
            QCOMPARE(changes[0].at(1).toModelIndex().row(), toRow);
        }
        QCOMPARE(rows.rowCount(), (source.rowCount() + 2) / 3);
    }

    void aChangedItemChangesItsRowOnly() {
        QStandardItemModel source;
        fill(source, 7);
        CardRows rows;
        rows.setColumns(3);
        rows.setSource(&source);
        QSignalSpy changes(&rows, &QAbstractItemModel::dataChanged);
        // With three columns, item 4 sits in row 1 as its second card. Only row 1 should be
        // reported, and that card should carry the new name.
        source.item(4)->setData(u"cambiada"_s, kNombre);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0].at(0).toModelIndex().row(), 1);
        QCOMPARE(changes[0].at(1).toModelIndex().row(), 1);
        QCOMPARE(cellsOf(rows, 1).at(1).toMap().value(u"nombre"_s).toString(), u"cambiada"_s);
    }

    void aSourceThatGoesTakesItsRows() {
        auto source = std::make_unique<QStringListModel>(QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s});
        CardRows rows;
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        rows.setColumns(3);
        rows.setSource(source.get());
        rows.setCurrent(3);
        // Destroying the source is expected to leave no rows, no items and no current item, with
        // the tester checking the signals along the way.
        source.reset();
        QCOMPARE(rows.rowCount(), 0);
        QCOMPARE(rows.items(), 0);
        QCOMPARE(rows.current(), -1);
    }

    void otherColumnsKeepTheCurrentItem() {
        QStandardItemModel source;
        fill(source, 7);
        CardRows rows;
        rows.setColumns(3);
        rows.setSource(&source);
        rows.setCurrent(5);
        QSignalSpy rowMoved(&rows, &CardRows::currentRowChanged);
        // With two columns, item 5 moves to row 5 / 2 = 2 of four rows. The current item stays 5,
        // and currentRowChanged fires once.
        rows.setColumns(2);
        QCOMPARE(rows.rowCount(), 4);
        QCOMPARE(rows.current(), 5);
        QCOMPARE(rows.currentRow(), 2);
        QCOMPARE(rowMoved.size(), 1);
    }
};

QTEST_MAIN(TestCardRows)
#include "tst_card_rows.moc"
