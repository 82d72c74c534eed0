// The student's home as a whole: greeting and group, the next class from a clock the test sets, a
// countdown that recounts by itself while the home is shown (at the whole minute, and into "¡Es
// ahora!" at the start, without a reload) and stays still while it is hidden.

#include "portal_fixtures.h"

#include "screens/portal/clock.h"
#include "screens/portal/inicio_estudiante.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Parses a fixture's bytes as JSON into the map setAcademico takes; a document whose top is not an
// object gives an empty map.
QVariantMap answer(const QString &fixture) {
    return QJsonDocument::fromJson(PortalFixtures::bytes(fixture)).toVariant().toMap();
}

// ISO text without an offset, so the time is local; milliseconds let a test start just before a
// second or minute edge.
QDateTime at(const char *text) {
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
}

} // namespace

class TestInicioEstudiante : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function; releasing the Clock here keeps a time set by one test from
    // reaching the next.
    void cleanup() { Clock::instance().release(); }

    void readsTheAnswers() {
        Clock::instance().set(at("2026-03-14T09:14:30")); // the clock runs on while the test reads
        InicioEstudiante inicio;
        // The greeting trims, keeps the first given name and upper-cases it: "  ana maría "
        // becomes "ANA".
        inicio.setPersona({{u"nombres"_s, u"  ana maría "_s}, {u"telefono"_s, u"300"_s}});
        inicio.setAcademico(answer(u"academico_estudiante.json"_s));
        QCOMPARE(inicio.saludo(), u"HOLA, ANA"_s);
        QCOMPARE(inicio.grupo(), u"Grupo Pasarela Sábados 2-5"_s);
        QCOMPARE(inicio.fechaClase(), u"SÁBADO 14 DE MARZO · 2:00 PM"_s);
        // From 09:14:30 to 2:00 PM is 4 h 45 min 30 s; the seconds are dropped, not rounded up.
        QCOMPARE(inicio.cuenta(), u"¡Es hoy! Faltan 4 h 45 min"_s);
        QCOMPARE(inicio.porcentaje(), u"75%"_s);
        // 75 % is at least 50 and under 80, which is the gold band of the ring.
        QCOMPARE(inicio.colorAnillo().name(), u"#c9a06e"_s);
        QCOMPARE(inicio.conteo(), u"3 de 4 clases"_s);
        QVERIFY(inicio.hayRacha());
        QCOMPARE(inicio.lineaRacha(), u"Racha de 2 clases seguidas"_s);
        // The dots read oldest to newest, left to right.
        QCOMPARE(inicio.puntos(), (QVariantList{true, false, true, true}));
        QVERIFY(inicio.perfilVisible());
        // Only one of the two keys set above is a profile key: 1 of 11 is 9.09 %, shown as 9%.
        QCOMPARE(inicio.perfilPorcentaje(), u"9%"_s);
        // What a screen reader says for the two cards, by the names the view binds.
        QCOMPARE(inicio.property("resumenAsistencias").toString(),
                 u"Mis asistencias: 75%, 3 de 4 clases, Racha de 2 clases seguidas"_s);
        QCOMPARE(inicio.property("resumenPerfil").toString(),
                 u"Tu perfil: 9% completo, completa tus datos y medidas"_s);

        // The book stays hidden until both the photos and setEsModelo(true) are in.
        QVERIFY(!inicio.bookVisible());
        inicio.setBook({QVariantMap{{u"url"_s, u"http://127.0.0.1:9/b.jpg"_s}}});
        QVERIFY(!inicio.bookVisible()); // photos alone do not make the student a model here
        inicio.setEsModelo(true);
        QVERIFY(inicio.bookVisible());
        QCOMPARE(inicio.fotosBook().size(), 1);
    }

    // An empty academic answer and no persona: each field falls back to a fixed text instead of
    // failing.
    void withoutAGroup() {
        InicioEstudiante inicio;
        inicio.setAcademico(answer(u"academico_vacio.json"_s));
        QCOMPARE(inicio.saludo(), u"HOLA, "_s);
        QCOMPARE(inicio.grupo(), u"Velmora"_s);
        QCOMPARE(inicio.fechaClase(), u"—"_s);
        // No next class means no countdown text at all.
        QCOMPARE(inicio.cuenta(), QString());
        QCOMPARE(inicio.porcentaje(), u"0%"_s);
        QCOMPARE(inicio.lineaRacha(), u"Aún no hay clases registradas"_s);
        inicio.setActivo(true);
        QVERIFY(!inicio.contando()); // nothing to count down to
    }

    void countdownTurnsIntoNowByItself() {
        // 1.4 s before the class: the text still reads 0 minutes, and the test waits for it to
        // flip without touching the home again.
        Clock::instance().set(at("2026-03-14T13:59:58.600"));
        InicioEstudiante inicio;
        inicio.setAcademico(answer(u"academico_estudiante.json"_s));
        inicio.setActivo(true);
        QCOMPARE(inicio.cuenta(), u"¡Es hoy! Faltan 0 minutos"_s);
        QVERIFY(inicio.contando());
        QTRY_COMPARE_WITH_TIMEOUT(inicio.cuenta(), u"¡Es ahora! Tu clase está en curso"_s, 5000);
        // Turning into "now" keeps the date of the class that is running.
        QCOMPARE(inicio.fechaClase(), u"SÁBADO 14 DE MARZO · 2:00 PM"_s);
    }

    void countdownRecountsAtTheWholeMinute() {
        // Half a second before 13:02:00, 58 min 0.5 s remain, read as 58; just past it, 57 min 59
        // s remain, read as 57.
        Clock::instance().set(at("2026-03-14T13:01:59.500"));
        InicioEstudiante inicio;
        inicio.setAcademico(answer(u"academico_estudiante.json"_s));
        inicio.setActivo(true);
        QCOMPARE(inicio.cuenta(), u"¡Es hoy! Faltan 58 minutos"_s);
        QSignalSpy changed(&inicio, &InicioEstudiante::claseChanged);
        QTRY_COMPARE_WITH_TIMEOUT(inicio.cuenta(), u"¡Es hoy! Faltan 57 minutos"_s, 5000);
        // The wait saw exactly one claseChanged: the recount at the minute edge.
        QCOMPARE(changed.count(), 1);
    }

    void aHiddenHomeStandsStillAndCatchesUpWhenShown() {
        // One second before 2:00 PM, and setActivo has not been called, so the home is not
        // counting.
        Clock::instance().set(at("2026-03-14T13:59:59.000"));
        InicioEstudiante inicio;
        inicio.setAcademico(answer(u"academico_estudiante.json"_s));
        QCOMPARE(inicio.cuenta(), u"¡Es hoy! Faltan 0 minutos"_s);
        QVERIFY(!inicio.contando());
        // The clock passes 2:00 PM during this wait, yet the hidden home keeps its old text.
        QTest::qWait(1500);
        QCOMPARE(inicio.cuenta(), u"¡Es hoy! Faltan 0 minutos"_s);
        inicio.setActivo(true);
        // Being shown recounts at once, without waiting for the next tick.
        QCOMPARE(inicio.cuenta(), u"¡Es ahora! Tu clase está en curso"_s);
        inicio.setActivo(false);
        QVERIFY(!inicio.contando());
    }

    void movingTheClockRecountsAtOnce() {
        Clock::instance().set(at("2026-03-14T15:30:00"));
        InicioEstudiante inicio;
        inicio.setAcademico(answer(u"academico_estudiante.json"_s));
        QCOMPARE(inicio.cuenta(), u"¡Es ahora! Tu clase está en curso"_s);
        // Moving the clock alone recounts at once: at 16:05 the home already targets the next
        // Saturday.
        Clock::instance().set(at("2026-03-14T16:05:00"));
        QCOMPARE(inicio.fechaClase(), u"SÁBADO 21 DE MARZO · 2:00 PM"_s);
        // From 16:05 to Saturday 21 at 2:00 PM is 6 days 21 h 55 min; once days are shown the
        // minutes are dropped.
        QCOMPARE(inicio.cuenta(), u"Faltan 6 días y 21 h"_s);
    }
};

// A QCoreApplication runs the event loop while QTRY_* and qWait wait, which is what lets the home
// recount by itself.
QTEST_GUILESS_MAIN(TestInicioEstudiante)
#include "tst_inicio_estudiante.moc"
