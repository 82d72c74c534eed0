// The demo server's people list answers with whatever the rows hold: ten people whose city takes
// 20 MB each (written straight into the database, as an older version that took any length could
// have stored them) make an answer larger than a worker's memory, and it still comes whole.

#include "server_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

class TestServerPeopleList : public QObject, private ServerFixture {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(startAsAdmin(), qPrintable(errorString())); }

    void listAnswersWhateverIsStored() {
        constexpr qint64 kCity = 20'000'000;
        const int people = personCount();
        QVERIFY(people >= 10);
        server().sql(u"UPDATE personas SET ciudad = printf('%.*c', %1, 'x') WHERE id <= 10"_s.arg(kCity));
        QCOMPARE(server()
                     .sql(u"SELECT sum(length(ciudad)) > %1 AS big FROM personas"_s.arg(9 * kCity))
                     .first()
                     .toObject()
                     .value("big")
                     .toInt(),
                 1);

        const auto r = admin().get(u"/desktop/api/listar_personas.php"_s);
        QCOMPARE(r.status, 200);
        QVERIFY2(r.body.size() > 10 * kCity, qPrintable(QString::number(r.body.size())));
        const QJsonArray rows = ServerFixture::arrayOf(r, "personas");
        QCOMPARE(rows.size(), people);
        int big = 0;
        for (const QJsonValue &row : rows)
            big += row.toObject().value("ciudad").toString().size() == kCity;
        QCOMPARE(big, 10);

        // The same worker pool goes on answering the rest.
        QCOMPARE(admin().get(u"/desktop/api/listar_grupos.php"_s).json().value("ok").toBool(), true);
    }
};

QTEST_GUILESS_MAIN(TestServerPeopleList)
#include "tst_server_people_list.moc"
