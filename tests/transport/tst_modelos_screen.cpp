/*
 * Runs the model catalogue screen against a scripted server that starts signed in as an
 * administrator, with the stores reset before each test. The tests cover what shows from the cache
 * or a kept snapshot before the server answers, and which answers write the snapshot. They also
 * cover the empty state, the chips and search, the roles the cards read, the detail and form
 * flows, and the polaroid package. Every screen comes from make(), which attaches a
 * QAbstractItemModelTester, so a broken model contract fails whichever test was running. shown()
 * and Vista read the screen only through its public getters and model roles.
 */
#include "cache_retenida.h"
#include "screens/modelos/modelos_screen.h"
#include "scripted_ui.h"
#include "service_session.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/list_snapshot.h"
#include "stores.h"

#include <QAbstractItemModelTester>
#include <QCoroTask>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Every test scripts its answers on this path.
const QByteArray kLista = "/desktop/api/listar_personas.php";

// Three models (one a minor, one also a student) among five people.
const QByteArray kRespuesta = R"({"ok":true,"personas":[
 {"id":1,"nombres":"José","apellidos":"Ñáñez","roles":["modelo"],"foto_principal":"/uploads/fotos/a.jpg"},
 {"id":2,"nombres":"Ana","apellidos":"Gómez","roles":["estudiante"]},
 {"id":3,"nombres":"Lucía","apellidos":"Ríos","roles":["estudiante","modelo"],"es_menor_edad":true},
 {"id":4,"nombres":"Pedro","apellidos":"Mejía"},
 {"id":5,"nombres":"Sara","apellidos":"Vélez","roles":["modelo"],"foto_book_principal":"/uploads/fotos/s.jpg"}]})";

// Reads the name role of the rows shown, e.g. after kRespuesta it gives the three models in answer
// order, without Ana and Pedro.
QStringList shown(const ModelosScreen &screen) {
    QStringList names;
    for (int row = 0; row < screen.mostrados(); ++row)
        names << screen.modelo()->data(screen.modelo()->index(row), ModelosListaModelo::NombreRol).toString();
    return names;
}
// What the screen showed each time its view changed, once something was shown.
struct Vista {
    // The rows and texts are compared as one value; the defaulted == lets the watcher skip a
    // signal that changed nothing.
    QStringList filas;
    QString encabezado;
    QString contador;
    bool conChips = false;
    bool conPolaroids = false;
    bool operator==(const Vista &) const = default;
};
} // namespace

// The model catalogue's loading, filters and flows against a scripted server.
class TestModelosScreen : public QObject, ScriptedSession {
    Q_OBJECT

    std::unique_ptr<ModelosScreen> make() {
        auto screen = std::make_unique<ModelosScreen>(m_auth.get());
        // Parented to the screen, so it is destroyed with it; QtTest mode turns model contract
        // breaks into test failures.
        new QAbstractItemModelTester(screen->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     screen.get());
        return screen;
    }

private slots:
    void init() {
        TestStores::reset();
        QVERIFY(startServer({{"nombre", "Ana Ríos"}, {"rol", "admin"}}));
    }
    void cleanup() { stopServer(); }

    // The cached grid shows before the server answers, without a spinner; the fresh answer replaces
    // it and only the models are kept in the cache.
    void cachedModelsShowBeforeTheServerAnswers() {
        const QVariantList cached{
            QVariantMap{{"id", 9}, {"nombres", "Guardada"}, {"roles", QStringList{"modelo"}}}};
        // Saved before the screen exists, so the screen finds it on its first read.
        QCoro::waitFor(DataCache::save("modelos_personas", cached));
        // The delay leaves time to see the cached grid before the fresh answer.
        m_server->on("GET", kLista, FakeResponse::json(kRespuesta).delay(400));
        auto screen = make();
        QSignalSpy loading(screen.get(), &ModelosScreen::loadingChanged);
        QTRY_COMPARE(shown(*screen), QStringList{"Guardada"});
        QVERIFY(!screen->loading());
        // Three of the five people have "modelo" among their roles; Ana (student only) and Pedro
        // (no roles) are left out.
        QTRY_COMPARE(screen->total(), 3);
        QCOMPARE(shown(*screen), (QStringList{"José Ñáñez", "Lucía Ríos", "Sara Vélez"}));
        QCOMPARE(screen->encabezado(), QString("3 modelos"));
        QCOMPARE(screen->contador(), QString("3 MODELOS"));
        QCOMPARE(loading.count(), 1); // the cached grid ended the first load; no spinner came back
        // Retried because the cache write finishes after the answer is shown.
        QTRY_COMPARE(QCoro::waitFor(DataCache::load("modelos_personas")).value_or(QVariant()).toList().size(),
                     3);
    }

    // The kept catalogue opens with its snapshot's first models and the whole count, then every
    // model; chips and the package wait for the whole catalogue. A snapshot kept for another server
    // is passed over for the cache entry, without a word (every damaged snapshot is read the same way
    // as the people list's).
    void keptCatalogueOpensWithItsSnapshot_data() {
        QTest::addColumn<bool>("mia");
        QTest::newRow("this server's snapshot") << true;
        QTest::newRow("another server's snapshot") << false;
    }
    void keptCatalogueOpensWithItsSnapshot() {
        QFETCH(bool, mia);
        // More than kPrimeras models, so the snapshot's head is shorter than the whole catalogue.
        QVariantList modelos; // more models than the first screenful
        QStringList nombres;
        for (int i = 0; i < ListSnapshot::kPrimeras + 30; ++i) {
            nombres << u"Modelo%1 Guardada"_s.arg(i);
            modelos << QVariantMap{{"id", 100 + i},
                                   {"nombres", u"Modelo%1"_s.arg(i)},
                                   {"apellidos", "Guardada"},
                                   {"roles", QStringList{"modelo"}}};
        }
        const auto copia = std::make_shared<const ModelosCatalogo>(modelos);
        // Another address gives another owner, so this server's snapshot lookup does not match it.
        const QString servidor = mia ? m_server->baseAddress() : u"http://10.0.0.5:8088"_s;
        // The plain cache entry is what shows when the snapshot is passed over.
        QCoro::waitFor(DataCache::save(
            "modelos_personas",
            QVariantList{QVariantMap{{"id", 9}, {"nombres", "Entrada"}, {"roles", QStringList{"modelo"}}}}));
        // The lambda holds the shared catalogue, so it stays alive until saveSnapshot calls it.
        QCoro::waitFor(DataCache::saveSnapshot("modelos_personas",
                                               ListSnapshot::owner(servidor, m_auth.get()),
                                               [copia] { return copia->instantanea(); }));
        // The server answers once the kept catalogue is on screen.
        FakeHold respuesta;
        // Held, so every view recorded before release comes from the cache or the snapshot.
        m_server->on("GET", kLista, FakeResponse::json(kRespuesta).heldBy(&respuesta));
        ScriptedUi ui;
        CacheRetenida retenida; // nothing kept is shown before the screen is watched
        auto screen = make();
        QList<Vista> vistas;
        const auto mirar = [&vistas, s = screen.get()] {
            const Vista v{shown(*s), s->encabezado(), s->contador(), s->conChips(), s->conPolaroids()};
            // Records only settled views with rows that differ from the last one, so a repeated
            // signal counts once.
            if (!s->loading() && s->mostrados() > 0 && (vistas.isEmpty() || vistas.last() != v))
                vistas << v;
        };
        connect(screen.get(), &ModelosScreen::vistaChanged, screen.get(), mirar);
        retenida.soltar();
        // This server's snapshot gives two views (head, then whole); another server's gives one,
        // the cache entry.
        QTRY_COMPARE(vistas.size(), mia ? 2 : 1);
        respuesta.release();
        QTRY_COMPARE(screen->total(), 3);
        // Passing over the other server's snapshot shows no message.
        QCOMPARE(ui.messages.size(), 0);
        if (mia) {
            const QString cuenta = QString::number(nombres.size());
            // The head shows only kPrimeras names, yet the header and counter already count the
            // whole catalogue; chips and polaroids are still off.
            QCOMPARE(vistas.at(0), (Vista{nombres.mid(0, ListSnapshot::kPrimeras), cuenta + " modelos",
                                          cuenta + " MODELOS", false, false}));
            QCOMPARE(vistas.at(1), (Vista{nombres, cuenta + " modelos", cuenta + " MODELOS", true, true}));
        } else {
            // The single cached model, with chips and package on since the entry is complete.
            QCOMPARE(vistas.at(0), (Vista{{"Entrada"}, "1 modelos", "1 MODELOS", true, true}));
        }
    }

    void onlyAGoodAnswerWritesTheSnapshot_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("escrita");
        // One good answer against four ways to fail: server error, truncated JSON, ok false and a
        // dropped connection.
        QTest::newRow("good answer") << FakeResponse::json(kRespuesta) << true;
        QTest::newRow("500") << FakeResponse::json(kRespuesta, 500) << false;
        QTest::newRow("cut short") << FakeResponse::json(kRespuesta.left(kRespuesta.size() / 2)) << false;
        QTest::newRow("ok false") << FakeResponse::json(R"({"ok":false,"error":"x"})") << false;
        QTest::newRow("dropped") << FakeResponse::drop() << false;
    }
    void onlyAGoodAnswerWritesTheSnapshot() {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, escrita);
        m_server->on("GET", kLista, answer);
        auto screen = make();
        QTRY_VERIFY(!screen->loading());
        // Whatever the answer queued for the disk has been written once a later read comes back.
        QCoro::waitFor(DataCache::loadJson(u"otra"_s));
        // The owner ties a snapshot to this server and this session.
        const QString mio = ListSnapshot::owner(m_server->baseAddress(), m_auth.get());
        const std::optional<ListSnapshot::Contents> copia =
            QCoro::waitFor(DataCache::loadSnapshot("modelos_personas", mio));
        QCOMPARE(copia.has_value(), escrita);
        if (escrita) {
            // The models only, as the catalogue keeps them.
            QCOMPARE(copia->total, 3);
            QCOMPARE(copia->head.size(), 3);
        }
    }

    void aFailedLoadKeepsTheCachedGrid() {
        const QVariantList cached{
            QVariantMap{{"id", 9}, {"nombres", "Guardada"}, {"roles", QStringList{"modelo"}}}};
        QCoro::waitFor(DataCache::save("modelos_personas", cached));
        // An HTML error body, not JSON.
        m_server->on("GET", kLista, FakeResponse::json("<b>Fatal error</b>", 500));
        auto screen = make();
        QTRY_COMPARE(m_server->count("GET", kLista), 1);
        QTRY_VERIFY(!screen->loading());
        // The failed answer leaves the cached grid in place.
        QCOMPARE(shown(*screen), QStringList{"Guardada"});
    }

    void nothingEverLoadedOffersAReload() {
        // The first two requests are dropped; every later one gets kRespuesta.
        m_server->onNext("GET", kLista, FakeResponse::drop());
        m_server->onNext("GET", kLista, FakeResponse::drop());
        m_server->on("GET", kLista, FakeResponse::json(kRespuesta));
        auto screen = make();
        QVERIFY(screen->loading());
        QTRY_VERIFY(!screen->loading());
        QVERIFY(screen->vacio());
        QVERIFY(!screen->conChips());
        QCOMPARE(screen->tituloVacio(), QString("Sin modelos"));
        QCOMPARE(screen->accionVacio(), QString("Recargar"));
        // In this empty state the action is "Recargar", so it loads again and reaches the good
        // answer.
        screen->accionEstadoVacio();
        QTRY_COMPARE(screen->total(), 3);
        QVERIFY(!screen->vacio());
        QVERIFY(screen->conChips());
    }

    void chipsToggleAndKeepTheSearch() {
        m_server->on("GET", kLista, FakeResponse::json(kRespuesta));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 3);
        const QVariantList chips = screen->chips();
        QStringList labels;
        QList<int> counts;
        for (const QVariant &c : chips) {
            labels << c.toMap().value("etiqueta").toString();
            counts << c.toMap().value("cuenta").toInt();
        }
        QCOMPARE(labels, (QStringList{"Todos", "Con foto", "Sin foto", "Menores"}));
        // José has foto_principal; Sara has only a book photo and counts under "Sin foto"; Lucía
        // is the minor.
        QCOMPARE(counts, (QList<int>{3, 1, 2, 1}));

        screen->setFiltro("menores");
        QCOMPARE(screen->filtro(), QString("menores"));
        QCOMPARE(shown(*screen), QStringList{"Lucía Ríos"});
        screen->setFiltro("menores"); // the chosen chip again: back to all
        QCOMPARE(screen->filtro(), QString("todos"));
        screen->setFiltro("sin_foto");
        screen->setFiltro("todos");
        QCOMPARE(screen->filtro(), QString("todos"));
        screen->setFiltro("todos"); // "Todos" always sets "todos"
        QCOMPARE(screen->filtro(), QString("todos"));

        // The "sin_foto" filter plus a search with no match gives the "Sin resultados" empty
        // state.
        screen->setFiltro("sin_foto");
        screen->buscar("zzz");
        QVERIFY(screen->vacio());
        QCOMPARE(screen->tituloVacio(), QString("Sin resultados"));
        QCOMPARE(screen->accionVacio(), QString("Limpiar"));
        // "Limpiar" clears only the search; the filter stays, so Lucía and Sara show.
        screen->accionEstadoVacio();
        QCOMPARE(screen->busqueda(), QString());
        QCOMPARE(shown(*screen), (QStringList{"Lucía Ríos", "Sara Vélez"}));

        // Filter and search survive a reload.
        screen->buscar("velez");
        // Static, so it reaches the screen without a pointer; the second request shows it did.
        ModelosScreen::requestRefresh();
        QTRY_COMPARE(m_server->count("GET", kLista), 2);
        // Nothing signals when the answer is applied, so the test waits a fixed time.
        QTest::qWait(100);
        QCOMPARE(screen->filtro(), QString("sin_foto"));
        // "velez" finds "Vélez": the search ignores case and accents here.
        QCOMPARE(shown(*screen), QStringList{"Sara Vélez"});
    }

    void theCardsReadTheirRow() {
        m_server->on("GET", kLista, FakeResponse::json(kRespuesta));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 3);
        const ModelosListaModelo *m = screen->modelo();
        // The initials take the first letters of nombres and apellidos: José Ñáñez gives "JÑ".
        QCOMPARE(m->data(m->index(0), ModelosListaModelo::InicialesRol).toString(), QString("JÑ"));
        // A relative photo path is resolved against the server's base address.
        QCOMPARE(m->data(m->index(0), ModelosListaModelo::FotoRol).toUrl(),
                 QUrl(m_server->baseAddress() + "/uploads/fotos/a.jpg"));
        // Row 1 is Lucía: no photo, and a minor.
        QCOMPARE(m->data(m->index(1), ModelosListaModelo::FotoRol).toUrl(), QUrl());
        QCOMPARE(m->data(m->index(1), ModelosListaModelo::MenorRol).toBool(), true);
        // A model with only a book photo shows it.
        QCOMPARE(m->data(m->index(2), ModelosListaModelo::FotoRol).toUrl(),
                 QUrl(m_server->baseAddress() + "/uploads/fotos/s.jpg"));
        // What a screen reader says for each card, by the name the view binds.
        QStringList resumenes;
        for (int row = 0; row < m->rowCount(); ++row)
            resumenes << m->data(m->index(row), m->roleNames().key("resumen", -1)).toString();
        // Only Lucía's summary adds words, being a minor without a photo.
        QCOMPARE(resumenes, (QStringList{"José Ñáñez", "Lucía Ríos, menor de edad, sin foto", "Sara Vélez"}));
    }

    void openingAModelShowsItsDetailAndReloadsAfter() {
        m_server->on("GET", kLista, FakeResponse::json(kRespuesta));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 3);
        ScriptedUi ui;
        // Row 1 is Lucía, whose id is 3.
        screen->abrir(1);
        QTRY_COMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests[0].kind, QString("push"));
        QCOMPARE(ui.requests[0].view, QString(Views::PersonaDetalle));
        QCOMPARE(ui.requests[0].args.value("persona").toMap().value("id").toInt(), 3);
        // No reload while the detail is open; closing it triggers one.
        QCOMPARE(m_server->count("GET", kLista), 1);
        QVERIFY(ui.answerOpen(Views::PersonaDetalle, QVariant()));
        QTRY_COMPARE(m_server->count("GET", kLista), 2);
    }

    void anAdministratorStartsANewModel() {
        m_server->on("GET", kLista, FakeResponse::json(kRespuesta));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 3);
        ScriptedUi ui;
        screen->crearModelo();
        QTRY_COMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests[0].view, QString(Views::PersonaForm));
        // The new form opens preset as a model.
        QCOMPARE(ui.requests[0].args.value("persona").toMap(),
                 (QVariantMap{{"roles", QStringList{"modelo"}}}));
        // Closed without saving: no reload.
        QVERIFY(ui.answerOpen(Views::PersonaForm, QVariant()));
        // Nothing signals that no reload came, so the test waits a fixed time.
        QTest::qWait(100);
        QCOMPARE(m_server->count("GET", kLista), 1);
        screen->crearModelo();
        QTRY_COMPARE(ui.requests.size(), 2);
        // A saved form (true) does reload.
        QVERIFY(ui.answerOpen(Views::PersonaForm, true));
        QTRY_COMPARE(m_server->count("GET", kLista), 2);

        // A teacher has no such control and the call does nothing.
        m_auth->updateUserData({{"nombre", "Ana Ríos"}, {"rol", "docente"}});
        // Changing the session's role updates esAdmin at once.
        QVERIFY(!screen->esAdmin());
        screen->crearModelo();
        QTest::qWait(50);
        QCOMPARE(ui.requests.size(), 2);
    }

    // "Polaroids (PDF)" makes the package of the models shown, after a search, in the grid's order;
    // a teacher is not offered it.
    void polaroidsOfTheModelsShown() {
        m_server->on("GET", kLista, FakeResponse::json(kRespuesta));
        // The package asks for each person's photo list; an empty list is enough here.
        m_server->on("GET", PaquetePolaroid::kListar, FakeResponse::json(R"({"ok":true,"fotos":[]})"));
        auto screen = make();
        QTRY_COMPARE(screen->total(), 3);
        QVERIFY(screen->conPolaroids());
        QTemporaryDir dir;
        // The fixed folder and date make the file name predictable.
        screen->paquete()->setCarpeta(dir.path());
        screen->paquete()->setFecha(QDate(2026, 12, 16));
        screen->setFiltro("con_foto");
        screen->buscar("ñáñez");
        // Filter and search together leave only José, so the package has one sheet.
        QCOMPARE(shown(*screen), QStringList{"José Ñáñez"});
        ScriptedUi ui;
        // Scripted answer to the title sheet, which becomes the file name.
        ui.answer("sheet", Views::PaquetePolaroid, QString("Casting"));
        screen->polaroids();
        QTRY_COMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.requests.size(), 1);
        // The singular text, since one model is shown.
        QCOMPARE(ui.requests[0].args.value("texto").toString(), QString("Se preparará 1 hoja polaroid."));
        const QString ruta = QDir(dir.path()).absoluteFilePath("Casting_2026-12-16.pdf");
        QVERIFY2(ui.messages[0].text.startsWith("Guardado en " + QDir::toNativeSeparators(ruta)),
                 qPrintable(ui.messages[0].text));
        QCOMPARE(m_server->count("GET", PaquetePolaroid::kListar), 1);
        // The photo list was asked for José (id 1) with the polaroid type.
        QVERIFY(m_server->lines().contains("GET " + QByteArray(PaquetePolaroid::kListar) +
                                           "?persona_id=1&tipo=polaroid"));
        QProcess texto;
        // Page 2 is the first person's sheet after the cover; a 30 s limit bounds the external
        // tool.
        texto.start("pdftotext", {"-f", "2", "-l", "2", ruta, "-"});
        QVERIFY(texto.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(texto.readAllStandardOutput()).contains("JOSÉ ÑÁÑEZ"));

        m_auth->updateUserData({{"nombre", "Ana Ríos"}, {"rol", "docente"}});
        // For a teacher the package is not offered, and polaroids() asks nothing.
        QVERIFY(!screen->conPolaroids());
        screen->polaroids();
        ui.answer("sheet", Views::PaquetePolaroid, QString("Casting"));
        // The list request below is known to come; no sheet request may have come before it.
        screen->recargar();
        QTRY_COMPARE(m_server->count("GET", kLista), 2);
        // Still the one earlier request: the teacher's call asked for no sheet.
        QCOMPARE(ui.requests.size(), 1);
    }
};

QTEST_MAIN(TestModelosScreen)
#include "tst_modelos_screen.moc"
