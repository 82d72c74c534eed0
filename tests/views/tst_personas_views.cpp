/*
 * Drives the people list screen and its filter panel in offscreen windows against a fake HTTP
 * server. It checks layout by role and width, thumbnail loading and failure, search, keyboard
 * navigation, selection, card reuse across a reload, and the filter sheet. Each test gets a fresh
 * server from init, signed in as an administrator, with routes for the list, the groups and two
 * photo addresses; cleanup stops it. The helpers find thumbnails by load status and cards by their
 * shown name. ScriptedUi records the views the screen asks to open, so navigation is checked
 * through those requests instead of real dialogs.
 */
#include "item_find.h"
#include "keyboard.h"
#include "screens/personas/personas_filtros_panel.h"
#include "screens/personas/personas_screen.h"
#include "scripted_ui.h"
#include "service_session.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/view_registry.h"
#include "test_data.h"
#include "test_images.h"
#include "view_test.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Counts the items named thumbnailImage whose status property equals status. With Qt Quick's
// Image.Status, 0 is Null (no source), 1 Ready and 3 Error, so callers use it to tell loaded,
// failed and address-less thumbnails apart.
int withStatus(QQuickItem *root, int status) {
    const QList<QQuickItem *> images = ItemFind::allByName(root, "thumbnailImage");
    return int(std::count_if(images.cbegin(), images.cend(),
                             [status](QQuickItem *i) { return i->property("status").toInt() == status; }));
}

// The list with one more person, whose surname sorts before everybody else's.
QByteArray conAaronArriba() {
    // The extra entry has id 7, so with the six fixture entries a reload serving this list gives
    // the total of seven that the reload test waits for.
    return TestData::withEntry("personas/lista.json", "personas",
                               {{"id", 7}, {"nombres", "Aarón"}, {"apellidos", "Abad"}});
}

// The card that shows that name, or null.
QQuickItem *cardOf(QQuickItem *root, const QString &nombre) {
    // Only visible name labels count, so a label that is present but hidden is skipped. The first
    // visible match wins, so with two visible cards of the same name the first one found is
    // returned.
    for (QQuickItem *name : ItemFind::allByName(root, "cardName")) {
        if (!name->isVisible() || name->property("text").toString() != nombre)
            continue;
        // Walks up from the label to the nearest ancestor named personaCard. If there is none the
        // loop ends at null and null is returned, without trying the next label.
        QQuickItem *card = name;
        while (card && card->objectName() != "personaCard")
            card = card->parentItem();
        return card;
    }
    return nullptr;
}

} // namespace

// The people list, its filter panel and the placeholder load without a QML warning, and the
// keyboard, the search field and the panel's chips work in a window.
class TestPersonasViews : public QObject, ViewSession {
    Q_OBJECT

private slots:
    // Every test starts signed in as an administrator with a six-person list. Only two photo
    // addresses are served, as 300x400 JPEGs in distinct colours, so at most two thumbnails can
    // load.
    void init() {
        QVERIFY(startViewServer({{"nombre", "Ana Ríos"}, {"rol", "admin"}}));
        m_server->on("GET", "/desktop/api/listar_personas.php", TestData::answer("personas/lista.json"));
        m_server->on("GET", "/desktop/api/listar_grupos.php", TestData::answer("personas/grupos.json"));
        m_server->on("GET", "/uploads/fotos/ana.jpg",
                     TestImages::jpegAnswer({300, 400}, QColor(200, 160, 110)));
        m_server->on("GET", "/uploads/book/elena.jpg",
                     TestImages::jpegAnswer({300, 400}, QColor(90, 120, 200)));
    }
    void cleanup() { stopViewServer(); }

    // The rows vary the width across the 900-pixel breakpoint and the role, because the new-person
    // button, its square variant, the select button and the card menus depend on both.
    void viewsLoadCleanly_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("rol");
        QTest::newRow("list wide") << QString(Views::Personas) << QSize(1280, 800) << "admin";
        QTest::newRow("list narrow") << QString(Views::Personas) << QSize(600, 900) << "admin";
        QTest::newRow("list, teacher") << QString(Views::Personas) << QSize(1280, 800) << "docente";
    }
    void viewsLoadCleanly() {
        QFETCH(QString, view);
        QFETCH(QSize, size);
        QFETCH(QString, rol);
        // The role is changed after init has signed in, so the screen built next sees the row's
        // role.
        AuthService::instance().updateUserData({{"rol", rol}});
        ViewTest vt;
        QQuickItem *root = vt.loadView(view, {}, size);
        QVERIFY(root);
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *screen = root->findChild<PersonasScreen *>();
        QVERIFY(screen);
        // The list arrives asynchronously from the fake server, so the total is polled rather than
        // compared once.
        QTRY_COMPARE(screen->total(), 6);
        auto *grid = ItemFind::byName(root, "personasGrid");
        QTRY_VERIFY(grid->property("count").toInt() == 6);
        QVERIFY(grid->isVisible());
        QTRY_VERIFY(ItemFind::byName(root, "cardMenu")); // the cards are made on the grid's next layout
        // Administrators see the select button and card menus. The wide new-person button shows
        // only at 900 or more, the square only below 900. So at 600 wide an administrator sees
        // only the square, and a teacher sees neither.
        QCOMPARE(ItemFind::byName(root, "selectButton")->isVisible(), rol == "admin");
        QCOMPARE(ItemFind::byName(root, "newPersonButton")->isVisible(),
                 rol == "admin" && size.width() >= 900);
        QCOMPARE(ItemFind::byName(root, "newPersonSquare")->isVisible(),
                 rol == "admin" && size.width() < 900);
        QCOMPARE(ItemFind::byName(root, "cardMenu")->isVisible(), rol == "admin");
        QCOMPARE(ItemFind::byName(root, "countLine")->property("text").toString(), QString("6 personas"));
        // Status 1 is Ready. Only the two entries with served photos can reach it; the other four
        // have no photo address.
        QTRY_COMPARE(withStatus(root, 1), 2); // Ana's polaroid and Elena's book, loaded
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    // A photo that is missing on the server or is not a picture leaves the initials tile.
    void aFailedPhotoShowsTheFallback() {
        // Overrides init's routes. One photo answers 404 and the other answers an HTML body
        // labelled image/jpeg, so one fails at the HTTP level and the other when it is decoded.
        m_server->on("GET", "/uploads/fotos/ana.jpg", FakeResponse::html("no", 404));
        FakeResponse notAnImage = FakeResponse::html("<html>not a picture</html>");
        m_server->on("GET", "/uploads/book/elena.jpg", notAnImage.header("Content-Type", "image/jpeg"));
        ViewTest vt;
        QQuickItem *root = vt.loadView(Views::Personas, {}, QSize(1280, 800));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *screen = root->findChild<PersonasScreen *>();
        QTRY_COMPARE(screen->total(), 6);
        // Waiting on the request counts makes sure both fetches happened before the failed
        // statuses are counted. Each address is requested exactly once.
        QTRY_COMPARE(m_server->count("GET", "/uploads/book/elena.jpg"), 1);
        QTRY_COMPARE(m_server->count("GET", "/uploads/fotos/ana.jpg"), 1);
        QTRY_COMPARE(withStatus(root, 3), 2); // both failed
        QCOMPARE(withStatus(root, 0), 4);     // the others have no address
        const QList<QQuickItem *> fallbacks = ItemFind::allByName(root, "thumbnailFallback");
        // All six cards keep their initials tile visible, including the two whose photos failed.
        QCOMPARE(fallbacks.size(), 6);
        for (QQuickItem *fallback : fallbacks)
            QVERIFY(fallback->isVisible());
        // Qt's image loader reports the two failed pictures; nothing else may complain.
        for (const QString &w : vt.warnings())
            QVERIFY2(w.contains("GridThumbnail.qml") && (w.contains("Error") || w.contains("rror")),
                     qPrintable(w));
    }

    void panelLoadsCleanly() {
        // The panel gets the six-person fixture as a shared immutable index and no groups, so this
        // only checks that it loads without a warning.
        auto indice =
            std::make_shared<const PersonasIndice>(TestData::list("personas/lista.json", "personas"));
        // Declared before vt, so the panel is destroyed after the view that holds it as a
        // property.
        PersonasFiltrosPanel panel({}, indice, {});
        ViewTest vt;
        QQuickItem *view = vt.loadView(Views::PersonasFiltros,
                                       {{"panel", QVariant::fromValue<QObject *>(&panel)}}, QSize(380, 800));
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void panelChipsAndFooter() {
        auto indice =
            std::make_shared<const PersonasIndice>(TestData::list("personas/lista.json", "personas"));
        // The groups fixture supplies the group chips, such as the one checked after the role
        // chip.
        const QVariantList grupos = TestData::list("personas/grupos.json", "grupos");
        PersonasFiltrosPanel panel({}, indice, grupos);
        ViewTest vt;
        QQuickItem *view = vt.loadView(Views::PersonasFiltros,
                                       {{"panel", QVariant::fromValue<QObject *>(&panel)}}, QSize(380, 1400));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        // Chip object names embed the label and its count. "Modelos · 2" matches the two people
        // the see button reports once that role is chosen.
        QQuickItem *chip = ItemFind::byName(view, "chip_Modelos · 2");
        QVERIFY(chip);
        ItemFind::click(vt.window(), chip);
        // f() holds the panel's draft filter. The click goes through the window's event delivery,
        // so the new role is polled.
        QTRY_COMPARE(panel.f().rol(), std::optional<QString>("modelo"));
        QCOMPARE(ItemFind::byName(view, "seeButton")->property("text").toString(), QString("Ver 2 personas"));
        QCOMPARE(ItemFind::byName(view, "activeCount")->property("text").toString(),
                 QString("1 filtro activo"));
        QVERIFY(ItemFind::byName(view, "chip_Modelos · 2")->property("checked").toBool());
        QVERIFY(ItemFind::byName(view, "chip_Pasarela A · 2"));
        ItemFind::click(vt.window(), ItemFind::byName(view, "clearAll"));
        // Clearing all filters leaves the role as an empty optional.
        QTRY_VERIFY(!panel.f().rol());
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void keyboard() {
        ViewTest vt;
        QQuickItem *root = vt.loadView(Views::Personas, {}, QSize(1280, 800));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *screen = root->findChild<PersonasScreen *>();
        QTRY_COMPARE(screen->total(), 6);
        QQuickWindow *w = vt.window();
        QQuickItem *search = ItemFind::byName(root, "searchField");
        QQuickItem *grid = ItemFind::byName(root, "personasGrid");
        ScriptedUi ui;

        // Ctrl+F must move the keyboard into the search field before typing counts as a search.
        QTest::keyClick(w, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(search->hasActiveFocus());
        Keyboard::sendText(w, "pasarela");
        // mostradas() is the number of people left after the search. While it is below the total,
        // the count line switches to the "N de M" form.
        QTRY_COMPARE(screen->mostradas(), 2);
        QCOMPARE(ItemFind::byName(root, "countLine")->property("text").toString(),
                 QString("2 de 6 personas"));
        // Escape both clears the search text and restores all six people.
        QTest::keyClick(w, Qt::Key_Escape);
        QTRY_COMPARE(screen->mostradas(), 6);
        QCOMPARE(search->property("text").toString(), QString());

        QTest::keyClick(w, Qt::Key_Down); // from the search field into the grid
        QTRY_VERIFY(grid->hasActiveFocus());
        // The index is set directly so the Right press has a known start. From 0 in a wide grid,
        // Right gives 1.
        grid->setProperty("currentIndex", 0);
        QTest::keyClick(w, Qt::Key_Right);
        QTRY_COMPARE(grid->property("currentIndex").toInt(), 1);
        QTest::keyClick(w, Qt::Key_Return);
        // ScriptedUi captures the open request instead of showing the detail view.
        QTRY_COMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests[0].view, QString(Views::PersonaDetalle));
        // Compares against model row 1 rather than a fixed name, so the check holds whatever order
        // the model sorts into.
        QCOMPARE(ui.requests[0].args.value("persona").toMap().value("nombres").toString(),
                 screen->modelo()->persona(1).value("nombres").toString());

        // Selection mode is entered programmatically. Space then marks the current card, giving a
        // count of 1, and Escape leaves selection mode.
        screen->entrarSeleccion();
        QTest::keyClick(w, Qt::Key_Space);
        QTRY_COMPARE(screen->seleccion()->cuenta(), 1);
        QVERIFY(ItemFind::byName(root, "selectionBar")->isVisible());
        QTest::keyClick(w, Qt::Key_Escape);
        QTRY_VERIFY(!screen->seleccion()->activa());
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    // In a short window the arrow keys scroll the card they move to into view, and back.
    void arrowsKeepTheCurrentCardInView() {
        ViewTest vt;
        // A height of 360 leaves room for little more than one row of cards, so moving down a row
        // has to scroll the grid.
        QQuickItem *root = vt.loadView(Views::Personas, {}, QSize(1280, 360));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *screen = root->findChild<PersonasScreen *>();
        QTRY_COMPARE(screen->total(), 6);
        QQuickItem *grid = ItemFind::byName(root, "personasGrid");
        grid->forceActiveFocus();
        grid->setProperty("currentIndex", 0);
        // A card counts as in view when its top and bottom both lie within the grid, with half a
        // pixel of tolerance for fractional positions.
        const auto inView = [grid] {
            const auto *card = grid->property("currentItem").value<QQuickItem *>();
            if (!card)
                return false;
            const double y = card->mapToItem(grid, QPointF(0, 0)).y();
            return y >= -0.5 && y + card->height() <= grid->height() + 0.5;
        };
        QTRY_VERIFY(inView());
        QTest::keyClick(vt.window(), Qt::Key_Down);
        // Down from index 0 lands on 3, so this width lays out three cards per row; Up goes back
        // to 0.
        QTRY_COMPARE(grid->property("currentIndex").toInt(), 3);
        QTRY_VERIFY(inView());
        // A positive contentY shows that the grid actually scrolled, rather than the card already
        // fitting.
        QVERIFY(grid->property("contentY").toDouble() > 0);
        QTest::keyClick(vt.window(), Qt::Key_Up);
        QTRY_COMPARE(grid->property("currentIndex").toInt(), 0);
        QTRY_VERIFY(inView());
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    // The grid keeps its cards across a reload and gives them other persons: a menu opened before
    // the reload still acts on the person it was opened for.
    void cardMenuActsOnItsPersonAfterAReload() {
        // onNext serves the six-person list once for the first load. Later requests fall through
        // to the seven-person route, so the refresh gets the longer list.
        m_server->onNext("GET", "/desktop/api/listar_personas.php", TestData::answer("personas/lista.json"));
        m_server->on("GET", "/desktop/api/listar_personas.php", FakeResponse::json(conAaronArriba()));
        ViewTest vt;
        QQuickItem *root = vt.loadView(Views::Personas, {}, QSize(1280, 800));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *screen = root->findChild<PersonasScreen *>();
        QTRY_COMPARE(screen->total(), 6);
        QTRY_VERIFY(cardOf(root, "Bruno Díaz"));
        QQuickItem *card = cardOf(root, "Bruno Díaz");
        ScriptedUi ui;
        // The card menu is opened before the reload, so its person is tested across delegate
        // reuse.
        ItemFind::click(vt.window(), ItemFind::byName(card, "cardMenu"));
        QTRY_VERIFY(ItemFind::inWindow(vt.window(), "menu_edit"));
        // Asks the screen to refetch; the total then rises to seven.
        PersonasScreen::requestRefresh();
        QTRY_COMPARE(screen->total(), 7);
        // The same delegate now shows another person while the menu opened from it is still up.
        QTRY_COMPARE(cardOf(root, "Darío"), card); // the same card, now showing who moved into that row
        QQuickItem *editar = ItemFind::inWindow(vt.window(), "menu_edit");
        QVERIFY(editar && editar->isVisible());
        ItemFind::click(vt.window(), editar);
        QTRY_COMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests[0].view, QString(Views::PersonaForm));
        // The form request carries the person the menu was opened for, not the card's new
        // occupant.
        QCOMPARE(ui.requests[0].args.value("persona").toMap().value("nombres").toString(), QString("Bruno"));
        // Answers the pending form request with false, as if it had been cancelled.
        QVERIFY(ui.answerOpen(Views::PersonaForm, false));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    // A click on a card, or Tab, gives the grid the keyboard: the ring shows there and the keys act
    // from that card without Ctrl+F first.
    void clickOrTabGivesTheGridTheKeyboard() {
        ViewTest vt;
        QQuickItem *root = vt.loadView(Views::Personas, {}, QSize(1280, 800));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *screen = root->findChild<PersonasScreen *>();
        QTRY_COMPARE(screen->total(), 6);
        QQuickWindow *w = vt.window();
        QQuickItem *grid = ItemFind::byName(root, "personasGrid");
        QQuickItem *search = ItemFind::byName(root, "searchField");
        // The grid holds the keyboard itself (through its current card), not a button inside a card.
        const auto enLaRejilla = [w, grid] {
            // True when the window's focus is on the grid, on its current delegate, or on a
            // personaCard directly inside the current delegate. A focused button within a card
            // fails the check.
            QQuickItem *item = w->activeFocusItem();
            QQuickItem *actual = grid->property("currentItem").value<QQuickItem *>();
            return item && (item == grid || item == actual ||
                            (item->parentItem() == actual && item->objectName() == "personaCard"_L1));
        };
        ScriptedUi ui;

        // A card clicked while the search field has the keyboard.
        QTRY_VERIFY(cardOf(root, "Ana Gómez"));
        // The search field takes the keyboard first, to show that a click on a card moves it away.
        search->forceActiveFocus();
        ItemFind::click(w, cardOf(root, "Ana Gómez"));
        QTRY_COMPARE(ui.requests.size(), 1); // the detail, as before
        QVERIFY(enLaRejilla());
        // The current index must be the grid row of the clicked card, looked up through
        // posiciones().
        QCOMPARE(grid->property("currentIndex").toInt(), screen->modelo()->posiciones().indexOf(0));
        QVERIFY(cardOf(root, "Ana Gómez")->property("enfocada").toBool());
        QTest::keyClick(w, Qt::Key_Right);
        QTRY_VERIFY(cardOf(root, "Elena Mora")->property("enfocada").toBool());
        QVERIFY(!cardOf(root, "Ana Gómez")->property("enfocada").toBool());
        QTest::keyClick(w, Qt::Key_Return);
        QTRY_COMPARE(ui.requests.size(), 2);
        QCOMPARE(ui.requests[1].args.value("persona").toMap().value("nombres").toString(), QString("Elena"));

        // A click on the grid below the last row of cards.
        search->forceActiveFocus();
        // A point at mid-width, 30 pixels above the grid's bottom edge. In an 800-high window with
        // six cards, this is taken to be empty space below the last row.
        const QPointF vacio = grid->mapToScene(QPointF(grid->width() / 2, grid->height() - 30));
        // Waits for one swapped frame after update, so the click lands on a rendered scene with
        // current positions.
        QSignalSpy frame(w, &QQuickWindow::frameSwapped);
        w->update();
        QVERIFY(frame.wait());
        QTest::mouseClick(w, Qt::LeftButton, {}, vacio.toPoint());
        QTRY_VERIFY(enLaRejilla());

        // Tab from the search field reaches the grid itself (not a card's button), ring on a card.
        search->forceActiveFocus();
        // Presses Tab up to six times and stops as soon as the grid holds the keyboard. The number
        // of stops in between is left open.
        for (int i = 0; i < 6 && !enLaRejilla(); ++i)
            QTest::keyClick(w, Qt::Key_Tab);
        QVERIFY(enLaRejilla());
        const int actual = grid->property("currentIndex").toInt();
        QVERIFY(actual >= 0);
        // The expected name is read from the model's TarjetaRol map at the current index, so the
        // check does not depend on which card Tab landed on.
        const QString nombre = screen->modelo()
                                   ->data(screen->modelo()->index(actual), PersonasListaModelo::TarjetaRol)
                                   .toMap()
                                   .value("nombre")
                                   .toString();
        QVERIFY(cardOf(root, nombre)->property("enfocada").toBool());
        // Answers every pending detail request from the earlier clicks, repeating until answerOpen
        // finds none left.
        while (ui.answerOpen(Views::PersonaDetalle, QVariant())) {
        }
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    // Below 900 wide "Exportar" moves into the header's "Más opciones" menu, for administrators only.
    void exportStaysReachableWhenNarrow_data() {
        // The button and menu columns give the expected visibility of the header's export button
        // and of the more-options button.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("rol");
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("menu");
        QTest::newRow("wide") << QSize(1280, 800) << "admin" << true << false;
        QTest::newRow("narrow") << QSize(600, 900) << "admin" << false << true;
        QTest::newRow("narrow, teacher") << QSize(600, 900) << "docente" << false << false;
    }
    void exportStaysReachableWhenNarrow() {
        QFETCH(QSize, size);
        QFETCH(QString, rol);
        QFETCH(bool, button);
        QFETCH(bool, menu);
        // Set before the view loads, so both buttons are laid out for this row's role.
        AuthService::instance().updateUserData({{"rol", rol}});
        ViewTest vt;
        QQuickItem *root = vt.loadView(Views::Personas, {}, size);
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *screen = root->findChild<PersonasScreen *>();
        QTRY_COMPARE(screen->total(), 6);
        QCOMPARE(ItemFind::byName(root, "exportButton")->isVisible(), button);
        QQuickItem *more = ItemFind::byName(root, "moreButton");
        QCOMPARE(more->isVisible(), menu);
        if (menu) {
            ItemFind::click(vt.window(), more);
            QTRY_VERIFY(ItemFind::inWindow(vt.window(), "menu_exportar"));
            QQuickItem *exportar = ItemFind::inWindow(vt.window(), "menu_exportar");
            QTRY_VERIFY(exportar->isVisible());
            ItemFind::click(vt.window(), exportar);
            // The dialog is reached through the root's exportDialog property. The test waits for
            // the property to be set and then for the dialog to be visible.
            QTRY_VERIFY(root->property("exportDialog").value<QObject *>());
            QObject *dialog = root->property("exportDialog").value<QObject *>();
            QTRY_VERIFY(dialog->property("visible").toBool());
            QCOMPARE(dialog->property("title").toString(), QString("Exportar personas"));
            // Rejecting the dialog closes it before the warning check.
            QMetaObject::invokeMethod(dialog, "reject");
        }
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void filterButtonOpensThePanel() {
        ViewTest vt;
        QQuickItem *root = vt.loadView(Views::Personas, {}, QSize(1280, 800));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *screen = root->findChild<PersonasScreen *>();
        QTRY_COMPARE(screen->total(), 6);
        ScriptedUi ui;
        // The filter button asks for a sheet rather than opening the panel itself. The request's
        // arguments carry the panel object.
        ItemFind::click(vt.window(), ItemFind::byName(root, "filterButton"));
        QTRY_COMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests[0].kind, QString("sheet"));
        QCOMPARE(ui.requests[0].view, QString(Views::PersonasFiltros));
        auto *panel =
            qobject_cast<PersonasFiltrosPanel *>(ui.requests[0].args.value("panel").value<QObject *>());
        QVERIFY(panel);
        // Touches the city value on the panel, then answers the sheet with true. Two fixture
        // people match, and the active chips and the filter count appear.
        panel->tocar("ciudad", "Medellín");
        QVERIFY(ui.answerOpen(Views::PersonasFiltros, true));
        QTRY_COMPARE(screen->mostradas(), 2);
        QTRY_VERIFY(ItemFind::byName(root, "activeChips")->isVisible());
        QCOMPARE(ItemFind::byName(root, "filterCount")->isVisible(), true);
        // Clearing the filters from the screen brings back all six people.
        ItemFind::click(vt.window(), ItemFind::byName(root, "clearFilters"));
        QTRY_COMPARE(screen->mostradas(), 6);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }
};

// QTEST_MAIN creates the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestPersonasViews)
#include "tst_personas_views.moc"
