// Every list screen (and the portal's sections) against a scripted server that holds an answer back:
// a load answered after a later load's answer was shown leaves the later rows in place.

#include "fake_server.h"
#include "service_session.h"
#include "stores.h"

#include "screens/castings/castings_screen.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/grupos/grupos_screen.h"
#include "screens/modelos/modelos_screen.h"
#include "screens/personas/personas_screen.h"
#include "screens/portal/portal_shell.h"
#include "screens/usuarios/usuarios_screen.h"
#include "services/auth_service.h"

#include <QCoroTask>
#include <QScopeGuard>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Returns one string per row, so a row without the key, or one that is not a map, still adds an
// empty string and the count matches the rows.
QStringList field(const QVariantList &rows, const char *key) {
    QStringList names;
    for (const QVariant &row : rows)
        names << row.toMap().value(QString::fromLatin1(key)).toString();
    return names;
}

// The cast is sound only because cases() pairs this reader with PersonasScreen. Only the first
// mostradas() rows are read, so rows loaded but not shown are not compared.
QStringList personasShown(const QObject &object) {
    const auto &screen = static_cast<const PersonasScreen &>(object);
    QStringList names;
    for (int row = 0; row < screen.mostradas(); ++row)
        names << screen.modelo()->persona(row).value("nombres").toString();
    return names;
}

// Same as personasShown, but for ModelosScreen, whose shown-row count is mostrados().
QStringList modelosShown(const QObject &object) {
    const auto &screen = static_cast<const ModelosScreen &>(object);
    QStringList names;
    for (int row = 0; row < screen.mostrados(); ++row)
        names << screen.modelo()->persona(row).value("nombres").toString();
    return names;
}

// One list screen: its list request, an answer of one row, and the names of the rows it shows.
struct ListCase {
    // Used as the data-row tag, so a failure names the screen.
    const char *name;
    QByteArray path;
    // The answer with one row named %1.
    const char *answer;
    // Returns the base ListScreen so the test can call _load() and loading() the same way for
    // every case.
    std::function<std::unique_ptr<ListScreen>(AuthService *)> make;
    std::function<QStringList(const QObject &)> shown;
};

// Built once on first call and shared by the _data function and each row. A row holds only the
// index into this vector, so its order must match in both.
const std::vector<ListCase> &cases() {
    static const std::vector<ListCase> all{
        {"personas", "/desktop/api/listar_personas.php",
         R"({"ok":true,"personas":[{"id":1,"nombres":"%1","apellidos":"Ríos","roles":["modelo"]}]})",
         [](AuthService *auth) { return std::make_unique<PersonasScreen>(auth); }, personasShown},
        {"modelos", "/desktop/api/listar_personas.php",
         R"({"ok":true,"personas":[{"id":1,"nombres":"%1","apellidos":"Ríos","roles":["modelo"]}]})",
         [](AuthService *auth) { return std::make_unique<ModelosScreen>(auth); }, modelosShown},
        {"castings", "/desktop/api/castings.php", R"({"ok":true,"castings":[{"id":1,"titulo":"%1"}]})",
         [](AuthService *auth) { return std::make_unique<CastingsScreen>(auth); },
         [](const QObject &s) {
             // Castings are compared by their titulo, so the answer template puts the name there.
             return field(static_cast<const CastingsScreen &>(s).castingsCargados(), "titulo");
         }},
        {"usuarios", "/desktop/api/listar_usuarios.php",
         R"({"ok":true,"usuarios":[{"id":1,"nombre":"%1","rol":"admin"}]})",
         [](AuthService *auth) { return std::make_unique<UsuariosScreen>(auth); },
         [](const QObject &s) { return field(static_cast<const UsuariosScreen &>(s).usuarios(), "nombre"); }},
        {"grupos", "/desktop/api/listar_grupos.php", R"({"ok":true,"grupos":[{"id":1,"nombre":"%1"}]})",
         [](AuthService *auth) { return std::make_unique<GruposScreen>(auth); },
         [](const QObject &s) { return field(static_cast<const GruposScreen &>(s).activos(), "nombre"); }},
        {"dashboard", "/desktop/api/dashboard_stats.php", R"({"ok":true,"marca":"%1"})",
         [](AuthService *auth) { return std::make_unique<DashboardScreen>(auth); },
         [](const QObject &s) {
             // The dashboard has no rows: its single compared value is stats().marca, which is
             // where its template puts the name.
             return QStringList{static_cast<const DashboardScreen &>(s).stats().value("marca").toString()};
         }},
    };
    return all;
}

// Fills the %1 in the case's answer, e.g. the personas template with "Vieja" answers one person
// whose nombres is "Vieja".
FakeResponse answerNamed(const ListCase &list, const char *name) {
    return FakeResponse::json(QString::fromUtf8(list.answer).arg(QString::fromUtf8(name)).toUtf8());
}

} // namespace

// m_server and m_auth serve the list screens; m_fake and m_portal serve the portal test.
class TestListStaleAnswers : public QObject, PortalSession, ScriptedSession {
    Q_OBJECT

private slots:
    void init() {
        TestStores::reset();
        // Each test gets a fresh server and an admin session; cleanup stops it, so queued answers
        // never leak into the next row.
        QVERIFY(startServer({{"nombre", "Ana Ríos"}, {"rol", "admin"}}));
    }
    void cleanup() { stopServer(); }

    void olderAnswerArrivingLastIsDropped_data() {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < cases().size(); ++i)
            QTest::newRow(cases()[i].name) << int(i);
    }
    void olderAnswerArrivingLastIsDropped() {
        QFETCH(int, index);
        const ListCase &list = cases()[size_t(index)];
        // onNext answers only the next matching request, so the load the screen starts when built
        // takes "Inicial".
        m_server->onNext("GET", list.path, answerNamed(list, "Inicial"));
        std::unique_ptr<ListScreen> screen = list.make(m_auth.get());
        // Waits, because the first load runs asynchronously after construction.
        QTRY_COMPARE(list.shown(*screen), QStringList{"Inicial"});

        // Queued in order: the first reload takes the held "Vieja", the second takes "Nueva" at
        // once.
        FakeHold hold;
        m_server->onNext("GET", list.path, answerNamed(list, "Vieja").heldBy(&hold));
        m_server->onNext("GET", list.path, answerNamed(list, "Nueva"));
        // Not awaited: the task stays suspended on the held answer while the second reload runs.
        QCoro::Task<> first = screen->_load();
        // The first reload has taken the held answer before the second one asks.
        QTRY_COMPARE(m_server->count("GET", list.path), 2);
        // Completes with "Nueva" while the first reload is still waiting.
        QCoro::waitFor(screen->_load());
        QCOMPARE(list.shown(*screen), QStringList{"Nueva"});

        // Only now does the older answer arrive, after the newer one was shown.
        hold.release();
        QCoro::waitFor(first);
        QCOMPARE(list.shown(*screen), QStringList{"Nueva"});
        // The stale load finishing must also not leave the screen marked as loading.
        QVERIFY(!screen->loading());
    }

    // The portal's sections load the same way: an older load answered last leaves the newer data.
    void olderPortalLoadArrivingLastIsDropped() {
        startPortal();
        // The guard stops the portal even when a QVERIFY below returns early.
        const auto stop = qScopeGuard([this] { stopPortal(); });
        QVERIFY(signInPortal());
        const auto marca = [](const PortalShell &shell) {
            return shell.academico().value("marca").toString();
        };
        // The portal's fake is keyed by section name rather than by path.
        m_fake->onNext("academico", FakeResponse::json(R"({"ok":true,"marca":"Inicial"})"));
        PortalShell shell(m_portal.get());
        QTRY_COMPARE(marca(shell), QString("Inicial"));

        FakeHold hold;
        m_fake->onNext("academico", FakeResponse::json(R"({"ok":true,"marca":"Vieja"})").heldBy(&hold));
        m_fake->onNext("academico", FakeResponse::json(R"({"ok":true,"marca":"Nueva"})"));
        // Left suspended on the held "Vieja" answer, as in the list test.
        QCoro::Task<> first = shell._loadAll();
        // Two requests means the initial load and the held reload, so the next _loadAll takes
        // "Nueva".
        QTRY_COMPARE(m_fake->count("GET", "academico"), 2);
        QCoro::waitFor(shell._loadAll());
        QCOMPARE(marca(shell), QString("Nueva"));

        hold.release();
        QCoro::waitFor(first);
        QCOMPARE(marca(shell), QString("Nueva"));
    }
};

QTEST_MAIN(TestListStaleAnswers)
#include "tst_list_stale_answers.moc"
