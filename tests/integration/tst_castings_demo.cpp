// Castings in the whole window against the demo server: an administrator creates a casting through
// the form sheet, edits it through a card's actions and deletes it after the confirmation.

#include "app_window.h"
#include "demo_server.h"
#include "item_find.h"

#include "screens/castings/casting_form.h"
#include "screens/castings/castings_screen.h"
#include "services/auth_service.h"
#include "velmora_app.h"

#include <QPointer>
#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// Drives the whole window as an administrator against a demo server. The test signs in once for
// the test case and opens the castings section. It then creates a casting through the form sheet,
// edits it from its card's actions and deletes it after confirming. Each step is checked in the
// screen's lists and in the server's request log. Counts are measured against the castings loaded
// at first, and kWaitMs bounds every wait on network work.
constexpr int kWaitMs = 15000;

// A button showing this text.
QQuickItem *button(QQuickWindow *window, const QString &text) {
    // Returns the first shown button whose text matches exactly, or null when there is none.
    return ItemFind::firstShown(ItemFind::top(window), [&](QQuickItem *item) {
        return item->inherits("QQuickAbstractButton") && item->property("text").toString() == text;
    });
}

// The row of the shown casting with this title, -1 when none.
int rowOf(const CastingsScreen &screen, const QString &titulo) {
    // Searches only the filtered list, so the row it returns is the one abrirAcciones expects.
    const QVariantList shown = screen.filtrados();
    for (int i = 0; i < shown.size(); ++i)
        if (shown[i].toMap().value("titulo").toString() == titulo)
            return i;
    return -1;
}

} // namespace

class TestCastingsDemo : public QObject {
    Q_OBJECT

    DemoServer m_server;

private slots:
    void initTestCase() {
        QVERIFY2(AppWindow::startAgainst(m_server), qPrintable(m_server.errorString()));
        // Signs in through the service itself before any window opens; the root view must then
        // already be the main screen.
        const LoginResult login =
            QCoro::waitFor(AuthService::instance().login(u"admin@velmora.co"_s, u"velmora2025"_s));
        QVERIFY2(login.success, qPrintable(login.message));
        QCOMPARE(VelmoraApp::instance().rootView(), u"MainScreenView"_s);
    }
    void cleanupTestCase() {
        // Signs out if the session is still open, so it ends with the test case.
        if (AuthService::instance().isAuthenticated())
            QCoro::waitFor(AuthService::instance().logout());
    }

    void createEditDelete() {
        AppWindow app;
        QVERIFY(app.open());
        QTRY_COMPARE(app.currentView(), u"MainScreenView"_s);
        CastingsScreen *screen = app.openSection<CastingsScreen>(Section::Castings);
        QVERIFY(screen);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading(), kWaitMs);
        const int seeded = screen->castingsCargados().size();
        QVERIFY(seeded > 0);
        QVERIFY(screen->esAdmin());
        // The add button must be shown before it can be clicked.
        QTRY_VERIFY(ItemFind::shownInWindow(app.window(), "castingAdd"));

        // Create through the add button and the form sheet.
        m_server.clearLog();
        ItemFind::click(app.window(), ItemFind::shownInWindow(app.window(), "castingAdd"));
        QTRY_VERIFY(screen->findChild<CastingForm *>());
        // A QPointer reads null once the closing sheet deletes the form, which the wait after
        // guardar relies on.
        QPointer<CastingForm> form = screen->findChild<CastingForm *>();
        QTRY_VERIFY(ItemFind::shownInWindow(app.window(), "formGuardar"));
        QCOMPARE(ItemFind::shownInWindow(app.window(), "formHeading")->property("text").toString(),
                 u"Nuevo casting"_s);
        form->setTitulo(u"Editorial de prueba Velmora"_s);
        form->setDescripcion(u"Casting de prueba"_s);
        form->setFechaCasting(u"2027-02-14"_s);
        form->setHoraDesde(u"09:00"_s);
        form->setHoraHasta(u"12:00"_s);
        form->setCiudad(u"Medellín"_s);
        form->setLugar(u"Estudio Velmora"_s);
        form->setTipo(u"campaña"_s);
        form->setEstado(u"publicado"_s);
        form->guardar();                          // the button may lie below the fold of the scrolled sheet
        QTRY_VERIFY_WITH_TIMEOUT(!form, kWaitMs); // the sheet closed and took the form with it
        // Waits for the reload that holds exactly one casting more than were seeded.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && screen->castingsCargados().size() == seeded + 1,
                                 kWaitMs);
        QVERIFY(m_server.requestLog().contains(u"POST /desktop/api/guardar_casting.php 200"_s));
        // The lowercase search must match the capitalised title, and only that casting.
        screen->setBusqueda(u"editorial de prueba"_s);
        QCOMPARE(screen->cuantos(), 1);
        QVariantMap creado = screen->filtrados().first().toMap();
        QCOMPARE(creado.value("estado").toString(), u"publicado"_s);
        QCOMPARE(creado.value("tipo").toString(), u"campaña"_s);
        QCOMPARE(creado.value("cupos").toInt(), 0); // empty places went as "0"
        QCOMPARE(creado.value("hora_desde").toString(), u"09:00"_s);

        // Edit through the card's actions.
        screen->abrirAcciones(rowOf(*screen, u"Editorial de prueba Velmora"_s));
        QTRY_VERIFY(ItemFind::shownInWindow(app.window(), "accionEditar"));
        ItemFind::click(app.window(), ItemFind::shownInWindow(app.window(), "accionEditar"));
        QTRY_VERIFY(screen->findChild<CastingForm *>());
        form = screen->findChild<CastingForm *>();
        // The form opens in edit mode, filled with the casting's values.
        QVERIFY(form->editando());
        QCOMPARE(form->titulo(), u"Editorial de prueba Velmora"_s);
        QCOMPARE(form->ciudad(), u"Medellín"_s);
        QTRY_VERIFY(ItemFind::shownInWindow(app.window(), "formGuardar"));
        form->setTitulo(u"Editorial de prueba Velmora II"_s);
        form->setCupos(u"6"_s);
        form->setEstado(u"cerrado"_s);
        form->guardar();
        QTRY_VERIFY_WITH_TIMEOUT(!form, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading(), kWaitMs);
        QTRY_COMPARE(screen->cuantos(), 1);
        creado = screen->filtrados().first().toMap();
        QCOMPARE(creado.value("titulo").toString(), u"Editorial de prueba Velmora II"_s);
        QCOMPARE(creado.value("cupos").toInt(), 6);
        QCOMPARE(creado.value("estado").toString(), u"cerrado"_s);
        // The description was not touched in the edit and must be kept.
        QCOMPARE(creado.value("descripcion").toString(), u"Casting de prueba"_s);
        QCOMPARE(screen->castingsCargados().size(), seeded + 1);
        // On tab 3 the casting, now closed, is still the one match of the search.
        screen->setPestana(3);
        QCOMPARE(screen->cuantos(), 1);

        // Delete after the confirmation.
        m_server.clearLog();
        // Row 0 is the edited casting, the only one the search leaves.
        screen->abrirAcciones(0);
        QTRY_VERIFY(ItemFind::shownInWindow(app.window(), "accionEliminar"));
        ItemFind::click(app.window(), ItemFind::shownInWindow(app.window(), "accionEliminar"));
        // Both buttons of the confirmation must be shown before Eliminar is clicked.
        QTRY_VERIFY(button(app.window(), u"Cancelar"_s));
        QTRY_VERIFY(button(app.window(), u"Eliminar"_s));
        ItemFind::click(app.window(), button(app.window(), u"Eliminar"_s));
        QTRY_VERIFY_WITH_TIMEOUT(
            m_server.requestLog().contains(u"POST /desktop/api/eliminar_casting.php 200"_s), kWaitMs);
        // Back to the seeded count, and the search finds nothing.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && screen->castingsCargados().size() == seeded, kWaitMs);
        QCOMPARE(screen->cuantos(), 0);
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }
};

QTEST_MAIN(TestCastingsDemo)
#include "tst_castings_demo.moc"
