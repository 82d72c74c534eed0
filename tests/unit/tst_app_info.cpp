#include "utils/app_info.h"

#include <QtTest>

#include <QCoro/QCoroTask>

class TestAppInfo : public QObject {
    Q_OBJECT
private slots:
    void etiqueta_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("expected");
        QTest::newRow("with build") << "2.0.1"
                                    << "7"
                                    << "2.0.1 (7)";
        QTest::newRow("empty build") << "2.0.1"
                                     << ""
                                     << "2.0.1";
    }
    void etiqueta() {
        QFETCH(QString, version);
        QFETCH(QString, build);
        QFETCH(QString, expected);
        QCOMPARE(AppInfo::etiqueta(version, build), expected);
    }

    void cargarReadsTheBuildAndAFailureKeepsThePreviousValues() {
        AppInfo &info = AppInfo::instance();
        QCOMPARE(info.etiqueta(), QStringLiteral("0.0.0")); // before cargar
        info.setSource(QStringLiteral("2.0.1"), QStringLiteral("7"));
        QCoro::waitFor(info.cargar());
        QCOMPARE(info.etiqueta(), QStringLiteral("2.0.1 (7)"));
        info.setSource(QString(), QStringLiteral("9"));
        QCoro::waitFor(info.cargar());
        QCOMPARE(info.etiqueta(), QStringLiteral("2.0.1 (7)"));
    }
};

QTEST_GUILESS_MAIN(TestAppInfo)
#include "tst_app_info.moc"
