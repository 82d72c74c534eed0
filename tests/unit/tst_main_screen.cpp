/*
 * Checks the main frame's sections for the two roles: which of the seven sections an administrator
 * or a teacher sees, how section indices map to positions in the visible list and to five slots of
 * the narrow bar, and where the frame opens from the stored start preference. Navigation goes
 * through NavBus::goTo with a Section and through chooseEntry and chooseSlot. Choosing a list
 * section, even the one shown, raises its RefreshTick counter by one. Role changes from
 * AuthService rebuild the visible list while keeping the numeric position.
 */
#include "screens/main_screen.h"
#include "services/auth_service.h"
#include "services/http_client.h"
#include "services/nav_bus.h"
#include "services/preferences.h"
#include "services/refresh_tick.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QtTest>

#include <type_traits>

using namespace Qt::StringLiterals;

// A bare number is no destination: only a Section reaches the frame or a section's reload counter.
static_assert(!std::is_invocable_v<decltype(&NavBus::goTo), int>);
static_assert(!std::is_invocable_v<decltype(&RefreshTick::forSection), int>);

namespace {
// Preference key holding the start section's index; removed before every test so each starts with
// no stored value.
const QString kStartTab = u"start_tab_all_index"_s;

// Reload requests seen by each of the four refreshable sections since the snapshot.
struct Pings {
    QList<int> before;
    // Only sections 0 to 3 have a counter, so the snapshot covers exactly those four.
    Pings() {
        for (int i = 0; i < 4; ++i)
            before << RefreshTick::forSection(Section(i))->value();
    }
    // Rises by the number of reloads since the snapshot: two calls to goTo(Section::Grupos) make
    // of(2) equal 2.
    int of(int index) const { return RefreshTick::forSection(Section(index))->value() - before[index]; }
};
} // namespace

class TestMainScreen : public QObject {
    Q_OBJECT

    // A session service whose user has the given role.
    static std::unique_ptr<AuthService> userWithRole(const QString &rol) {
        // Only a name and a role are set; the frame reads both for the user card and the visible
        // sections.
        auto auth = std::make_unique<AuthService>();
        auth->updateUserData({{"nombre", "María José Pérez"}, {"rol", rol}});
        return auth;
    }

private slots:
    void init() { Preferences::remove(kStartTab); }
    // Requests a test started (the theme's, say) end before the next one, so none is left suspended
    // when the program ends.
    void cleanup() { QTRY_COMPARE(Http::waiting(), 0); }

    void visibleSections_data() {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QList<int>>("visible");
        QTest::addColumn<int>("ajustesPosition");
        QTest::addColumn<int>("usuariosPosition");
        // A teacher lacks index 5, so Ajustes (index 6) moves to position 5 and posOf gives -1 for
        // the missing Usuarios.
        QTest::newRow("administrator") << true << QList<int>{0, 1, 2, 3, 4, 5, 6} << 6 << 5;
        QTest::newRow("teacher") << false << QList<int>{0, 1, 2, 3, 4, 6} << 5 << -1;
    }
    void visibleSections() {
        QFETCH(bool, admin);
        QFETCH(QList<int>, visible);
        QFETCH(int, ajustesPosition);
        QFETCH(int, usuariosPosition);
        QCOMPARE(MainScreen::visibleIndicesFor(admin), visible);
        QCOMPARE(MainScreen::posOf(visible, 6), ajustesPosition);
        QCOMPARE(MainScreen::posOf(visible, 5), usuariosPosition);
    }

    void narrowSlots_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("slot");
        QTest::newRow("Inicio") << 0 << 0;
        QTest::newRow("Personas") << 1 << 1;
        QTest::newRow("Grupos") << 2 << 2;
        // Seven sections share five slots: Modelos lights the Personas slot, and Usuarios and
        // Ajustes both light slot 4.
        QTest::newRow("Modelos lights Personas") << 3 << 1;
        QTest::newRow("Castings") << 4 << 3;
        QTest::newRow("Usuarios lights Más") << 5 << 4;
        QTest::newRow("Ajustes lights Más") << 6 << 4;
    }
    void narrowSlots() {
        QFETCH(int, index);
        QFETCH(int, slot);
        QCOMPARE(MainScreen::slotForIndex(index), slot);
    }

    void slotOpens_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("index");
        QTest::newRow("Inicio") << 0 << 0;
        QTest::newRow("Personas") << 1 << 1;
        QTest::newRow("Grupos") << 2 << 2;
        QTest::newRow("Castings") << 3 << 4;
        // The other way round each slot opens one section; slot 4 opens Ajustes and slot 5 gives
        // -1.
        QTest::newRow("Más opens Ajustes") << 4 << 6;
        QTest::newRow("no such slot") << 5 << -1;
    }
    void slotOpens() {
        QFETCH(int, slot);
        QFETCH(int, index);
        QCOMPARE(MainScreen::indexForSlot(slot), index);
    }

    void startPosition_data() {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("position");
        // The stored value is a section index turned into a position: missing, non-numeric or
        // out-of-range values give 0, text "4" parses as 4, and a section hidden for the role,
        // Usuarios for a teacher, also gives 0.
        QTest::newRow("missing") << true << QVariant() << 0;
        QTest::newRow("first section") << true << QVariant(0) << 0;
        QTest::newRow("castings") << true << QVariant(4) << 4;
        QTest::newRow("modelos, never written but honoured") << false << QVariant(3) << 3;
        // For a teacher Ajustes, index 6, sits at position 5.
        QTest::newRow("ajustes for a teacher") << false << QVariant(6) << 5;
        QTest::newRow("usuarios for a teacher") << false << QVariant(5) << 0;
        QTest::newRow("usuarios for an administrator") << true << QVariant(5) << 5;
        QTest::newRow("stored as text") << true << QVariant(u"4"_s) << 4;
        QTest::newRow("not a number") << true << QVariant(u"castings"_s) << 0;
        QTest::newRow("out of range") << true << QVariant(42) << 0;
    }
    void startPosition() {
        QFETCH(bool, admin);
        QFETCH(QVariant, stored);
        QFETCH(int, position);
        QCOMPARE(MainScreen::startPosition(MainScreen::visibleIndicesFor(admin), stored), position);
    }

    void opensOnTheStoredStartSection() {
        auto auth = userWithRole("admin");
        Preferences::setValue(kStartTab, 4);
        const Pings pings;
        // Opening on the stored section requests no reload; only choosing or navigating does.
        MainScreen shell(auth.get());
        QCOMPARE(shell.currentIndex(), 4);
        QCOMPARE(shell.title(), QString("Castings"));
        QCOMPARE(pings.of(0) + pings.of(1) + pings.of(2) + pings.of(3), 0); // no refresh requested

        Preferences::setValue(kStartTab, 3);
        MainScreen again(auth.get());
        QCOMPARE(again.currentIndex(), 3);
        // Index 3 has no slot of its own, so the narrow bar lights slot 1.
        QCOMPARE(again.narrowSlot(), 1);
    }

    void refreshCounters_data() {
        QTest::addColumn<Section>("section");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("inicio") << Section::Dashboard << true;
        QTest::newRow("personas") << Section::Personas << true;
        QTest::newRow("grupos") << Section::Grupos << true;
        QTest::newRow("modelos") << Section::Modelos << true;
        QTest::newRow("castings") << Section::Castings << false;
        QTest::newRow("usuarios") << Section::Usuarios << false;
        QTest::newRow("ajustes") << Section::Ajustes << false;
    }
    // Each list section has its own counter, and only it moves when the frame asks for that section.
    void refreshCounters() {
        QFETCH(Section, section);
        QFETCH(bool, reloads);
        // Only the four list sections return a counter; the others return null, and _pingSection
        // on them moves none of the four.
        QCOMPARE(RefreshTick::forSection(section) != nullptr, reloads);
        const Pings pings;
        MainScreen::_pingSection(indexOf(section));
        for (int other = 0; other < 4; ++other)
            QCOMPARE(pings.of(other), reloads && other == indexOf(section) ? 1 : 0);
    }

    void teacherCannotBeSentToUsers() {
        auto auth = userWithRole("docente");
        MainScreen shell(auth.get());
        // Six of the seven sections, Usuarios missing.
        QCOMPARE(shell.visibleIndices().size(), 6);
        QSignalSpy moves(&shell, &MainScreen::currentChanged);
        // A request for a hidden section is dropped: the position stays at 0 and currentChanged is
        // not emitted.
        NavBus::goTo(Section::Usuarios);
        QCOMPARE(shell.currentPosition(), 0);
        QCOMPARE(moves.count(), 0);
        NavBus::goTo(Section::Ajustes);
        QCOMPARE(shell.currentPosition(), 5);
        QCOMPARE(shell.title(), QString("Ajustes"));
    }

    void sameRequestTwiceIsServedTwice() {
        auto auth = userWithRole("admin");
        MainScreen shell(auth.get());
        const Pings pings;
        NavBus::goTo(Section::Grupos);
        // The second request changes no section yet still reloads, so the counter rises twice.
        NavBus::goTo(Section::Grupos);
        QCOMPARE(shell.currentIndex(), 2);
        QCOMPARE(pings.of(2), 2);
        NavBus::goTo(Section::Usuarios);
        QCOMPARE(shell.title(), QString("Usuarios"));
        QCOMPARE(pings.of(2), 2); // sections without a refresh counter ping nothing
    }

    void choosingTheShownSectionReloadsIt() {
        auto auth = userWithRole("admin");
        MainScreen shell(auth.get());
        const Pings pings;
        // For an administrator positions and indices coincide; choosing the shown entry again
        // still reloads it.
        shell.chooseEntry(0);
        shell.chooseEntry(0);
        QCOMPARE(pings.of(0), 2);
        shell.chooseEntry(3);
        QCOMPARE(shell.currentIndex(), 3);
        QCOMPARE(pings.of(3), 1);
    }

    void narrowBarFromModelos() {
        auto auth = userWithRole("docente");
        MainScreen shell(auth.get());
        NavBus::goTo(Section::Modelos); // reached through the dashboard
        QCOMPARE(shell.narrowSlot(), 1);
        const Pings pings;
        // Tapping the lit slot opens Personas rather than staying on Modelos, and reloads it once.
        shell.chooseSlot(1);
        QCOMPARE(shell.currentIndex(), 1);
        QCOMPARE(pings.of(1), 1);
        shell.chooseSlot(4);
        // Slot 4 opens Ajustes, which for a teacher is at position 5.
        QCOMPARE(shell.currentIndex(), 6);
        QCOMPARE(shell.currentPosition(), 5);
    }

    // The position is a number: after losing a section it may show another one, but never nothing.
    void roleChangeKeepsThePosition() {
        auto auth = userWithRole("admin");
        MainScreen shell(auth.get());
        // chooseEntry takes a position, as the later steps show; position 4 is Castings in both
        // roles.
        shell.chooseEntry(4);
        QSignalSpy sections(&shell, &MainScreen::sectionsChanged);
        auth->setTheme(false); // other notifications leave the sections alone
        QCOMPARE(sections.count(), 0);
        // Dropping to teacher removes index 5 and emits sectionsChanged once; position 4 still
        // shows Castings.
        auth->updateUserData({{"rol", "docente"}});
        QCOMPARE(sections.count(), 1);
        QCOMPARE(shell.currentPosition(), 4);
        // As a teacher position 5 is Ajustes; back to administrator the same position 5 is
        // Usuarios.
        shell.chooseEntry(5);
        auth->updateUserData({{"rol", "admin"}});
        QCOMPARE(shell.currentIndex(), 5); // position 5 is now "Usuarios"
        shell.chooseEntry(6);
        // Position 6 does not exist for a teacher, and the frame ends at position 5, which again
        // shows Ajustes.
        auth->updateUserData({{"rol", "docente"}});
        QCOMPARE(shell.currentPosition(), 5);
        QCOMPARE(shell.currentIndex(), 6);
    }

    // Signing out forgets the user record; the frame keeps its sections until it is replaced.
    void signingOutLeavesTheSections() {
        auto auth = userWithRole("admin");
        MainScreen shell(auth.get());
        QSignalSpy sections(&shell, &MainScreen::sectionsChanged);
        QCoro::waitFor(auth->logout());
        QVERIFY(!auth->hasUserData());
        QCOMPARE(sections.count(), 0);
        QCOMPARE(shell.visibleIndices().size(), 7);
    }

    void userCard() {
        auto auth = userWithRole("admin");
        MainScreen shell(auth.get());
        QCOMPARE(shell.userName(), QString("María José Pérez"));
        // The role shows in capitals; an empty name falls back to "Usuario" and an empty role
        // shows nothing.
        QCOMPARE(shell.userRole(), QString("ADMIN"));
        auth->updateUserData({{"nombre", ""}, {"rol", ""}});
        QCOMPARE(shell.userName(), QString("Usuario"));
        QCOMPARE(shell.userRole(), QString());
        // Theme true is labelled "Modo claro" with light_mode; false gives "Modo oscuro" with
        // dark_mode.
        auth->setTheme(true);
        QCOMPARE(shell.themeLabel(), QString("Modo claro"));
        QCOMPARE(shell.themeIcon(), QString("light_mode"));
        auth->setTheme(false);
        QCOMPARE(shell.themeLabel(), QString("Modo oscuro"));
        QCOMPARE(shell.themeIcon(), QString("dark_mode"));
    }

    void everySectionHasItsScreen() {
        auto auth = userWithRole("admin");
        MainScreen shell(auth.get());
        const QStringList expected{"dashboard/DashboardScreenView", "personas/PersonasScreenView",
                                   "grupos/GruposScreenView",       "modelos/ModelosScreenView",
                                   "castings/CastingsScreenView",   "usuarios/UsuariosScreenView",
                                   "ajustes/AjustesScreenView"};
        QStringList views;
        // allSections lists all seven in index order, each map naming its view.
        for (const QVariant &section : shell.allSections())
            views << section.toMap().value("view").toString();
        QCOMPARE(views, expected);
    }
};

QTEST_MAIN(TestMainScreen)
#include "tst_main_screen.moc"
