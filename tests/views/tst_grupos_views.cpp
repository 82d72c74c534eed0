/*
 * Runs the groups list, group detail, group form and class form views in a real window against a
 * local view server that answers the list and detail requests with canned JSON. init starts that
 * server before each test and signs in as "admin", and cleanup stops it afterwards. Each test
 * loads a view through ViewTest at a chosen size and waits for the screen's loading flag to clear.
 * It then finds items by objectName, clicks them, reads their properties and ends by checking that
 * no QML warning was logged.
 */
#include "item_find.h"
#include "keyboard.h"
#include "screens/grupos/clase_form.h"
#include "screens/grupos/grupo_detalle_screen.h"
#include "screens/grupos/grupo_form.h"
#include "screens/grupos/grupos_screen.h"
#include "service_session.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "test_data.h"
#include "view_test.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

// The groups views load without a QML warning in both widths, and the interactions that matter work
// in a window: columns and tile heights, the administrator's controls, the tabs, "Ver todo", the
// weekday chips and the date picker.
class TestGruposViews : public QObject, ViewSession {
    Q_OBJECT

    void asRole(const QString &rol) {
        // Replaces the user data on the shared AuthService with a fixed name and the given role;
        // init sets "admin" for every test, and the role test sets its own row's role before it
        // loads any view.
        AuthService::instance().updateUserData({{"nombre", "Ana Ríos"}, {"rol", rol}});
    }

private slots:
    // Qt Test runs this before each test function, so every test gets a fresh server with the same
    // two canned answers; a failed QVERIFY here skips that test.
    void init() {
        QVERIFY(startViewServer());
        m_server->on("GET", "/desktop/api/listar_grupos.php", TestData::answer("grupos/listar_grupos.json"));
        m_server->on("GET", "/desktop/api/ver_grupo.php", TestData::answer("grupos/ver_grupo.json"));
        asRole("admin");
    }
    // Runs after each test, so the next init starts its server from nothing.
    void cleanup() { stopViewServer(); }

    // Each row is one view at one window size and theme: both screens are tried wide and narrow,
    // and each theme appears at least once.
    void viewsLoadCleanly_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::newRow("list wide") << "grupos/GruposScreenView" << QSize(1280, 800) << false;
        QTest::newRow("list narrow dark") << "grupos/GruposScreenView" << QSize(600, 900) << true;
        QTest::newRow("detail wide dark") << "grupos/GrupoDetalleScreenView" << QSize(1280, 800) << true;
        QTest::newRow("detail narrow") << "grupos/GrupoDetalleScreenView" << QSize(600, 900) << false;
        QTest::newRow("group form") << "grupos/GrupoFormView" << QSize(640, 800) << false;
        QTest::newRow("class form dark") << "grupos/ClaseFormView" << QSize(640, 800) << true;
    }
    void viewsLoadCleanly() {
        QFETCH(QString, view);
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        AuthService::instance().setTheme(dark);
        // Declared before vt, so it is destroyed after it: the view that points at the form goes
        // first.
        std::unique_ptr<QObject> form; // outlives the view that shows it
        ViewTest vt;
        QVariantMap properties;
        // Only the two form views take a "form" object; for the screen views form stays null and
        // no such property is passed.
        if (view.endsWith("GrupoFormView"))
            form = std::make_unique<GrupoForm>(
                &AuthService::instance(),
                QVariantMap{{"id", 2}, {"nombre", "Sábados"}, {"dias_semana", "L-V"}}, true);
        if (view.endsWith("ClaseFormView"))
            form = std::make_unique<ClaseForm>(&AuthService::instance(), QVariantMap(), QVariantMap(),
                                               "2025-03-07");
        if (form)
            properties.insert("form", QVariant::fromValue(form.get()));
        // The detail screen needs a group to open; the server answers its request with
        // ver_grupo.json.
        if (view.endsWith("GrupoDetalleScreenView"))
            properties.insert("grupo", QVariantMap{{"id", 7}, {"nombre", "Pasarela"}});
        QQuickItem *item = vt.loadView(view, properties, size);
        QVERIFY(item);
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        // findChild gives null for a view without that screen, so each wait runs only for its own
        // view; the detail also waits for the students list to show, so warnings raised while
        // filling it are counted.
        if (auto *detail = item->findChild<GrupoDetalleScreen *>()) {
            QTRY_VERIFY(!detail->loading());
            QTRY_VERIFY(ItemFind::shown(ItemFind::byName(item, "studentsList")));
        }
        if (auto *list = item->findChild<GruposScreen *>())
            QTRY_VERIFY(!list->loading());
        // Processes events for 50 ms so warnings from late bindings are logged before the check.
        QTest::qWait(50);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    // Row names give the grid width, which is 64 less than the window (1564 gives 1500, 1064 gives
    // 1000); tiles are 156 high in every multi-column case and 118 in the single column at 850.
    void tileGridFollowsTheWidth_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("tileHeight");
        QTest::newRow("1280 wide") << QSize(1280, 800) << 3 << 156.0;
        QTest::newRow("1564 wide: grid of 1500") << QSize(1564, 800) << 4 << 156.0;
        QTest::newRow("1064 wide: grid of 1000") << QSize(1064, 800) << 2 << 156.0;
        QTest::newRow("850 wide") << QSize(850, 800) << 1 << 118.0;
    }
    void tileGridFollowsTheWidth() {
        QFETCH(QSize, size);
        QFETCH(int, columns);
        QFETCH(double, tileHeight);
        ViewTest vt;
        QQuickItem *view = vt.loadView("grupos/GruposScreenView", {}, size);
        QVERIFY(view);
        auto *screen = view->findChild<GruposScreen *>();
        QTRY_VERIFY(!screen->loading());
        QQuickItem *grid = ItemFind::byName(ItemFind::byName(view, "gridActivos"), "groupGrid");
        QVERIFY(grid);
        QTRY_VERIFY(ItemFind::shown(grid));
        const double cell = grid->property("cellWidth").toDouble();
        // Columns are read back as grid width over cellWidth, rounded: a 1500 wide grid with
        // cellWidth 375 gives 4, and rounding absorbs a cell width that does not divide the grid
        // exactly.
        QCOMPARE(qRound((grid->width() + 0.0) / cell), columns);
        const QList<QQuickItem *> tiles = ItemFind::allByName(grid, "groupTile");
        QVERIFY(!tiles.isEmpty());
        QCOMPARE(tiles.first()->height(), tileHeight);
        // Each tile is 14 narrower than its cell, which leaves that much between neighbours.
        QCOMPARE(tiles.first()->width(), cell - 14);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void administratorControlsFollowTheRole_data() {
        QTest::addColumn<QString>("rol");
        QTest::addColumn<bool>("admin");
        QTest::newRow("admin") << "admin" << true;
        QTest::newRow("docente") << "docente" << false;
    }
    void administratorControlsFollowTheRole() {
        QFETCH(QString, rol);
        QFETCH(bool, admin);
        asRole(rol);
        ViewTest vt;
        QQuickItem *view = vt.loadView("grupos/GruposScreenView", {}, QSize(1280, 800));
        QTRY_VERIFY(!view->findChild<GruposScreen *>()->loading());
        // Tiles are made only after the list arrives; waiting for one options button also keeps
        // first() below from running on an empty list.
        QTRY_VERIFY(!ItemFind::allByName(view, "optionsButton").isEmpty());
        QCOMPARE(ItemFind::shown(ItemFind::byName(view, "newGroupButton")), admin);
        QCOMPARE(ItemFind::shown(ItemFind::allByName(view, "optionsButton").first()), admin);
        // The graduated tab shows its tiles with the pill.
        ItemFind::click(vt.window(), ItemFind::byName(view, "tabGraduados"));
        QTRY_VERIFY(ItemFind::shown(ItemFind::byName(view, "gridGraduados")));
        // One visible pill among the graduated tiles is enough.
        bool pill = false;
        for (QQuickItem *p : ItemFind::allByName(ItemFind::byName(view, "gridGraduados"), "graduatedPill"))
            pill |= ItemFind::shown(p);
        QVERIFY(pill);

        // A second view in the same ViewTest, still under the row's role, so the detail's controls
        // are checked for both roles too.
        QQuickItem *detail =
            vt.loadView("grupos/GrupoDetalleScreenView",
                        {{"grupo", QVariantMap{{"id", 7}, {"nombre", "Pasarela"}}}}, QSize(1280, 800));
        QTRY_VERIFY(!detail->findChild<GrupoDetalleScreen *>()->loading());
        ItemFind::click(vt.window(), ItemFind::byName(detail, "tabClases"));
        QTRY_VERIFY(ItemFind::shown(ItemFind::byName(detail, "classesList")));
        QCOMPARE(ItemFind::shown(ItemFind::byName(detail, "addClassButton")), admin);
        // Class rows appear after the tab switch; this wait gives first() an element.
        QTRY_VERIFY(!ItemFind::allByName(detail, "editClass").isEmpty());
        QCOMPARE(ItemFind::shown(ItemFind::allByName(detail, "editClass").first()), admin);
        QCOMPARE(ItemFind::shown(ItemFind::allByName(detail, "deleteClass").first()), admin);
        ItemFind::click(vt.window(), ItemFind::byName(detail, "tabAsistencias"));
        QTRY_VERIFY(ItemFind::shown(ItemFind::byName(detail, "attendanceList")));
        QVERIFY(ItemFind::shown(
            ItemFind::byName(detail, "registerAttendanceButton"))); // every role takes attendance
        // The add button belongs to the classes tab: on the attendance tab it is hidden for both
        // roles.
        QVERIFY(!ItemFind::shown(ItemFind::byName(detail, "addClassButton")));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void verTodoFlipsTheCalendar() {
        ViewTest vt;
        QQuickItem *detail =
            vt.loadView("grupos/GrupoDetalleScreenView",
                        {{"grupo", QVariantMap{{"id", 7}, {"nombre", "Pasarela"}}}}, QSize(600, 900));
        auto *screen = detail->findChild<GrupoDetalleScreen *>();
        QTRY_VERIFY(!screen->loading());
        // Fixes today so the counts do not depend on the real date: on this day two of the four
        // classes in the fixture are still to come.
        screen->setHoy("2024-02-13");
        QCOMPARE(ItemFind::byName(detail, "tabEstudiantes")->property("text").toString(),
                 QString("Estudiantes (3)"));
        ItemFind::click(vt.window(), ItemFind::byName(detail, "tabClases"));
        QTRY_VERIFY(ItemFind::shown(ItemFind::byName(detail, "classesHeader")));
        QCOMPARE(ItemFind::byName(detail, "classesHeader")->property("text").toString(),
                 QString("Semestre I · desde hoy (2)"));
        // The button flips between upcoming only and the whole calendar; its text changes to name
        // the other mode.
        ItemFind::click(vt.window(), ItemFind::byName(detail, "verTodoButton"));
        QTRY_COMPARE(ItemFind::byName(detail, "classesHeader")->property("text").toString(),
                     QString("Todas las clases del calendario (4)"));
        QCOMPARE(ItemFind::byName(detail, "verTodoButton")->property("text").toString(),
                 QString("Solo próximas"));
        QTRY_COMPARE(ItemFind::allByName(detail, "classTitle").size(), 4);
        screen->setHoy("2030-01-01"); // only the class without a date is still to come
        // With the later today the second click back to upcoming counts just the undated class, so
        // the empty-state item below stays hidden.
        ItemFind::click(vt.window(), ItemFind::byName(detail, "verTodoButton"));
        QTRY_COMPARE(ItemFind::byName(detail, "classesHeader")->property("text").toString(),
                     QString("Semestre I · desde hoy (1)"));
        QTRY_COMPARE(ItemFind::allByName(detail, "classTitle").size(), 1);
        QVERIFY(!ItemFind::shown(ItemFind::byName(detail, "noUpcoming")));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void weekdayChipsAndDatePicker() {
        // A new form with no data; it lives on the stack before vt, so it outlives the view.
        GrupoForm form(&AuthService::instance(), {}, false);
        ViewTest vt;
        QQuickItem *view =
            vt.loadView("grupos/GrupoFormView", {{"form", QVariant::fromValue(&form)}}, QSize(640, 800));
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        // With no day chosen the hint is hidden; the graduate switch is hidden on this new form as
        // well.
        QVERIFY(!ItemFind::shown(ItemFind::byName(view, "diasHint")));
        QVERIFY(!ItemFind::shown(ItemFind::byName(view, "graduadoSwitch")));
        ItemFind::click(vt.window(), ItemFind::byName(view, "dia_Lunes"));
        QTRY_COMPARE(form.diasElegidos(), QSet<QString>({"Lunes"}));
        // The chosen chip turns bold and the row reflows: click the next one where it is drawn now.
        QSignalSpy frames(vt.window(), &QQuickWindow::frameSwapped);
        // Forces a frame and waits until it is swapped, so the reflowed chip row is drawn before
        // Viernes is clicked where it now sits.
        vt.window()->update();
        QVERIFY(frames.wait());
        ItemFind::click(vt.window(), ItemFind::byName(view, "dia_Viernes"));
        QTRY_COMPARE(form.diasElegidos(), QSet<QString>({"Lunes", "Viernes"}));
        // The hint appears once days are chosen and lists them in order.
        QTRY_VERIFY(ItemFind::shown(ItemFind::byName(view, "diasHint")));
        QCOMPARE(ItemFind::byName(view, "diasHint")->property("text").toString(),
                 QString("Las clases solo se programarán para: Lunes, Viernes"));

        // Typed dates reach the form as they are; a picked day is written yyyy-MM-dd.
        QQuickItem *field = ItemFind::byName(view, "fechaInicioField");
        field->forceActiveFocus();
        Keyboard::clickKeys(vt.window(), "2025-03-");
        // A half-typed date reaches the form as it stands, with no check on its shape.
        QTRY_COMPARE(form.fechaInicio(), QString("2025-03-"));
        Keyboard::clickKeys(vt.window(), "07");
        QTRY_COMPARE(form.fechaInicio(), QString("2025-03-07"));
        // The picker opens on the month of the typed date, March 2025.
        ItemFind::click(vt.window(), ItemFind::byName(field, "datePickerButton"));
        QQuickItem *title = nullptr;
        // The calendar sits on the window's top layer, not under the view, and is looked up there
        // until it exists and shows.
        QTRY_VERIFY((title = ItemFind::byName(ItemFind::top(vt.window()), "monthTitle")) &&
                    ItemFind::shown(title));
        QCOMPARE(title->property("text").toString(), QString("Marzo 2025"));
        ItemFind::click(vt.window(), ItemFind::byName(ItemFind::top(vt.window()), "nextMonth"));
        QTRY_COMPARE(title->property("text").toString(), QString("Abril 2025"));
        // Day cells are named "day_" plus the yyyy-MM-dd date.
        QQuickItem *day = ItemFind::byName(ItemFind::top(vt.window()), "day_2025-04-15");
        QVERIFY(day);
        ItemFind::click(vt.window(), day);
        QTRY_COMPARE(form.fechaInicio(), QString("2025-04-15"));
        QCOMPARE(field->property("text").toString(), QString("2025-04-15"));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }
};

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestGruposViews)
#include "tst_grupos_views.moc"
