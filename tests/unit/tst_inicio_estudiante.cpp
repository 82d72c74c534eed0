// The student's home as a whole: greeting and group, the next class from a clock the test sets, a
// countdown that recounts by itself while the home is shown (at the whole minute, and into "¡Es
// ahora!" at the start, without a reload) and stays still while it is hidden.

#include "portal_fixtures.h"

#include "screens/portal/inicio_estudiante.h"
#include "screens/portal/reloj.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

namespace {

QVariantMap answer(const QString &fixture) {
    return QJsonDocument::fromJson(PortalFixtures::bytes(fixture)).toVariant().toMap();
}

QDateTime at(const char *text) {
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
}

} // namespace

class TestInicioEstudiante : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Reloj::instance().soltar(); }

    void readsTheAnswers() {
        Reloj::instance().fijar(at("2026-03-14T09:14:30")); // the clock runs on while the test reads
        InicioEstudiante inicio;
        inicio.setPersona({{QStringLiteral("nombres"), QStringLiteral("  ana maría ")},
                           {QStringLiteral("telefono"), QStringLiteral("300")}});
        inicio.setAcademico(answer(QStringLiteral("academico_estudiante.json")));
        QCOMPARE(inicio.saludo(), QStringLiteral("HOLA, ANA"));
        QCOMPARE(inicio.grupo(), QStringLiteral("Grupo Pasarela Sábados 2-5"));
        QCOMPARE(inicio.fechaClase(), QStringLiteral("SÁBADO 14 DE MARZO · 2:00 PM"));
        QCOMPARE(inicio.cuenta(), QStringLiteral("¡Es hoy! Faltan 4 h 45 min"));
        QCOMPARE(inicio.porcentaje(), QStringLiteral("75%"));
        QCOMPARE(inicio.colorAnillo().name(), QStringLiteral("#c9a06e"));
        QCOMPARE(inicio.conteo(), QStringLiteral("3 de 4 clases"));
        QVERIFY(inicio.hayRacha());
        QCOMPARE(inicio.lineaRacha(), QStringLiteral("Racha de 2 clases seguidas"));
        QCOMPARE(inicio.puntos(), (QVariantList{true, false, true, true}));
        QVERIFY(inicio.perfilVisible());
        QCOMPARE(inicio.perfilPorcentaje(), QStringLiteral("9%"));
        // What a screen reader says for the two cards, by the names the view binds.
        QCOMPARE(inicio.property("resumenAsistencias").toString(),
                 QStringLiteral("Mis asistencias: 75%, 3 de 4 clases, Racha de 2 clases seguidas"));
        QCOMPARE(inicio.property("resumenPerfil").toString(),
                 QStringLiteral("Tu perfil: 9% completo, completa tus datos y medidas"));

        QVERIFY(!inicio.bookVisible());
        inicio.setBook({QVariantMap{{QStringLiteral("url"), QStringLiteral("http://127.0.0.1:9/b.jpg")}}});
        QVERIFY(!inicio.bookVisible()); // photos alone do not make the student a model here
        inicio.setEsModelo(true);
        QVERIFY(inicio.bookVisible());
        QCOMPARE(inicio.fotosBook().size(), 1);
    }

    void withoutAGroup() {
        InicioEstudiante inicio;
        inicio.setAcademico(answer(QStringLiteral("academico_vacio.json")));
        QCOMPARE(inicio.saludo(), QStringLiteral("HOLA, "));
        QCOMPARE(inicio.grupo(), QStringLiteral("Velmora"));
        QCOMPARE(inicio.fechaClase(), QStringLiteral("—"));
        QCOMPARE(inicio.cuenta(), QString());
        QCOMPARE(inicio.porcentaje(), QStringLiteral("0%"));
        QCOMPARE(inicio.lineaRacha(), QStringLiteral("Aún no hay clases registradas"));
        inicio.setActivo(true);
        QVERIFY(!inicio.contando()); // nothing to count down to
    }

    void countdownTurnsIntoNowByItself() {
        Reloj::instance().fijar(at("2026-03-14T13:59:58.600"));
        InicioEstudiante inicio;
        inicio.setAcademico(answer(QStringLiteral("academico_estudiante.json")));
        inicio.setActivo(true);
        QCOMPARE(inicio.cuenta(), QStringLiteral("¡Es hoy! Faltan 0 minutos"));
        QVERIFY(inicio.contando());
        QTRY_COMPARE_WITH_TIMEOUT(inicio.cuenta(), QStringLiteral("¡Es ahora! Tu clase está en curso"), 5000);
        QCOMPARE(inicio.fechaClase(), QStringLiteral("SÁBADO 14 DE MARZO · 2:00 PM"));
    }

    void countdownRecountsAtTheWholeMinute() {
        Reloj::instance().fijar(at("2026-03-14T13:01:59.500"));
        InicioEstudiante inicio;
        inicio.setAcademico(answer(QStringLiteral("academico_estudiante.json")));
        inicio.setActivo(true);
        QCOMPARE(inicio.cuenta(), QStringLiteral("¡Es hoy! Faltan 58 minutos"));
        QSignalSpy changed(&inicio, &InicioEstudiante::claseChanged);
        QTRY_COMPARE_WITH_TIMEOUT(inicio.cuenta(), QStringLiteral("¡Es hoy! Faltan 57 minutos"), 5000);
        QCOMPARE(changed.count(), 1);
    }

    void aHiddenHomeStandsStillAndCatchesUpWhenShown() {
        Reloj::instance().fijar(at("2026-03-14T13:59:59.000"));
        InicioEstudiante inicio;
        inicio.setAcademico(answer(QStringLiteral("academico_estudiante.json")));
        QCOMPARE(inicio.cuenta(), QStringLiteral("¡Es hoy! Faltan 0 minutos"));
        QVERIFY(!inicio.contando());
        QTest::qWait(1500);
        QCOMPARE(inicio.cuenta(), QStringLiteral("¡Es hoy! Faltan 0 minutos"));
        inicio.setActivo(true);
        QCOMPARE(inicio.cuenta(), QStringLiteral("¡Es ahora! Tu clase está en curso"));
        inicio.setActivo(false);
        QVERIFY(!inicio.contando());
    }

    void movingTheClockRecountsAtOnce() {
        Reloj::instance().fijar(at("2026-03-14T15:30:00"));
        InicioEstudiante inicio;
        inicio.setAcademico(answer(QStringLiteral("academico_estudiante.json")));
        QCOMPARE(inicio.cuenta(), QStringLiteral("¡Es ahora! Tu clase está en curso"));
        Reloj::instance().fijar(at("2026-03-14T16:05:00"));
        QCOMPARE(inicio.fechaClase(), QStringLiteral("SÁBADO 21 DE MARZO · 2:00 PM"));
        QCOMPARE(inicio.cuenta(), QStringLiteral("Faltan 6 días y 21 h"));
    }
};

QTEST_GUILESS_MAIN(TestInicioEstudiante)
#include "tst_inicio_estudiante.moc"
