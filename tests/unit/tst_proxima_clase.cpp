// The next class of a student's home: the start hour read from the group's name, the class found
// from the weekdays and the clock (around midnight, an hour, a day, the two-hour window), the date
// line and the countdown, and when the countdown must be recounted.

#include "screens/portal/proxima_clase.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Parses ISO text, with optional milliseconds, as local time. A malformed string gives an invalid
// QDateTime, which nextClassAndCountdown rejects with its first check.
QDateTime at(const char *text) {
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
}

} // namespace

class TestProximaClase : public QObject {
    Q_OBJECT

private slots:
    // Small start hours are read as afternoon: 2, 3 and 7 gain twelve, while 8, 9, 12 and 21 stay
    // as written. 0, 22 and 23 give no hour. Only the first dash range in the name is read, so a
    // first range with no usable hour gives none even when a good range follows it.
    void startHourFromTheGroupName_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("hora"); // -1: none
        QTest::newRow("afternoon written short") << "Pasarela Sábados 2-5" << 14;
        QTest::newRow("3 moves to the afternoon") << "Básico 3-6" << 15;
        QTest::newRow("morning") << "Pasarela Sábados 8-12" << 8;
        QTest::newRow("noon stays") << "Pasarela 12-3" << 12;
        QTest::newRow("7 is still afternoon") << "Noche 7-9" << 19;
        QTest::newRow("evening written long") << "Intensivo 21-23" << 21;
        QTest::newRow("en dash and blanks") << "Grupo B 9 – 11" << 9;
        QTest::newRow("late range") << "Nocturno 23-1" << -1;
        QTest::newRow("zero") << "Madrugada 0-2" << -1;
        QTest::newRow("22 is too late") << "Tarde 22-23" << -1;
        QTest::newRow("no range") << "Pasarela Avanzada" << -1;
        QTest::newRow("first range counts") << "2024-2 Grupo 9-12" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void startHourFromTheGroupName() {
        QFETCH(QString, nombre);
        QFETCH(int, hora);
        const std::optional<int> got = ProximaClase::horaInicio(nombre);
        // value_or folds an absent hour into -1, so a single compare covers both outcomes.
        QCOMPARE(got.value_or(-1), hora);
    }

    // The class is the nearest listed weekday at the start hour, and it stays current until two
    // hours after the start. At 15:30 it is still today's class; at 16:00 exactly it is already
    // next week's.
    void nextClassAndCountdown_data() {
        QTest::addColumn<QString>("dias");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QDateTime>("ahora");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("cuenta");
        const QString sab = u"Sábado"_s;
        const QString tarde = u"Pasarela Sábados 2-5"_s;
        // 2026-03-14 is a Saturday.
        QTest::newRow("within the two hours: now")
            << sab << tarde << at("2026-03-14T15:30:00") << "Sábado 14 de marzo · 2:00 PM"
            << "¡Es ahora! Tu clase está en curso";
        // From 16:05 to the next 14:00 a week later is 6 days 21 h 55 min. The minutes are
        // dropped, not rounded up.
        QTest::newRow("two hours past: next week")
            << sab << tarde << at("2026-03-14T16:05:00") << "Sábado 21 de marzo · 2:00 PM"
            << "Faltan 6 días y 21 h";
        QTest::newRow("exactly at the end of the window")
            << sab << tarde << at("2026-03-14T16:00:00") << "Sábado 21 de marzo · 2:00 PM"
            << "Faltan 6 días y 22 h";
        // The countdown switches to minutes only below one hour. At 13:00:00 exactly one hour is
        // left, shown as 1 h 0 min; one second later 59 min 59 s is left, shown as 59 minutos.
        QTest::newRow("an hour before")
            << sab << tarde << at("2026-03-14T13:00:00") << "Sábado 14 de marzo · 2:00 PM"
            << "¡Es hoy! Faltan 1 h 0 min";
        QTest::newRow("under an hour")
            << sab << tarde << at("2026-03-14T13:00:01") << "Sábado 14 de marzo · 2:00 PM"
            << "¡Es hoy! Faltan 59 minutos";
        QTest::newRow("last minute") << sab << tarde << at("2026-03-14T13:59:30")
                                     << "Sábado 14 de marzo · 2:00 PM"
                                     << "¡Es hoy! Faltan 0 minutos";
        // At the start itself the countdown still shows zero minutes; only a later instant counts
        // as in progress.
        QTest::newRow("at the start")
            << sab << tarde << at("2026-03-14T14:00:00") << "Sábado 14 de marzo · 2:00 PM"
            << "¡Es hoy! Faltan 0 minutos";
        QTest::newRow("a second after the start")
            << sab << tarde << at("2026-03-14T14:00:01") << "Sábado 14 de marzo · 2:00 PM"
            << "¡Es ahora! Tu clase está en curso";
        QTest::newRow("hours and minutes")
            << sab << tarde << at("2026-03-14T09:15:00") << "Sábado 14 de marzo · 2:00 PM"
            << "¡Es hoy! Faltan 4 h 45 min";
        // Today and tomorrow follow the calendar day, not a 24-hour span. A full day ahead shows
        // the day count, and one second less shows tomorrow with hours and minutes. At 23:59 the
        // night before an 8:00 class it is tomorrow, and at midnight it is today.
        QTest::newRow("exactly a day")
            << sab << tarde << at("2026-03-13T14:00:00") << "Sábado 14 de marzo · 2:00 PM"
            << "Faltan 1 día y 0 h";
        QTest::newRow("a second under a day: tomorrow")
            << sab << tarde << at("2026-03-13T14:00:01") << "Sábado 14 de marzo · 2:00 PM"
            << "¡Es mañana! Faltan 23 h 59 min";
        QTest::newRow("two days") << sab << tarde << at("2026-03-12T10:00:00")
                                  << "Sábado 14 de marzo · 2:00 PM"
                                  << "Faltan 2 días y 4 h";
        QTest::newRow("a minute before midnight")
            << sab << "Pasarela Sábados 8-12" << at("2026-03-13T23:59:00") << "Sábado 14 de marzo · 8:00 AM"
            << "¡Es mañana! Faltan 8 h 1 min";
        QTest::newRow("at midnight") << sab << "Pasarela Sábados 8-12" << at("2026-03-14T00:00:00")
                                     << "Sábado 14 de marzo · 8:00 AM"
                                     << "¡Es hoy! Faltan 8 h 0 min";
        // A 12 start is written as 12:00 PM.
        QTest::newRow("noon is PM") << sab << "Pasarela 12-3" << at("2026-03-14T11:00:00")
                                    << "Sábado 14 de marzo · 12:00 PM"
                                    << "¡Es hoy! Faltan 1 h 0 min";
        // When more than one weekday is listed, the nearest one ahead wins: from Saturday noon,
        // both this row and the next land on Monday.
        QTest::newRow("evening class")
            << "lunes y miércoles"
            << "Intensivo 21-23" << at("2026-03-14T12:00:00") << "Lunes 16 de marzo · 9:00 PM"
            << "Faltan 2 días y 9 h";
        QTest::newRow("the nearer of two days")
            << "Lun-Vie"
            << "Básico 3-6" << at("2026-03-14T12:00:00") << "Lunes 16 de marzo · 3:00 PM"
            << "Faltan 2 días y 3 h";
        // A name whose range gives no start hour behaves like a name with no range. The date line
        // drops the time, the countdown aims at 23:59 of that day and shows only the day part, and
        // the class counts as in progress once 23:59 has passed.
        QTest::newRow("no time: counts to 23:59")
            << sab << "Pasarela Avanzada" << at("2026-03-14T10:00:00") << "Sábado 14 de marzo"
            << "¡Es hoy!";
        QTest::newRow("no time: a day ahead")
            << sab << "Nocturno 23-1" << at("2026-03-13T10:00:00") << "Sábado 14 de marzo"
            << "Faltan 1 día";
        QTest::newRow("no time: after 23:59")
            << "domingo"
            << "Madrugada 0-2" << at("2026-03-15T23:59:30") << "Domingo 15 de marzo"
            << "¡Es ahora! Tu clase está en curso";
        // Days that cannot be read give no class: the date line is a dash, the countdown is empty
        // and existe is false. This covers an empty text, the short form L-V and a month name.
        QTest::newRow("empty days") << "" << tarde << at("2026-03-14T10:00:00") << "—"
                                    << "";
        QTest::newRow("unreadable days") << "L-V" << tarde << at("2026-03-14T10:00:00") << "—"
                                         << "";
        QTest::newRow("a month is not a day") << "marzo" << tarde << at("2026-03-14T10:00:00") << "—"
                                              << "";
        // The search crosses into the next year. 18:00 is past the 17:00 end of the window, so the
        // class moves a week on.
        QTest::newRow("year end") << "jueves"
                                  << "Básico 3-6" << at("2026-12-31T18:00:00")
                                  << "Jueves 7 de enero · 3:00 PM"
                                  << "Faltan 6 días y 21 h";
    }
    void nextClassAndCountdown() {
        QFETCH(QString, dias);
        QFETCH(QString, nombre);
        QFETCH(QDateTime, ahora);
        QFETCH(QString, fecha);
        QFETCH(QString, cuenta);
        QVERIFY(ahora.isValid());
        // calcular takes the moment as an argument, so each row fixes the clock instead of reading
        // the system time.
        const ProximaClase clase = ProximaClase::calcular(dias, nombre, ahora);
        QCOMPARE(clase.textoFecha(), fecha);
        QCOMPARE(clase.textoCuenta(ahora), cuenta);
        QCOMPARE(clase.existe, fecha != u"—"_s);
    }

    // msHastaCambio waits until 1 ms past the next moment the text can change. Outside the last
    // minute that is when the minute count drops: 90 s before the start it drops just after 60 s
    // remain, which is 30 000 ms later, so the wait is 30 001 ms. Inside the last minute the wait
    // is to each next second, so the switch to in progress is caught. Once the class has started,
    // the wait is a full minute.
    void recountsAtTheNextMinuteAndEverySecondAtTheEnd_data() {
        QTest::addColumn<QDateTime>("ahora");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<bool>("cambia");
        QTest::newRow("90 s before") << at("2026-03-14T13:58:30.000") << qint64(30001) << true;
        QTest::newRow("hours before, on the minute") << at("2026-03-14T10:00:00.000") << qint64(1) << true;
        // In the last minute the wait only reaches the next second, even though 0 minutos does not
        // change.
        QTest::newRow("in the last minute") << at("2026-03-14T13:59:30.250") << qint64(751) << false;
        QTest::newRow("last second") << at("2026-03-14T13:59:59.500") << qint64(501) << true;
        QTest::newRow("started") << at("2026-03-14T14:10:00.000") << qint64(60000) << false;
    }
    void recountsAtTheNextMinuteAndEverySecondAtTheEnd() {
        QFETCH(QDateTime, ahora);
        QFETCH(qint64, ms);
        QFETCH(bool, cambia);
        const ProximaClase clase = ProximaClase::calcular(u"Sábado"_s, u"Pasarela Sábados 2-5"_s, ahora);
        QCOMPARE(clase.msHastaCambio(ahora), ms);
        // Right after that wait the text reads differently where it can change at all, and never before.
        QCOMPARE(clase.textoCuenta(ahora) != clase.textoCuenta(ahora.addMSecs(ms)), cambia);
        QCOMPARE(clase.textoCuenta(ahora), clase.textoCuenta(ahora.addMSecs(ms - 1)));
    }
};

QTEST_GUILESS_MAIN(TestProximaClase)
#include "tst_proxima_clase.moc"
