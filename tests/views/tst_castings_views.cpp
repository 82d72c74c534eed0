/*
 * Every test gets its own view server from init, signed in as an admin and answering the castings
 * list from a test data file, and loses it in cleanup, so each view loaded in between sees the
 * same castings. Views are loaded through ViewTest, whose collected warnings are shown when a load
 * fails and are checked by VIEW_VERIFY_NO_WARNINGS at the end of each test. Clicks and keys go to
 * the window through QTest. What the screen asks to open is caught by a ScriptedUi, whose requests
 * list gains one entry per view asked for. Form tests hand a CastingForm to the view as its "form"
 * property and read back what the fields and pickers wrote into it.
 */
#include "item_find.h"
#include "keyboard.h"
#include "screens/castings/casting_form.h"
#include "screens/castings/casting_reglas.h"
#include "screens/castings/castings_screen.h"
#include "scripted_ui.h"
#include "service_session.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/view_registry.h"
#include "test_data.h"
#include "view_test.h"

#include <QAccessible>
#include <QQuickWindow>
#include <QtTest>

// The castings views load without a QML warning, and the board, the card gestures and the form's
// pickers do what the screen expects.
class TestCastingsViews : public QObject, ViewSession {
    Q_OBJECT

    // A casting form dated 14 February 2027, its calendar opened with the mouse.
    struct FormWithCalendar {
        // The form is declared before vt, so it is destroyed after it: members go in reverse
        // order, and the view that points at the form is gone first.
        CastingForm form{
            &AuthService::instance(), {{"titulo", "Book"}, {"fecha_casting", "2027-02-14"}}, true};
        ViewTest vt;

        // Returns false if the view fails to load, the window is never exposed, or the month title
        // is still not visible when qWaitFor gives up.
        bool open() {
            if (!vt.loadView(Views::CastingForm, {{"form", QVariant::fromValue(&form)}}, QSize(1280, 800)) ||
                !QTest::qWaitForWindowExposed(vt.window()))
                return false;
            // The picker button is looked for inside the date field only, so no other button with
            // that name elsewhere in the form is clicked.
            ItemFind::click(vt.window(), ItemFind::byName(ItemFind::inWindow(vt.window(), "campoFecha"),
                                                          "datePickerButton"));
            return QTest::qWaitFor([this] {
                // The popup may not exist yet on the first polls, so a missing title counts as not
                // open.
                const QQuickItem *title = ItemFind::inWindow(vt.window(), "monthTitle");
                return title && title->isVisible();
            });
        }
    };

private slots:
    // Qt Test calls init before each test function and each data row, so every run starts on a
    // fresh server with an admin user.
    void init() {
        QVERIFY(startViewServer({{"nombre", "Ana Ríos"}, {"rol", "admin"}}));
        m_server->on("GET", "/desktop/api/castings.php", TestData::answer("castings.json"));
    }
    // Called after each test function and each data row, so the server also stops after a failed
    // test.
    void cleanup() { stopViewServer(); }

    void viewsLoadCleanly_data() {
        // Each view is loaded in a dark and a light theme and in a wide and a narrow window, in
        // the pairs listed below.
        QTest::addColumn<QString>("view");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::newRow("board wide") << Views::Castings << QSize(1280, 800) << true;
        QTest::newRow("board narrow light") << Views::Castings << QSize(600, 900) << false;
        QTest::newRow("detail") << Views::CastingDetalle << QSize(1280, 800) << true;
        QTest::newRow("actions") << Views::CastingAcciones << QSize(600, 900) << false;
        QTest::newRow("form new") << Views::CastingForm << QSize(1280, 800) << true;
        QTest::newRow("form narrow light") << Views::CastingForm << QSize(600, 700) << false;
    }
    void viewsLoadCleanly() {
        QFETCH(QString, view);
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        // The theme is set before the view is built so that the view is loaded in it.
        AuthService::instance().setTheme(dark);
        const QVariantList castings = TestData::list("castings.json", "castings");
        // The form edits the fourth casting of the data; it is declared before vt, so it outlives
        // the view that holds it.
        CastingForm form(&AuthService::instance(), castings.at(3).toMap(), true);
        QVariantMap properties;
        // Each view gets only the property it needs: the detail a detail built from the first
        // casting, the actions a title, the form the form object.
        if (view == QLatin1String(Views::CastingDetalle))
            properties.insert("detalle", CastingReglas::detalle(castings.at(0).toMap()));
        if (view == QLatin1String(Views::CastingAcciones))
            properties.insert("titulo", "Campaña Día de la Madre");
        if (view == QLatin1String(Views::CastingForm))
            properties.insert("form", QVariant::fromValue(&form));
        ViewTest vt;
        QQuickItem *item = vt.loadView(view, properties, size);
        QVERIFY2(item, qPrintable(vt.warnings().join('\n')));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        // Only the board contains a CastingsScreen; for the other views no load is waited for.
        if (auto *screen = item->findChild<CastingsScreen *>())
            QTRY_VERIFY(!screen->loading());
        // The short wait lets what runs after the first frames happen, so warnings that come late
        // are still counted.
        QTest::qWait(100);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void boardFiltersAndOpensCards() {
        ViewTest vt;
        QQuickItem *view = vt.loadView(Views::Castings, {}, QSize(1280, 800));
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *screen = view->findChild<CastingsScreen *>();
        QVERIFY(screen);
        QTRY_VERIFY(!screen->loading());
        QQuickItem *counter = ItemFind::inWindow(vt.window(), "castingCounter");
        // Six is the number of castings the board counts from the test data with no search and the
        // first tab.
        QTRY_COMPARE(counter->property("text").toString(), QString("6 CASTINGS"));
        QQuickItem *list = ItemFind::inWindow(vt.window(), "castingList");
        QTRY_COMPARE(list->property("count").toInt(), 6);
        QVERIFY(ItemFind::inWindow(vt.window(), "castingAdd")->isVisible());

        // Typing in the search filters; the counter follows.
        QQuickItem *search = ItemFind::inWindow(vt.window(), "castingSearch");
        // Focus is given to the search field directly so the typed keys reach it.
        search->forceActiveFocus();
        Keyboard::clickKeys(vt.window(), "MEDELL");
        // The screen's search text is already updated when the keys are sent, while the counter
        // only follows later, hence the retrying compare below.
        QCOMPARE(screen->busqueda(), QString("MEDELL"));
        QTRY_COMPARE(counter->property("text").toString(), QString("2 CASTINGS"));

        // "Cerrados".
        QQuickItem *tab = nullptr;
        // A std::function lets the lambda call itself; the walk is depth first and keeps the first
        // tab button whose text matches.
        const std::function<void(QQuickItem *)> walkTabs = [&](QQuickItem *item) {
            if (!tab && item->inherits("QQuickTabButton") && item->property("text").toString() == "Cerrados")
                tab = item;
            for (QQuickItem *child : item->childItems())
                walkTabs(child);
        };
        walkTabs(ItemFind::inWindow(vt.window(), "castingTabs"));
        QVERIFY(tab);
        QTest::mouseClick(vt.window(), Qt::LeftButton, {}, ItemFind::centre(tab));
        // The click changes the screen's tab index at once; the counter again follows later.
        QCOMPARE(screen->pestana(), 3);
        QTRY_COMPARE(counter->property("text").toString(), QString("1 CASTINGS"));

        // A tap opens the detail, a right click the actions.
        ScriptedUi ui;
        QList<QQuickItem *> titles;
        // The assignment inside the retry keeps the last list found, so titles is filled once the
        // condition holds.
        QTRY_VERIFY(!(titles = ItemFind::allShownByName(list, "castingTitle")).isEmpty());
        QCOMPARE(titles.first()->property("text").toString(), QString("Pasarela Colombiamoda"));
        QTest::mouseClick(vt.window(), Qt::LeftButton, {}, ItemFind::centre(titles.first()));
        // A left click asks for one view, the detail; the right click adds a second request, the
        // actions, carrying the card's title.
        QTRY_COMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests[0].view, QString(Views::CastingDetalle));
        QTest::mouseClick(vt.window(), Qt::RightButton, {}, ItemFind::centre(titles.first()));
        QTRY_COMPARE(ui.requests.size(), 2);
        QCOMPARE(ui.requests[1].view, QString(Views::CastingAcciones));
        QCOMPARE(ui.requests[1].args.value("titulo").toString(), QString("Pasarela Colombiamoda"));

        // Nothing matches: the empty state with its reload.
        screen->setBusqueda("ninguno");
        QTRY_VERIFY(ItemFind::inWindow(vt.window(), "castingsEmpty")->isVisible());
        QCOMPARE(counter->property("text").toString(), QString("0 CASTINGS"));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void teachersGetNoAddButtonNorActions() {
        // The role is changed before the board loads, so the board is built for that role from the
        // start.
        AuthService::instance().updateUserData({{"rol", "docente"}});
        ViewTest vt;
        QQuickItem *view = vt.loadView(Views::Castings, {}, QSize(600, 900));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *screen = view->findChild<CastingsScreen *>();
        QTRY_VERIFY(!screen->loading());
        QVERIFY(!ItemFind::inWindow(vt.window(), "castingAdd")->isVisible());
        QQuickItem *list = ItemFind::inWindow(vt.window(), "castingList");
        QList<QQuickItem *> titles;
        QTRY_VERIFY(!(titles = ItemFind::allShownByName(list, "castingTitle")).isEmpty());
        ScriptedUi ui;
        // A press held past the long-press time and then a right click: neither gesture may
        // request the actions view.
        QTest::mousePress(vt.window(), Qt::LeftButton, {}, ItemFind::centre(titles.first()));
        QTest::qWait(1200); // past the long-press time
        QTest::mouseRelease(vt.window(), Qt::LeftButton, {}, ItemFind::centre(titles.first()));
        QTest::mouseClick(vt.window(), Qt::RightButton, {}, ItemFind::centre(titles.first()));
        QTest::qWait(100);
        // Every request is checked because a tap may still ask for the detail; only the actions
        // view is ruled out.
        for (const auto &request : ui.requests)
            QVERIFY(request.view != QLatin1String(Views::CastingAcciones));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void calendarWritesTheChosenDay() {
        FormWithCalendar f;
        QVERIFY2(f.open(), qPrintable(f.vt.warnings().join('\n')));
        ViewTest &vt = f.vt;
        CastingForm &form = f.form;
        // The calendar opens on the month of the form's date, titled in Spanish.
        QCOMPARE(ItemFind::inWindow(vt.window(), "monthTitle")->property("text").toString(),
                 QString("Febrero 2027"));
        // Day cells are named day_ followed by the ISO date, so a day can be found by name.
        QQuickItem *day = ItemFind::inWindow(vt.window(), "day_2027-02-20");
        QVERIFY(day);
        ItemFind::click(vt.window(), day);
        // The click writes the form, and the date field shows the same text.
        QTRY_COMPARE(form.fechaCasting(), QString("2027-02-20"));
        QCOMPARE(ItemFind::inWindow(vt.window(), "campoFecha")->property("text").toString(),
                 QString("2027-02-20"));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    // The month is one Tab stop: the arrows move a ringed, named day and Enter writes it.
    void calendarTakesTheKeyboard() {
        FormWithCalendar f;
        QVERIFY2(f.open(), qPrintable(f.vt.warnings().join('\n')));
        ViewTest &vt = f.vt;
        CastingForm &form = f.form;
        QQuickItem *days = nullptr;
        // The grid is taken inside the retry, as it is only there once the popup has laid out.
        QTRY_VERIFY((days = ItemFind::inWindow(vt.window(), "dayGrid")) && days->isVisible());
        // Up to six Tab presses, each waiting for focus to move, stop as soon as the day grid has
        // it; if six are not enough the compare below fails.
        for (int tab = 0; tab < 6 && vt.window()->activeFocusItem() != days; ++tab) {
            QQuickItem *before = vt.window()->activeFocusItem();
            QTest::keyClick(vt.window(), Qt::Key_Tab);
            QTRY_VERIFY(vt.window()->activeFocusItem() != before);
        }
        QCOMPARE(vt.window()->activeFocusItem(), days);
        // The grid's accessible name is the keyboard's day written out in Spanish, so it changes
        // as the arrows move.
        const auto name = [&] {
            return QAccessible::queryAccessibleInterface(days)->text(QAccessible::Name);
        };
        QCOMPARE(name(), QString("domingo, 14 de febrero de 2027"));
        // The ring is on the keyboard's day alone.
        const auto ringed = [&] {
            QStringList out;
            for (QQuickItem *cell : days->childItems())
                if (cell->objectName().startsWith("day_") &&
                    ItemFind::firstShown(cell, [](QQuickItem *i) { return i->property("shown").toBool(); }))
                    out << cell->objectName();
            return out;
        };
        QTRY_COMPARE(ringed(), QStringList{"day_2027-02-14"});

        // Down moves a week and Right a day: from day 14, 14 + 7 + 1 = 22.
        QTest::keyClick(vt.window(), Qt::Key_Down);
        QTest::keyClick(vt.window(), Qt::Key_Right);
        QTRY_COMPARE(ringed(), QStringList{"day_2027-02-22"});
        QCOMPARE(name(), QString("lunes, 22 de febrero de 2027"));
        QCOMPARE(form.fechaCasting(), QString("2027-02-14")); // moving writes nothing
        QTest::keyClick(vt.window(), Qt::Key_Return);
        QTRY_COMPARE(form.fechaCasting(), QString("2027-02-22"));
        // Enter both writes the day and closes the calendar.
        QTRY_VERIFY(!days->isVisible());
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void typingFillsTheForm() {
        // An empty form with false as third argument, read by the view as a new casting, as the
        // save button's text checks.
        CastingForm form(&AuthService::instance(), {}, false);
        ViewTest vt;
        QVERIFY2(vt.loadView(Views::CastingForm, {{"form", QVariant::fromValue(&form)}}, QSize(600, 800)),
                 qPrintable(vt.warnings().join('\n')));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        QCOMPARE(ItemFind::inWindow(vt.window(), "formGuardar")->property("text").toString(),
                 QString("Crear casting"));
        ItemFind::inWindow(vt.window(), "campoTitulo")->forceActiveFocus();
        Keyboard::clickKeys(vt.window(), "Editorial");
        // Each key reaches the form's title at once, with no wait needed.
        QCOMPARE(form.titulo(), QString("Editorial"));
        ItemFind::inWindow(vt.window(), "campoCupos")->forceActiveFocus();
        Keyboard::clickKeys(vt.window(), "12");
        QCOMPARE(form.cupos(), QString("12"));
        // With nothing chosen, the state shows its first label and the type a dash.
        QCOMPARE(ItemFind::inWindow(vt.window(), "campoEstado")->property("displayText").toString(),
                 QString("Borrador"));
        QCOMPARE(ItemFind::inWindow(vt.window(), "campoTipo")->property("displayText").toString(),
                 QString("—"));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }
};

QTEST_MAIN(TestCastingsViews)
#include "tst_castings_views.moc"
