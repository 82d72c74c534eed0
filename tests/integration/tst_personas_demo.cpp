// The people section in the whole window against the demo server: an administrator signs in, opens
// "Personas", searches, filters through the panel, sorts, selects and deletes a person.

#include "app_window.h"
#include "demo_server.h"
#include "item_find.h"
#include "keyboard.h"

#include "screens/personas/personas_filtros_panel.h"
#include "screens/personas/personas_screen.h"
#include "services/auth_service.h"
#include "services/ui.h"

#include <QQuickItem>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
constexpr int kWaitMs = 20000;

// A QObject of that type held by any item of the window (section screens live in loaders).
} // namespace

class TestPersonasDemo : public QObject {
    Q_OBJECT

    DemoServer m_server;

private slots:
    void initTestCase() { QVERIFY2(AppWindow::startAgainst(m_server), qPrintable(m_server.errorString())); }

    void searchFilterSortSelectDelete() {
        AppWindow app;
        QVERIFY(app.open());
        QVERIFY(app.signIn(u"admin@velmora.co"_s, u"velmora2025"_s, kWaitMs));

        PersonasScreen *screen = app.openSection<PersonasScreen>(Section::Personas);
        QVERIFY(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->total() > 0, kWaitMs);
        const int total = screen->total();
        QQuickWindow *w = app.window();
        QTRY_VERIFY(ItemFind::shownInWindow(w, "personasGrid"));

        // Search by the surname of the first row, typed into the field.
        const QString apellido =
            screen->modelo()->persona(0).value("apellidos").toString().split(' ').first();
        QQuickItem *search = ItemFind::shownInWindow(w, "searchField");
        QVERIFY(search);
        search->forceActiveFocus();
        Keyboard::sendText(w, apellido);
        QTRY_VERIFY(screen->mostradas() < total);
        QVERIFY(screen->mostradas() >= 1);
        QCOMPARE(screen->lineaConteo(),
                 QString::number(screen->mostradas()) + " de " + QString::number(total) + " personas");
        QTest::keyClick(w, Qt::Key_Escape);
        QTRY_COMPARE(screen->mostradas(), total);

        // Filter through the panel: models only.
        ItemFind::click(w, ItemFind::shownInWindow(w, "filterButton"));
        QTRY_VERIFY(screen->findChild<PersonasFiltrosPanel *>());
        PersonasFiltrosPanel *panel = screen->findChild<PersonasFiltrosPanel *>();
        QTRY_VERIFY(ItemFind::shownInWindow(w, "seeButton"));
        panel->tocar("rol", "modelo");
        const int modelos = panel->cuantasFinal();
        QVERIFY(modelos > 0 && modelos < total);
        ItemFind::click(w, ItemFind::shownInWindow(w, "seeButton"));
        QTRY_COMPARE(screen->mostradas(), modelos);
        QCOMPARE(screen->chipsFiltro(), QStringList{"Modelos"});

        // Sort newest first.
        screen->elegirOrden(4);
        const QString primero = screen->modelo()->persona(0).value("creado_en").toString();
        const QString ultimo = screen->modelo()->persona(modelos - 1).value("creado_en").toString();
        QVERIFY2(primero >= ultimo, qPrintable(primero + " / " + ultimo));

        // Select two, then leave selection mode.
        ItemFind::click(w, ItemFind::shownInWindow(w, "selectButton"));
        QTRY_VERIFY(screen->seleccion()->activa());
        screen->tocar(0);
        screen->tocar(1);
        QCOMPARE(screen->seleccion()->cuenta(), 2);
        QTRY_COMPARE(ItemFind::shownInWindow(w, "selectionCount")->property("text").toString(),
                     QString("2 seleccionadas"));
        ItemFind::click(w, ItemFind::shownInWindow(w, "selectButton"));
        QTRY_VERIFY(!screen->seleccion()->activa());

        // Delete the first shown person through the dialog.
        const QVariantMap victima = screen->modelo()->persona(0);
        const int id = victima.value("id").toInt();
        QSignalSpy dialogs(&Ui::instance(), &Ui::confirmRequested);
        screen->opcion(id, "delete");
        QTRY_COMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.first().at(1).toString(), QString("Eliminar persona"));
        Ui::instance().closeTop(true); // the dialog's "Eliminar"
        QTRY_COMPARE_WITH_TIMEOUT(screen->total(), total - 1, kWaitMs);
        for (int row = 0; row < screen->mostradas(); ++row)
            QVERIFY(screen->modelo()->persona(row).value("id").toInt() != id);
        QVERIFY(m_server.requestLog().join('\n').contains("POST /desktop/api/eliminar_persona.php"));
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }
};

QTEST_MAIN(TestPersonasDemo)
#include "tst_personas_demo.moc"
