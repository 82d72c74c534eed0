/*
 * Checks AppInfo's version label. The static etiqueta joins a version and a build as "version
 * (build)" and drops the parenthesis when the build is empty. The singleton's cargar reads
 * whatever setSource gave it, and a failed load keeps the last good label.
 */
#include "utils/app_info.h"

#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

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
        QCOMPARE(info.etiqueta(), u"0.0.0"_s); // before cargar
        info.setSource(u"2.0.1"_s, u"7"_s);
        QCoro::waitFor(info.cargar());
        QCOMPARE(info.etiqueta(), u"2.0.1 (7)"_s);
        // A null version is the failing load here, so the label from the previous load must
        // survive it.
        info.setSource(QString(), u"9"_s);
        QCoro::waitFor(info.cargar());
        QCOMPARE(info.etiqueta(), u"2.0.1 (7)"_s);
    }
};

QTEST_GUILESS_MAIN(TestAppInfo)
#include "tst_app_info.moc"
