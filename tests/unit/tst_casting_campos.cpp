#include "screens/castings/calendario_campo.h"
#include "screens/castings/reloj_campo.h"

#include <QSignalSpy>
#include <QtTest>

// The rules behind the date and time fields' pickers: what a typed text stands for, where the
// pickers open, the Spanish month names and the texts a choice writes back.
class TestCastingCampos : public QObject {
    Q_OBJECT

private slots:
    void dateTexts_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QDate>("fecha");
        QTest::newRow("a day") << "2026-03-10" << QDate(2026, 3, 10);
        QTest::newRow("blanks around") << " 2026-03-10 " << QDate(2026, 3, 10);
        QTest::newRow("leap day") << "2028-02-29" << QDate(2028, 2, 29);
        QTest::newRow("no leap day") << "2026-02-29" << QDate();
        QTest::newRow("month 13") << "2026-13-01" << QDate();
        QTest::newRow("with a time") << "2026-03-10 10:00" << QDate();
        QTest::newRow("day first") << "10-03-2026" << QDate();
        QTest::newRow("short") << "2026-3-1" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void dateTexts() {
        QFETCH(QString, texto);
        QFETCH(QDate, fecha);
        const auto read = CalendarioCampo::leer(texto);
        QCOMPARE(read.value_or(QDate()), fecha);
    }

    void opensOnTheTypedMonthElseToday() {
        CalendarioCampo calendario;
        const QDate today = QDate::currentDate();
        QCOMPARE(calendario.anio(), today.year());
        QCOMPARE(calendario.mes(), today.month() - 1);

        calendario.setTexto("2031-12-24");
        QSignalSpy moved(&calendario, &CalendarioCampo::mesChanged);
        calendario.abrir();
        QCOMPARE(moved.count(), 1);
        QCOMPARE(calendario.anio(), 2031);
        QCOMPARE(calendario.mes(), 11);
        QCOMPARE(calendario.nombreMes(), QString("Diciembre"));
        calendario.mesSiguiente();
        QCOMPARE(calendario.anio(), 2032);
        QCOMPARE(calendario.mes(), 0);
        QCOMPARE(calendario.nombreMes(), QString("Enero"));
        calendario.mesAnterior();
        calendario.mesAnterior();
        QCOMPARE(calendario.mes(), 10);
        QCOMPARE(calendario.nombreMes(), QString("Noviembre"));
        calendario.irAAnio(2027);
        QCOMPARE(calendario.anio(), 2027);
        QCOMPARE(calendario.mes(), 10);

        calendario.setTexto("pronto");
        calendario.abrir();
        QCOMPARE(calendario.anio(), today.year());
        QCOMPARE(calendario.mes(), today.month() - 1);
    }

    void yearsAroundTheShownAndTheCurrentYear() {
        CalendarioCampo calendario;
        const int now = QDate::currentDate().year();
        calendario.setTexto(QString::number(now + 20) + "-06-01");
        calendario.abrir();
        const QVariantList years = calendario.anios();
        QCOMPARE(years.first().toMap().value("value").toInt(), now - 5);
        QCOMPARE(years.last().toMap().value("value").toInt(), now + 25);
        QCOMPARE(years.size(), 31);
        QCOMPARE(years.first().toMap().value("label").toString(), QString::number(now - 5));
    }

    void aChosenDayWritesItsText() {
        CalendarioCampo calendario;
        QCOMPARE(calendario.elegir(2026, 0, 5), QString("2026-01-05"));
        QCOMPARE(calendario.elegir(2026, 11, 31), QString("2026-12-31"));
        QCOMPARE(calendario.elegir(2026, 1, 30), QString());
        QVERIFY(calendario.esElegida("2026-01-05", 2026, 0, 5));
        QVERIFY(!calendario.esElegida("2026-01-05", 2026, 1, 5));
        QVERIFY(!calendario.esElegida("", 2026, 0, 5));
        const QDate today = QDate::currentDate();
        QVERIFY(calendario.esHoy(today.year(), today.month() - 1, today.day()));
    }

    void sixWeeksFromMonday_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("corners"); // first, first of the month, last: "anio-mes-dia delMes"
        QTest::newRow("month starting on a Monday")
            << "2027-02-14" << QStringList{"2027-1-1 1", "2027-1-1 1", "2027-2-14 0"};
        QTest::newRow("month starting on a Sunday")
            << "2026-03-10" << QStringList{"2026-1-23 0", "2026-2-1 1", "2026-3-5 0"};
        QTest::newRow("across the year") << "2026-12-31" << QStringList{"2026-10-30 0", "2026-11-1 1", "2027-0-10 0"};
    }
    void sixWeeksFromMonday() {
        QFETCH(QString, texto);
        QFETCH(QStringList, corners);
        CalendarioCampo calendario;
        calendario.setTexto(texto);
        calendario.abrir();
        const QVariantList dias = calendario.dias();
        QCOMPARE(dias.size(), 42);
        auto show = [](const QVariant &v) {
            const QVariantMap d = v.toMap();
            return QStringLiteral("%1-%2-%3 %4")
                .arg(d.value("anio").toInt())
                .arg(d.value("mes").toInt())
                .arg(d.value("dia").toInt())
                .arg(d.value("delMes").toBool() ? 1 : 0);
        };
        int first = 0;
        while (!dias.at(first).toMap().value("delMes").toBool())
            ++first;
        QCOMPARE(QStringList({show(dias.first()), show(dias.at(first)), show(dias.last())}), corners);
        QCOMPARE(calendario.diasSemana(), QStringList({"lu", "ma", "mi", "ju", "vi", "sá", "do"}));
    }

    void spanishMonthNames() {
        const QStringList expected{"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                   "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(CalendarioCampo::nombreDeMes(m), expected[m - 1]);
    }

    void timeTexts_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("hora");   // -1: no time
        QTest::addColumn<int>("minuto"); // index into the minute list
        QTest::newRow("one digit hour") << "9:00" << 9 << 0;
        QTest::newRow("two digits") << "14:30" << 14 << 6;
        QTest::newRow("with seconds") << "08:15:00" << 8 << 3;
        QTest::newRow("odd minute rounds down") << "10:59" << 10 << 11;
        QTest::newRow("blanks around") << " 7:05 " << 7 << 1;
        QTest::newRow("hour 24") << "24:00" << -1 << 0;
        QTest::newRow("minute 60") << "10:60" << -1 << 0;
        QTest::newRow("no minutes") << "10" << -1 << 0;
        QTest::newRow("words") << "mediodía" << -1 << 0;
        QTest::newRow("empty") << "" << -1 << 0;
    }
    void timeTexts() {
        QFETCH(QString, texto);
        QFETCH(int, hora);
        QFETCH(int, minuto);
        QCOMPARE(RelojCampo::leer(texto).has_value(), hora >= 0);
        RelojCampo reloj;
        reloj.setTexto(texto);
        reloj.abrir();
        QCOMPARE(reloj.hora(), hora >= 0 ? hora : 9); // no time opens on 09:00
        QCOMPARE(reloj.minuto(), minuto);
    }

    void timeChoices() {
        RelojCampo reloj;
        QCOMPARE(reloj.horas().size(), 24);
        QCOMPARE(reloj.horas().first(), QString("00"));
        QCOMPARE(reloj.horas().last(), QString("23"));
        QCOMPARE(reloj.minutos(), QStringList({"00", "05", "10", "15", "20", "25", "30", "35", "40", "45", "50", "55"}));
        QCOMPARE(reloj.elegir(9, 0), QString("09:00"));
        QCOMPARE(reloj.elegir(23, 11), QString("23:55"));
        QCOMPARE(reloj.elegir(24, 0), QString());
        QCOMPARE(reloj.elegir(0, 12), QString());
        QCOMPARE(reloj.elegir(-1, 0), QString());
    }
};

QTEST_MAIN(TestCastingCampos)
#include "tst_casting_campos.moc"
