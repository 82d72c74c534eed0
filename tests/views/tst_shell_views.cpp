/*
 * Checks that the app's QML views and building blocks load without QML warnings and that the
 * interactions that matter behave. countLoaded and dashboardsSettled inspect a loaded item tree.
 * Snippet compiles an inline QML body into a window of its own so that a single widget can be
 * found and clicked. Each slot creates its own ViewTest and ends with VIEW_VERIFY_NO_WARNINGS.
 * initTestCase runs before every slot and sets the base address and an admin user before any view
 * is built.
 */
#include "item_find.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/main_screen.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/nav_bus.h"
#include "view_test.h"
#include "widgets/logout_dialog.h"

#include <QQmlComponent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <QCoro/QCoroTimer>

using namespace Qt::StringLiterals;

namespace {

// Walks the whole subtree depth first and counts the Loaders whose item is already set, so an
// inactive or still-loading Loader adds nothing. The search continues into each Loader's children
// as well, so nested Loaders are counted too.
int countLoaded(QQuickItem *root) {
    int loaded = 0;
    for (QQuickItem *child : root->childItems()) {
        if (child->inherits("QQuickLoader") && child->property("item").value<QObject *>())
            ++loaded;
        loaded += countLoaded(child);
    }
    return loaded;
}

// Every dashboard in the view has had its answer (none: the test support's address refuses at once).
bool dashboardsSettled(QQuickItem *view) {
    // Polls with qWaitFor's default timeout until no DashboardScreen below the view reports
    // loading. A view without dashboards counts as settled at once, and false means the timeout
    // ran out.
    return QTest::qWaitFor([view] {
        for (const DashboardScreen *dashboard : view->findChildren<DashboardScreen *>())
            if (dashboard->loading())
                return false;
        return true;
    });
}

// A snippet of QML placed in a window of its own.
struct Snippet {
    // The snippet is compiled with this harness's engine, so the ViewTest must outlive the
    // Snippet, as it does in every slot here.
    ViewTest &vt;
    std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();
    // Declared after window so that it is destroyed first, while the window whose content item it
    // sits in still exists.
    std::unique_ptr<QObject> root;

    Snippet(ViewTest &test, const QByteArray &body) : vt(test) {
        QQmlComponent component(&vt.engine());
        // Wraps the body in a 600×400 Item that imports QtQuick and Velmora, so the body's lines
        // become properties and children of that Item; this is why the snippets reach the root as
        // parent.
        component.setData("import QtQuick\nimport Velmora\nItem {\n width: 600; height: 400\n" + body +
                              "\n}\n",
                          QUrl(u"file:///snippet.qml"_s));
        root.reset(component.create());
        // On a compile error root stays null and the errors only go to the log, so the slot's own
        // checks have to catch it.
        if (!root)
            qWarning("snippet.qml: %s", qPrintable(component.errorString()));
        // Only an Item root is parented into the window and shown; any other object would stay off
        // screen.
        if (auto *item = qobject_cast<QQuickItem *>(root.get())) {
            item->setParentItem(window->contentItem());
            window->resize(600, 400);
            window->show();
        }
    }
    QQuickItem *item(const QString &name) { return ItemFind::inWindow(window.get(), name); }
};

} // namespace

// The shell's views, the dashboard and the building blocks load without a QML warning, and the
// interactions that matter work.
class TestShellViews : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The sections load at once: nothing may reach a real server.
        AppConfig::instance().setBaseAddress(u"http://127.0.0.1:9"_s);
        // Gives every slot a user with the admin role; no slot in this class changes it.
        AuthService::instance().updateUserData({{"nombre", "Ana Ríos"}, {"rol", "admin"}});
    }

    void viewsLoadCleanly_data() {
        // Each row is a view name under the screens folder, its initial properties and the window
        // size. The 600-wide rows take the frame's narrow layout.
        QTest::addColumn<QString>("view");
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<QSize>("size");
        QTest::newRow("frame wide") << "MainScreenView" << QVariantMap() << QSize(1280, 800);
        QTest::newRow("frame narrow") << "MainScreenView" << QVariantMap() << QSize(600, 900);
        QTest::newRow("dashboard") << "dashboard/DashboardScreenView" << QVariantMap() << QSize(1280, 800);
        QTest::newRow("dashboard narrow")
            << "dashboard/DashboardScreenView" << QVariantMap() << QSize(600, 900);
        QTest::newRow("section placeholder")
            << "SectionPlaceholderView" << QVariantMap{{"label", "Castings"}} << QSize(800, 600);
        QTest::newRow("screen placeholder")
            << "ScreenPlaceholderView"
            << QVariantMap{{"titulo", "Ana Gómez"}, {"etiqueta", "Ficha académica"}} << QSize(800, 600);
    }
    void viewsLoadCleanly() {
        QFETCH(QString, view);
        QFETCH(QVariantMap, properties);
        QFETCH(QSize, size);
        ViewTest vt;
        QQuickItem *item = vt.loadView(view, properties, size);
        QVERIFY(item);
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        QVERIFY(dashboardsSettled(item)); // the dashboard's first load has ended
        // Checked only after the dashboard has settled, so warnings caused by the outcome of its
        // first load are caught too.
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void everySectionIsCreatedAtOnce() {
        ViewTest vt;
        QQuickItem *frame = vt.loadView("MainScreenView", {}, QSize(1280, 800));
        QVERIFY(frame);
        auto *shell = frame->findChild<MainScreen *>();
        QVERIFY(shell);
        // Each section has one Loader, so the number of loaded Loaders equals the section count; a
        // section loaded only on demand would make the count smaller.
        QCOMPARE(countLoaded(frame), shell->sections().size());
        QVERIFY(ItemFind::inWindow(vt.window(), "menuButton")->isVisible());

        // Switches through the navigation bus rather than a click, then waits for the shell's
        // title to follow.
        NavBus::goTo(Section::Castings);
        QTRY_COMPARE(shell->title(), QString("Castings"));
        vt.window()->resize(600, 900);
        frame->setSize(QSizeF(600, 900)); // narrow: same sections, same one shown
        // The menu button hides at 600 wide, which shows that the narrow layout is in use before
        // the counts are compared again.
        QTRY_VERIFY(!ItemFind::inWindow(vt.window(), "menuButton")->isVisible());
        QCOMPARE(countLoaded(frame), shell->sections().size());
        QCOMPARE(shell->title(), QString("Castings"));
        QCOMPARE(shell->narrowSlot(), 3);
        QVERIFY(dashboardsSettled(frame));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void holdButtonConfirmsOnce() {
        ViewTest vt;
        Snippet s(vt, R"(
            property int confirms: 0
            HoldConfirmButton { objectName: "hold"; width: 400; label: "Mantén presionado para salir";
                                iconName: "logout"; onConfirm: parent.confirms++ })");
        QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
        QQuickItem *hold = s.item("hold");
        QVERIFY(hold);
        // The long label given to the button is not what it shows at rest: the label reads Salir
        // before any click.
        QCOMPARE(ItemFind::byName(hold, "holdLabel")->property("text").toString(), QString("Salir"));
        ItemFind::click(s.window.get(), hold);
        ItemFind::click(s.window.get(), hold);
        // QTRY_COMPARE waits because confirm may be emitted after the clicks are delivered; two
        // clicks must give exactly one confirm.
        QTRY_COMPARE(s.root->property("confirms").toInt(), 1);
        QCOMPARE(ItemFind::byName(hold, "holdLabel")->property("text").toString(), QString("Un momento…"));
        ItemFind::click(s.window.get(), hold);
        // After a third click, half a second without a second confirm shows that the button stays
        // in its waiting state once it has confirmed.
        QTest::qWait(500);
        QCOMPARE(s.root->property("confirms").toInt(), 1);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void searchBarClearButton() {
        ViewTest vt;
        Snippet s(vt, R"(
            property var seen: []
            VmSearchBar { objectName: "search"; width: 400; placeholderText: "Buscar"; focus: true
                          onSearched: text => parent.seen = parent.seen.concat([text]) })");
        QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
        QQuickItem *search = s.item("search");
        QQuickItem *clear = s.item("searchClear");
        QVERIFY(search && clear);
        // Focus is forced and waited for so that the key click below goes to the search bar.
        search->forceActiveFocus();
        QTRY_VERIFY(search->hasActiveFocus());
        QVERIFY(!clear->isVisible());
        QTest::keyClick(s.window.get(), Qt::Key_A);
        QTRY_VERIFY(clear->isVisible());
        ItemFind::click(s.window.get(), clear);
        QTRY_COMPARE(search->property("text").toString(), QString());
        QTRY_VERIFY(!clear->isVisible());
        // Clearing also emits searched, with an empty string, so the history is the typed letter
        // followed by the empty text.
        QTRY_COMPARE(s.root->property("seen").toStringList(), QStringList({"a", ""}));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void emptyStateButtonNeedsAnAction() {
        ViewTest vt;
        Snippet s(vt, R"(
            VmEmptyState { objectName: "without"; icon: "people"; message: "Sin personas"; actionLabel: "Crear" }
            VmEmptyState { objectName: "with"; y: 200; icon: "people"; message: "Sin personas";
                           actionLabel: "Crear"; action: () => 0 })");
        QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
        // The action button appears only when an action function is set; an actionLabel on its own
        // leaves it hidden.
        QVERIFY(!ItemFind::byName(s.item("without"), "emptyStateAction")->isVisible());
        QVERIFY(ItemFind::byName(s.item("with"), "emptyStateAction")->isVisible());
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void buildingBlocksLoadCleanly() {
        ViewTest vt;
        Snippet s(vt, R"(
            Column {
                width: 560; spacing: 8
                VmCard { width: 300; height: 60; padding: 12; tapAction: () => 0; Text { text: "card" } }
                VmStat { width: 200; label: "Estudiantes"; value: "1234567890123"; caption: "En grupos activos" }
                VmSectionTitle { width: 300; text: "Clases de hoy" }
                VmBadge { text: "ADMIN" }
                VmDivider { width: 300 }
                AppTextField { width: 300; placeholderText: "Correo" }
                AppButton { text: "Guardar"; busy: true }
                AppSwitch { text: "Activo"; checked: true }
                AppChip { text: "Modelo"; removable: true }
                AppListTile { width: 300; text: "Tema"; iconName: "palette"; subtitle: "Oscuro" }
                AppTabBar { AppTabButton { text: "Uno" } AppTabButton { text: "Dos" } }
                AppFab {}
                RoundImage { source: "" }
                EditorialText { text: "Medellín · Colombia" }
                StyledText { role: "titleLarge"; text: "Título" }
            })");
        // A null root means the snippet did not compile, for example because one block's property
        // or type is unknown.
        QVERIFY(s.root);
        QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
        // A short wait lets deferred bindings and image loads run, so their warnings arrive before
        // the check.
        QTest::qWait(100);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    // The whole sign-out: the sheet opens, a click confirms, progress shows while signing out, the sheet
    // closes itself and the follow-up runs once.
    void signOutSheet() {
        ViewTest vt;
        // Loads the real main window rather than a view, because the sheet's open state is read
        // from that window's layers property.
        auto *window = qobject_cast<QQuickWindow *>(vt.loadFile(u"qml/Main.qml"_s));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        int signOuts = 0;
        int followUps = 0;
        // The sign-out step counts its call, then waits 300 ms on a single-shot timer so the
        // progress state lasts long enough to be seen; the follow-up only counts its calls.
        showLogoutDialog(
            [&signOuts]() -> QCoro::Task<> {
                ++signOuts;
                QTimer timer;
                timer.setSingleShot(true);
                timer.start(300);
                co_await timer;
            },
            [&followUps] { ++followUps; });
        // The sheet appears asynchronously and inWindow returns null until then, so the button's
        // existence is waited for before its visibility.
        QTRY_VERIFY(ItemFind::inWindow(window, "logoutHold"));
        QTRY_VERIFY(ItemFind::inWindow(window, "logoutHold")->isVisible());
        ItemFind::click(window, ItemFind::inWindow(window, "logoutHold"));
        QTRY_VERIFY(ItemFind::inWindow(window, "logoutProgress") &&
                    ItemFind::inWindow(window, "logoutProgress")->isVisible());
        // While progress shows, the sign-out has started once and the follow-up has not run yet,
        // because the timer is still pending.
        QCOMPARE(signOuts, 1);
        QCOMPARE(followUps, 0);
        QTRY_COMPARE(followUps, 1);
        // No layers left means the sheet closed by itself; signOuts is checked again so that
        // closing does not run the sign-out a second time.
        QTRY_COMPARE(window->property("layers").toList().size(), 0);
        QCOMPARE(signOuts, 1);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void cancelClosesTheSheetWithoutSigningOut() {
        ViewTest vt;
        auto *window = qobject_cast<QQuickWindow *>(vt.loadFile(u"qml/Main.qml"_s));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        int signOuts = 0;
        showLogoutDialog(
            [&signOuts]() -> QCoro::Task<> {
                ++signOuts;
                co_return;
            },
            [] {});
        QTRY_VERIFY(ItemFind::inWindow(window, "logoutCancel") &&
                    ItemFind::inWindow(window, "logoutCancel")->isVisible());
        ItemFind::click(window, ItemFind::inWindow(window, "logoutCancel"));
        QTRY_COMPARE(window->property("layers").toList().size(), 0);
        // A short extra wait gives a late sign-out the chance to run before the count is checked.
        QTest::qWait(100);
        QCOMPARE(signOuts, 0);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }
};

QTEST_MAIN(TestShellViews)
#include "tst_shell_views.moc"
