// Groups in the whole window against the demo server: an administrator creates a group, adds a
// class to its calendar, opens the group from the dashboard's agenda row, and graduates it.

#include "app_window.h"
#include "demo_server.h"
#include "item_find.h"

#include "screens/dashboard/dashboard_screen.h"
#include "screens/grupos/clase_form.h"
#include "screens/grupos/grupo_detalle_screen.h"
#include "screens/grupos/grupo_form.h"
#include "screens/grupos/grupos_screen.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "utils/dias_semana.h"

#include <QDate>
#include <QPointer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Drives the window as an administrator against a demo server through a group's whole course. The
// test creates a group on all seven weekdays from today and adds a class dated today. It then
// finds the group in the dashboard's agenda for today, opens it from there, graduates it and
// checks that it moved from the active tiles to the graduated ones. Groups are found by name, so
// kNombre must not match a seeded group.
constexpr int kWaitMs = 15000;
const QString kNombre = u"Prueba de punta a punta 6-8 pm"_s;
const QString kClase = u"Pasarela con giro doble"_s;

// Returns the group map of the first tile with this name, or an empty map, which the callers treat
// as not found.
QVariantMap tileNamed(const QVariantList &tiles, const QString &nombre) {
    for (const QVariant &t : tiles)
        if (t.toMap().value("nombre").toString() == nombre)
            return t.toMap().value("grupo").toMap();
    return {};
}

// True when any loaded class of the detail has this title.
bool hasClass(const GrupoDetalleScreen *detail, const QString &titulo) {
    for (const QVariant &c : detail->clases())
        if (c.toMap().value("titulo").toString() == titulo)
            return true;
    return false;
}

} // namespace

class TestGruposDemo : public QObject {
    Q_OBJECT

    DemoServer m_server;

private slots:
    void initTestCase() { QVERIFY2(AppWindow::startAgainst(m_server), qPrintable(m_server.errorString())); }

    void createAddClassOpenFromDashboardGraduate() {
        AppWindow app;
        QVERIFY(app.open());
        QVERIFY(app.signIn(u"admin@velmora.co"_s, u"velmora2025"_s, kWaitMs));

        GruposScreen *grupos = nullptr;
        QTRY_VERIFY((grupos = ItemFind::newestInWindow<GruposScreen>(app.window())));
        QTRY_VERIFY_WITH_TIMEOUT(!grupos->loading() && !grupos->activos().isEmpty(), kWaitMs);

        // Create: every weekday, from today, so today's agenda lists it.
        const QString hoy = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
        grupos->nuevo();
        QPointer<GrupoForm> form;
        QTRY_VERIFY((form = ItemFind::newestInWindow<GrupoForm>(app.window())));
        form->setNombre(kNombre);
        // Toggling each canonical day once on a new form chooses all seven, as the edit form later
        // confirms.
        for (const QString &dia : dias_semana::diasCanonicos())
            form->toggleDia(dia);
        form->setFechaInicio(hoy);
        form->guardar();
        QTRY_VERIFY_WITH_TIMEOUT(!form, kWaitMs); // the sheet closed and the form is gone
        QTRY_VERIFY_WITH_TIMEOUT(!tileNamed(grupos->activos(), kNombre).isEmpty(), kWaitMs);
        const QVariantMap grupo = tileNamed(grupos->activos(), kNombre);
        // The server gives the days back as one comma-separated text in canonical order.
        QCOMPARE(grupo.value("dias_semana").toString(),
                 u"Lunes, Martes, Miércoles, Jueves, Viernes, Sábado, Domingo"_s);

        // Add a class dated today from the group's detail.
        grupos->abrir(grupo);
        QTRY_COMPARE(app.currentView(), u"GrupoDetalleScreenView"_s);
        GrupoDetalleScreen *detail = ItemFind::newestInWindow<GrupoDetalleScreen>(app.window());
        QTRY_VERIFY_WITH_TIMEOUT(!detail->loading(), kWaitMs);
        // A new group has no students.
        QCOMPARE(detail->tabEstudiantes(), u"Estudiantes (0)"_s);
        detail->nuevaClase();
        QPointer<ClaseForm> clase;
        QTRY_VERIFY((clase = ItemFind::newestInWindow<ClaseForm>(app.window())));
        // The class form starts on today's date.
        QCOMPARE(clase->fecha(), hoy);
        clase->setTituloClase(kClase);
        clase->setNumeroTexto(u"41"_s);
        clase->guardar();
        QTRY_VERIFY_WITH_TIMEOUT(!clase, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(hasClass(detail, kClase), kWaitMs);
        Ui::instance().closeTop();
        QTRY_COMPARE(app.currentView(), u"MainScreenView"_s);

        // The dashboard's row for today opens the same group.
        DashboardScreen *dashboard = ItemFind::newestInWindow<DashboardScreen>(app.window());
        QVERIFY(dashboard);
        // Asks the dashboard to reload so today's rows include the new group.
        DashboardScreen::requestRefresh();
        QVariantMap row;
        // Scans the rows again on every try until one for the group appears.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QVariant &r : dashboard->hoy())
                    if (r.toMap().value("grupo").toString() == kNombre)
                        row = r.toMap();
                return !row.isEmpty();
            }(),
            kWaitMs);
        QVERIFY2(row.value("temas").toString().contains(kClase), qPrintable(row.value("temas").toString()));
        // Opens the group from the row's id and name, as the agenda row would.
        dashboard->openGroup(row.value("grupoId"), row.value("grupo").toString());
        QTRY_COMPARE(app.currentView(), u"GrupoDetalleScreenView"_s);
        detail = ItemFind::newestInWindow<GrupoDetalleScreen>(app.window());
        QCOMPARE(detail->titulo(), kNombre);
        QTRY_VERIFY_WITH_TIMEOUT(!detail->loading() && hasClass(detail, kClase), kWaitMs);
        Ui::instance().closeTop();
        QTRY_COMPARE(app.currentView(), u"MainScreenView"_s);

        // Graduate it: it moves to the other tab.
        grupos->editar(grupo);
        QTRY_VERIFY((form = ItemFind::newestInWindow<GrupoForm>(app.window())));
        QCOMPARE(form->diasElegidos().size(), 7);
        form->setGraduado(true);
        form->guardar();
        QTRY_VERIFY_WITH_TIMEOUT(!form, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!tileNamed(grupos->graduados(), kNombre).isEmpty(), kWaitMs);
        QVERIFY(tileNamed(grupos->activos(), kNombre).isEmpty());

        const QStringList log = m_server.requestLog();
        QVERIFY(log.contains(u"POST /desktop/api/guardar_clase.php 200"_s));
        // Two group saves: the creation and the graduation.
        QCOMPARE(log.filter(u"POST /desktop/api/guardar_grupo.php 200"_s).size(), 2);
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }
};

QTEST_MAIN(TestGruposDemo)
#include "tst_grupos_demo.moc"
