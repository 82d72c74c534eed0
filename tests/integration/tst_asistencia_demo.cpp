// Attendance and grades in the whole window against the demo server: a teacher registers today's
// attendance of a group, sees the date checked, types grades in a student's file and finds them
// there again when the file is opened anew.

#include "app_window.h"
#include "demo_server.h"
#include "item_find.h"

#include "screens/grupos/asistencia_reglas.h"
#include "screens/grupos/estudiante_detalle_screen.h"
#include "screens/grupos/grupo_detalle_screen.h"
#include "screens/grupos/grupos_screen.h"
#include "screens/grupos/notas_editor.h"
#include "screens/grupos/registro_asistencia.h"
#include "services/auth_service.h"
#include "services/ui.h"

#include <QDate>
#include <QPointer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Drives the whole window against a demo server as a teacher. It picks an active group whose class
// dates include today and saves today's attendance through the register sheet's keys. It then
// checks that the group's detail reloads with today checked and the right count, and reopens the
// register to see the saved state. Finally it types grades in the first student's file and reads
// them back after opening the file again. The test uses the real current date, and kWaitMs bounds
// every wait on network work.
constexpr int kWaitMs = 15000;

// Finds a date's row by its text and returns its registrada flag; a date that is not listed counts
// as not registered.
bool registrada(const RegistroAsistencia *r, const QString &fecha) {
    for (const QVariant &f : r->fechas())
        if (f.toMap().value("texto").toString() == fecha)
            return f.toMap().value("registrada").toBool();
    return false;
}

} // namespace

class TestAsistenciaDemo : public QObject {
    Q_OBJECT

    DemoServer m_server;

private slots:
    // Starts the demo server and points the application at it once, before any test runs.
    void initTestCase() { QVERIFY2(AppWindow::startAgainst(m_server), qPrintable(m_server.errorString())); }

    void registerTodayThenGradeAndReadBack() {
        AppWindow app;
        QVERIFY(app.open());
        QVERIFY(app.signIn(u"docente@velmora.co"_s, u"velmora2025"_s, kWaitMs));

        GruposScreen *grupos = nullptr;
        QTRY_VERIFY((grupos = ItemFind::newestInWindow<GruposScreen>(app.window())));
        QTRY_VERIFY_WITH_TIMEOUT(!grupos->loading() && !grupos->activos().isEmpty(), kWaitMs);

        // The seeded calendars hold a class on every weekday: find an active group with students
        // whose class dates include today.
        const QString hoy = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
        QVariantMap grupo;
        for (const QVariant &t : grupos->activos()) {
            const QVariantMap g = t.toMap().value("grupo").toMap();
            // A detail screen is built outside the window for each group only to load its students
            // and classes; the loop stops at the first group that has students and a class today.
            GrupoDetalleScreen probe(&AuthService::instance(), g);
            QTRY_VERIFY_WITH_TIMEOUT(!probe.loading(), kWaitMs);
            const QVariantMap data = probe.data();
            if (!data.value("estudiantes").toList().isEmpty() &&
                AsistenciaReglas::fechasDeClase(data.value("clases").toList(), probe.grupoActual())
                    .contains(hoy)) {
                grupo = g;
                break;
            }
        }
        QVERIFY2(!grupo.isEmpty(), "no seeded group has a class today");

        grupos->abrir(grupo);
        QTRY_COMPARE(app.currentView(), u"GrupoDetalleScreenView"_s);
        GrupoDetalleScreen *detail = ItemFind::newestInWindow<GrupoDetalleScreen>(app.window());
        QTRY_VERIFY_WITH_TIMEOUT(!detail->loading(), kWaitMs);
        const QVariantList estudiantes = detail->data().value("estudiantes").toList();

        // Today is a class date: the register opens on it, everybody marked.
        detail->registrarAsistencia();
        QPointer<RegistroAsistencia> registro;
        QTRY_VERIFY((registro = ItemFind::newestInWindow<RegistroAsistencia>(app.window())));
        QCOMPARE(registro->fecha(), hoy);
        // Today starts unregistered, so the registered state seen later comes from this test's
        // save.
        QVERIFY(!registrada(registro, hoy));
        // With two or more students, Down moves to the next row and Space toggles it, leaving the
        // first student as marked.
        if (estudiantes.size() > 1)
            QVERIFY(registro->tecla(Qt::Key_Down, Qt::NoModifier) &&
                    registro->tecla(Qt::Key_Space, Qt::NoModifier));
        // Read after the toggling, so it is the count that is saved.
        const int presentes = int(registro->presentes().size());
        // Ctrl+Return saves the register.
        QVERIFY(registro->tecla(Qt::Key_Return, Qt::ControlModifier));
        QTRY_VERIFY_WITH_TIMEOUT(!registro->abierto(), kWaitMs); // the sheet closed
        // The detail reloads and the date now carries its check.
        const auto hoyRegistrado = [&] {
            // The first date row is expected to be today; its check appears only after the detail
            // has reloaded.
            const QVariantList f = detail->asistencias().value("fechas").toList();
            return !f.isEmpty() && f.first().toMap().value("registrada").toBool();
        };
        QTRY_VERIFY_WITH_TIMEOUT(hoyRegistrado(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!detail->loading(), kWaitMs);
        // At least two loads of the group: the first on opening it and one after the save.
        QCOMPARE(m_server.requestLog().filter(u"GET /desktop/api/ver_grupo.php"_s).size() >= 2, true);
        const QVariantList filas = detail->asistencias().value("fechas").toList();
        QVERIFY(!filas.isEmpty());
        QCOMPARE(filas.first().toMap().value("fecha").toString(), hoy);
        QVERIFY(filas.first().toMap().value("registrada").toBool());
        // The subtitle starts with present over total, e.g. 2 of 3 students gives "2/3 presentes".
        QVERIFY(filas.first()
                    .toMap()
                    .value("subtitulo")
                    .toString()
                    .startsWith(QString::number(presentes) + "/" + QString::number(estudiantes.size()) +
                                " presentes"));
        // Reopening the register on today must show it registered, with the same number present,
        // as read back from the server.
        detail->registrarAsistencia(hoy);
        QTRY_VERIFY((registro = ItemFind::newestInWindow<RegistroAsistencia>(app.window())) &&
                    registro->abierto());
        QVERIFY(registrada(registro, hoy));
        QCOMPARE(int(registro->presentes().size()), presentes);
        Ui::instance().closeTop();
        QTRY_VERIFY(!registro->abierto());

        // The first student was kept present: today is in the file; type grades for semester 3.
        detail->abrirFicha(0);
        QTRY_COMPARE(app.currentView(), u"EstudianteDetalleScreenView"_s);
        EstudianteDetalleScreen *ficha = ItemFind::newestInWindow<EstudianteDetalleScreen>(app.window());
        QTRY_VERIFY_WITH_TIMEOUT(!ficha->loading(), kWaitMs);
        // On failure, the message lists the dates the file did show.
        QVERIFY2(ficha->fechas().contains(hoy), qPrintable(ficha->fechas().join(',')));
        NotasEditor *editor = ficha->editor();
        QVERIFY(editor);
        editor->elegirSemestre(3);
        QTRY_COMPARE(editor->semestre(), 3);
        // Twelve field texts; "4,5" checks that a decimal comma is accepted.
        const QStringList notas{"4,5", "3.8", "", "5", "2", "", "", "", "4", "4", "4", "4"};
        for (int i = 0; i < notas.size(); ++i)
            editor->setTexto(i, notas.at(i));
        // Reading the twelve fields as three areas of four and leaving blanks out of each mean
        // gives (4.5+3.8+5)/3 = 4.43, then 2, then 4; 10.43/3 = 3.48, shown as 3.5.
        QCOMPARE(editor->promedioTexto(), QString("3.5")); // (4.43 + 2 + 4) / 3: each area weighs the same
        editor->guardar();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->saving(), kWaitMs);
        // After a successful save the editor no longer holds unsaved changes.
        QVERIFY(!editor->sucio()); // "4,5" typed and 4.5 stored are the same grade
        Ui::instance().closeTop();
        QTRY_COMPARE(app.currentView(), u"GrupoDetalleScreenView"_s);

        // Opened anew, the file reads the grades back from the server.
        detail->abrirFicha(0);
        QTRY_COMPARE(app.currentView(), u"EstudianteDetalleScreenView"_s);
        ficha = ItemFind::newestInWindow<EstudianteDetalleScreen>(app.window());
        QTRY_VERIFY_WITH_TIMEOUT(!ficha->loading(), kWaitMs);
        editor = ficha->editor();
        editor->elegirSemestre(3);
        QTRY_COMPARE(editor->semestre(), 3);
        // The comma grade comes back with a point, since the server stores the number.
        QCOMPARE(editor->textos(), QStringList({"4.5", "3.8", "", "5", "2", "", "", "", "4", "4", "4", "4"}));

        const QStringList log = m_server.requestLog();
        // Exactly one attendance save and one grade save: reopening the register and the file sent
        // no further writes.
        QCOMPARE(log.filter(u"POST /desktop/api/guardar_asistencia.php 200"_s).size(), 1);
        QCOMPARE(log.filter(u"POST /desktop/api/guardar_nota.php 200"_s).size(), 1);
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }
};

QTEST_MAIN(TestAsistenciaDemo)
#include "tst_asistencia_demo.moc"
