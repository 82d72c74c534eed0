/*
 * Tests moneyFormat and isMobile through data-driven rows. moneyFormat writes an integer amount as
 * a dollar sign, a space and digits grouped by dots every three. isMobile is the layout width
 * breakpoint.
 */
#include "utils/money_format.h"
#include "utils/responsive.h"

#include <QtTest>
#include <limits>

class TestMoneyFormat : public QObject {
    Q_OBJECT
private slots:
    void money_data() {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "$ 0";
        // Up to three digits, no dot appears. The first dot comes at 1000, and 100000 shows that a
        // full leading group of three is not split.
        QTest::newRow("three digits") << qint64(999) << "$ 999";
        QTest::newRow("first group") << qint64(1000) << "$ 1.000";
        QTest::newRow("two groups") << qint64(1234567) << "$ 1.234.567";
        QTest::newRow("six digits") << qint64(100000) << "$ 100.000";
        // For a negative amount the minus goes before the sign, so -5000 becomes "-$ 5.000".
        QTest::newRow("negative") << qint64(-5000) << "-$ 5.000";
        QTest::newRow("negative small") << qint64(-7) << "-$ 7";
        // The minimum qint64 has no positive counterpart in the type. This row requires all
        // nineteen of its digits to still come out grouped.
        QTest::newRow("most negative")
            << std::numeric_limits<qint64>::min() << "-$ 9.223.372.036.854.775.808";
    }
    void money() {
        QFETCH(qint64, amount);
        QFETCH(QString, text);
        QCOMPARE(moneyFormat(amount), text);
    }

    // Widths below 900 are mobile and 900 itself is not. Zero, meaning not yet laid out, and NaN
    // both read as not mobile.
    void mobileWidth_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("mobile");
        QTest::newRow("phone") << 390.0 << true;
        QTest::newRow("just below") << 899.5 << true;
        QTest::newRow("breakpoint") << 900.0 << false;
        QTest::newRow("desktop") << 1280.0 << false;
        QTest::newRow("not laid out") << 0.0 << false;
        QTest::newRow("unknown") << std::numeric_limits<double>::quiet_NaN() << false;
    }
    void mobileWidth() {
        QFETCH(double, width);
        QFETCH(bool, mobile);
        QCOMPARE(isMobile(width), mobile);
    }
};

QTEST_GUILESS_MAIN(TestMoneyFormat)
#include "tst_money_format.moc"
