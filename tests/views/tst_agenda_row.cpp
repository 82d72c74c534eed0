/*
 * Checks that DashboardReglas::row and AgendaRow.qml together keep the day column for coming days.
 * Each case parses a JSON agenda entry and turns it into a row map, with or without the day flag.
 * It loads the QML file with that map as its entry property and looks up the child named
 * dayColumn. The flag alone decides visibility, and a shown column must settle at 82 units wide.
 */
#include "screens/dashboard/dashboard_reglas.h"
#include "view_test.h"

#include <QJsonDocument>
#include <QQmlComponent>
#include <QtTest>

using namespace Qt::StringLiterals;

// The agenda row keeps its day column for every coming day, even without a day text, so the rows line up.
class TestAgendaRow : public QObject {
    Q_OBJECT

    static QQuickItem *dayColumn(QQuickItem *row) { return row->findChild<QQuickItem *>(u"dayColumn"_s); }

private slots:
    void dayColumnStaysForComingDays_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("withDay");
        QTest::addColumn<bool>("shown");
        QTest::newRow("coming day") << QByteArray(R"({"dia":"Viernes","fecha":"2025-03-07","grupo":"A"})")
                                    << true << true;
        // Only the group is given, yet the flag alone keeps the column.
        QTest::newRow("coming, no day text") << QByteArray(R"({"grupo":"A"})") << true << true;
        // The entry has a day text, but without the flag the column hides.
        QTest::newRow("today") << QByteArray(R"({"dia":"Viernes","grupo":"A"})") << false << false;
    }
    void dayColumnStaysForComingDays() {
        QFETCH(QByteArray, entry);
        QFETCH(bool, withDay);
        QFETCH(bool, shown);
        ViewTest vt;
        const QVariantMap row =
            DashboardReglas::row(QJsonDocument::fromJson(entry).toVariant().toMap(), withDay);
        QQuickItem *item = qobject_cast<QQuickItem *>(
            vt.loadFile(u"qml/screens/dashboard/AgendaRow.qml"_s, {{u"entry"_s, row}}));
        QVERIFY(item);
        // The item is loaded bare, so the test gives it a width before measuring the column.
        item->setWidth(600);
        QQuickItem *column = dayColumn(item);
        QVERIFY(column);
        QTRY_COMPARE(column->isVisible(), shown);
        if (shown)
            QTRY_COMPARE(column->width(), 82.0);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }
};

QTEST_MAIN(TestAgendaRow)
#include "tst_agenda_row.moc"
