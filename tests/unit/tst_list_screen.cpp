#include "screens/list_screen.h"
#include "services/refresh_tick.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QSignalSpy>
#include <QtTest>

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using Rows = std::optional<QStringList>;

// One answer the test hands over when it chooses: rows, nothing (a failed request) or an exception.
class HeldAnswer : public QObject {
    Q_OBJECT

public:
    QCoro::Task<Rows> answer() {
        co_await qCoro(this, &HeldAnswer::released);
        if (m_throw)
            throw std::runtime_error("broken answer");
        co_return m_rows;
    }
    void release(Rows rows) {
        m_rows = std::move(rows);
        emit released();
    }
    void raise() {
        m_throw = true;
        emit released();
    }

signals:
    void released();

private:
    Rows m_rows;
    bool m_throw = false;
};

// A list whose loads wait for answers the test holds; every applied answer is logged.
class HeldList : public ListScreen {
    Q_OBJECT

public:
    QStringList rows;
    QList<QStringList> applied;
    QStringList *log = nullptr;                    // outside the list, so a write after its end can be seen
    std::vector<std::unique_ptr<HeldAnswer>> held; // one per _load(), in start order

    QCoro::Task<bool> load(QCoro::Task<Rows> answer, bool indicator) {
        return fetch(
            std::move(answer),
            [this](Rows r) {
                rows = *r;
                applied << *r;
                if (log)
                    *log << *r;
            },
            indicator);
    }
    int finished = 0; // loads that have run to their end
    QCoro::Task<> _load() override {
        QPointer self(this);
        held.push_back(std::make_unique<HeldAnswer>());
        QCoro::Task<Rows> answer = held.back()->answer();
        co_await load(std::move(answer), true);
        if (self)
            ++finished;
    }
    void follow(RefreshTick &tick) { followRefresh(tick); }
};

// Whether the load ended with the answer's exception (QCoro's waitFor does not pass one on).
QCoro::Task<bool> threw(QCoro::Task<bool> &load) {
    try {
        co_await load;
    } catch (const std::runtime_error &) {
        co_return true;
    }
    co_return false;
}

} // namespace

class TestListScreen : public QObject {
    Q_OBJECT

private slots:
    // Three loads started in order, answered in another: an answer older than one already shown is
    // dropped; a failed newer answer leaves the older ones free to show.
    void newestAnswerWins_data() {
        QTest::addColumn<QList<int>>("order");      // the loads (0, 1, 2) in the order they answer
        QTest::addColumn<int>("failing");           // the load that fails (-1: none)
        QTest::addColumn<QStringList>("shownRows"); // every answer applied, in order
        QTest::newRow("in order") << QList<int>{0, 1, 2} << -1 << QStringList{"a", "b", "c"};
        QTest::newRow("newest first") << QList<int>{2, 0, 1} << -1 << QStringList{"c"};
        QTest::newRow("reversed") << QList<int>{2, 1, 0} << -1 << QStringList{"c"};
        QTest::newRow("middle first") << QList<int>{1, 0, 2} << -1 << QStringList{"b", "c"};
        QTest::newRow("oldest last") << QList<int>{1, 2, 0} << -1 << QStringList{"b", "c"};
        QTest::newRow("newest failed") << QList<int>{2, 1, 0} << 2 << QStringList{"b"};
        QTest::newRow("middle failed") << QList<int>{1, 0, 2} << 1 << QStringList{"a", "c"};
    }
    void newestAnswerWins() {
        QFETCH(QList<int>, order);
        QFETCH(int, failing);
        QFETCH(QStringList, shownRows);
        HeldList list;
        const QStringList names{"a", "b", "c"};
        std::vector<std::unique_ptr<HeldAnswer>> answers;
        std::vector<QCoro::Task<bool>> loads;
        for (int i = 0; i < 3; ++i) {
            answers.push_back(std::make_unique<HeldAnswer>());
            loads.push_back(list.load(answers.back()->answer(), true));
        }
        for (int i : order) {
            answers[size_t(i)]->release(i == failing ? Rows() : Rows(QStringList{names[i]}));
            QCOMPARE(QCoro::waitFor(loads[size_t(i)]), shownRows.contains(names[i]));
        }
        QList<QStringList> expected;
        for (const QString &name : shownRows)
            expected << QStringList{name};
        QCOMPARE(list.applied, expected);
        QCOMPARE(list.rows, QStringList{shownRows.last()});
        QVERIFY(!list.loading());
    }

    // Loading is on while a fetch with the indicator runs and off however the last one ends; a
    // failure of one while another still runs leaves it on.
    void loadingEndsOnEveryExit_data() {
        QTest::addColumn<QString>("exit");
        QTest::addColumn<bool>("shown");
        QTest::newRow("answer") << "answer" << true;
        QTest::newRow("failure") << "failure" << false;
        QTest::newRow("exception") << "exception" << false;
    }
    void loadingEndsOnEveryExit() {
        QFETCH(QString, exit);
        QFETCH(bool, shown);
        HeldList list;
        QSignalSpy loading(&list, &ListScreen::loadingChanged);
        HeldAnswer first, second;
        QCoro::Task<bool> firstLoad = list.load(first.answer(), true);
        QCoro::Task<bool> secondLoad = list.load(second.answer(), true);
        QVERIFY(list.loading());
        first.release(Rows());
        QVERIFY(!QCoro::waitFor(firstLoad));
        QVERIFY(list.loading());
        if (exit == "answer")
            second.release(QStringList{"a"});
        else if (exit == "failure")
            second.release(Rows());
        else
            second.raise();
        if (exit == "exception")
            QVERIFY(QCoro::waitFor(threw(secondLoad)));
        else
            QCOMPARE(QCoro::waitFor(secondLoad), shown);
        QVERIFY(!list.loading());
        QCOMPARE(loading.count(), 1);
        QCOMPARE(list.rows.isEmpty(), !shown);
    }

    // A quiet fetch (a cached copy) turns loading off only when it shows something.
    void quietFetchLeavesLoadingToTheNextOne_data() {
        QTest::addColumn<bool>("found");
        QTest::newRow("copy found") << true;
        QTest::newRow("no copy") << false;
    }
    void quietFetchLeavesLoadingToTheNextOne() {
        QFETCH(bool, found);
        HeldList list;
        QVERIFY(list.loading()); // a list starts as loading
        HeldAnswer cached;
        QCoro::Task<bool> load = list.load(cached.answer(), false);
        cached.release(found ? Rows(QStringList{"kept"}) : Rows());
        QCOMPARE(QCoro::waitFor(load), found);
        QCOMPARE(list.loading(), !found);
    }

    // The screen closed while its answers were on the way: nothing of it is touched. The list lives
    // in storage the test keeps and wipes once the list has ended, so a late write lands in the log
    // instead of in freed memory.
    void answerAfterTheScreenIsGoneIsIgnored() {
        QStringList log;
        alignas(HeldList) std::array<std::byte, sizeof(HeldList)> storage;
        auto *list = new (storage.data()) HeldList;
        list->log = &log;
        HeldAnswer answer;
        QCoro::Task<bool> load = list->load(answer.answer(), true);
        list->pull();
        QVERIFY(list->pulling());
        std::unique_ptr<HeldAnswer> pulled = std::move(list->held.back()); // outlives the list
        list->~HeldList();
        storage.fill(std::byte{0});
        answer.release(QStringList{"late"});
        pulled->release(QStringList{"late too"});
        QVERIFY(!QCoro::waitFor(load));
        QCOMPARE(log, QStringList());
    }

    // Pulling is on until the pulled load ends, even when a later load answered first; the refresh
    // counter starts a load each time it moves.
    void pullAndRefreshCounterLoad() {
        HeldList list;
        RefreshTick tick;
        list.follow(tick);
        QSignalSpy pulling(&list, &ListScreen::pullingChanged);
        list.pull();
        QVERIFY(list.pulling());
        tick.request();
        tick.request();
        QCOMPARE(list.held.size(), size_t(3));
        list.held[2]->release(QStringList{"newest"});
        QTRY_COMPARE(list.rows, QStringList{"newest"});
        QVERIFY(!list.loading());
        QVERIFY(list.pulling());
        list.held[0]->release(QStringList{"pulled"});
        QTRY_VERIFY(!list.pulling());
        QCOMPARE(pulling.count(), 2);
        list.held[1]->release(QStringList{"older"});
        QTRY_COMPARE(list.finished, 3); // the older answer has been handled, and dropped
        QCOMPARE(list.rows, QStringList{"newest"});
        QCOMPARE(list.applied, QList<QStringList>{QStringList{"newest"}});
    }
};

QTEST_GUILESS_MAIN(TestListScreen)
#include "tst_list_screen.moc"
