// The photo strips, the photo options, the viewer and the polaroid preview loaded offscreen: no QML
// warnings, the upload tile only below the limit, the hint of an empty strip, the viewer's arrow
// keys, and the preview's page with the low-resolution badge on screen.

#include "fake_agency.h"
#include "item_find.h"
#include "scripted_ui.h"
#include "stores.h"
#include "test_images.h"
#include "view_test.h"

#include "screens/personas/persona_detalle_screen.h"
#include "screens/personas/persona_fotos.h"
#include "screens/personas/polaroid_preview_screen.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/view_registry.h"

#include <QQuickItem>
#include <QtTest>

using ItemFind::byName;

namespace {
// Builds the photo list answer for n photos with ids 1 to n, each at the base address under
// /f/<id>.jpg, the first marked principal; lista(2) gives
// {"ok":true,"fotos":[{"id":1,"url":"<base>/f/1.jpg","es_principal":true},{"id":2,"url":"<base>/f/2.jpg","es_principal":false}]},
// and lista(0) an empty array.
QByteArray lista(int n) {
    QByteArray fotos;
    // A comma goes before every photo but the first.
    for (int i = 1; i <= n; ++i)
        fotos += (i > 1 ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) + ",\"url\":\"" +
                 QByteArray(AppConfig::instance().baseAddress().toUtf8()) + "/f/" + QByteArray::number(i) +
                 ".jpg\",\"es_principal\":" + (i == 1 ? "true" : "false") + "}";
    return R"({"ok":true,"fotos":[)" + fotos + "]}";
}

} // namespace

// Each test gets its own FakeAgency from init, dropped in cleanup, so the answers one test sets up
// do not reach another.
class TestFotosViews : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeAgency> agency;

private slots:
    void init() {
        TestStores::reset();
        agency = std::make_unique<FakeAgency>();
        // The base address is pointed at the agency before logging in, so the login request goes
        // to it.
        AppConfig::instance().setBaseAddress(agency->baseAddress());
        const LoginResult r = QCoro::waitFor(AuthService::instance().login(agency->email, agency->password));
        QVERIFY2(r.success, qPrintable(r.message));
        // The person lookup answers ok:false, so the detail screen works only from the persona it
        // is given.
        agency->protect("GET", "/desktop/personas/api/obtener_persona.php",
                        FakeResponse::json(R"({"ok":false})"));
        // Photo 1 is large (1600×1200) and photo 2 small (400×300), so the preview can tell a
        // sharp photo from a low-resolution one.
        agency->protect("GET", "/f/1.jpg",
                        FakeResponse::json(TestImages::encoded({1600, 1200}, Qt::darkCyan, "JPEG", 90))
                            .header("Content-Type", "image/jpeg"));
        agency->protect("GET", "/f/2.jpg",
                        FakeResponse::json(TestImages::encoded({400, 300}, Qt::darkCyan, "JPEG", 90))
                            .header("Content-Type", "image/jpeg"));
        // Photos 3 and 4 share one portrait image.
        for (const QByteArray n : {"3", "4"})
            agency->protect("GET", "/f/" + n + ".jpg",
                            FakeResponse::json(TestImages::encoded({300, 400}, Qt::darkCyan, "JPEG", 90))
                                .header("Content-Type", "image/jpeg"));
    }
    void cleanup() {
        // The logout is waited for before the agency is destroyed, so its request still reaches a
        // live server.
        QCoro::waitFor(AuthService::instance().logout());
        agency.reset();
    }

    void tiras_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << QSize(1280, 800);
        QTest::newRow("narrow") << QSize(600, 900);
    }
    // A model with a full polaroid strip and an empty book strip.
    void tiras() {
        QFETCH(QSize, size);
        // The two strips are asked for at once; each answer goes by what it asks for, not by arrival.
        agency->server.handle("GET", "/desktop/api/fotos_polaroid.php", [](const FakeRequest &request) {
            // The answer is chosen by the request's query: the polaroid strip gets four photos,
            // the book none, whichever request arrives first.
            return FakeResponse::json(lista(request.query.contains("tipo=polaroid") ? 4 : 0));
        });
        ViewTest vt;
        const QVariantMap p{{"id", 7}, {"nombres", "Ana"}, {"roles", QStringList{"modelo"}}};
        QQuickItem *view = vt.loadView(Views::PersonaDetalle, {{"persona", p}}, size);
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *screen = view->findChild<PersonaDetalleScreen *>();
        // Waits for the screen and both strips to finish loading.
        QTRY_VERIFY(!screen->loading() && !screen->fotos()->loadingPolaroid() &&
                    !screen->fotos()->loadingBook());
        VIEW_VERIFY_NO_WARNINGS(vt);
        QCOMPARE(screen->fotos()->polaroid().size(), 4);
        QQuickItem *polaroid = byName(view, "fotosPolaroid");
        QQuickItem *book = byName(view, "fotosBook");
        QVERIFY(book->isVisible());
        // Book above polaroid.
        QVERIFY(book->mapToScene({0, 0}).y() < polaroid->mapToScene({0, 0}).y());
        // With four photos the strip shows four thumbnails and no upload tile.
        QTRY_COMPARE(ItemFind::allShownByName(polaroid, "miniaturaImagen").size(), 4);
        QCOMPARE(ItemFind::allShownByName(polaroid, "subirFoto").size(), 0);
        // Only photo 1, the one marked principal, bears the principal badge.
        QCOMPARE(ItemFind::allShownByName(polaroid, "principal").size(), 1);
        // The empty book shows its upload hint in place of thumbnails.
        QVERIFY(byName(book, "subirVacio_book")->isVisible());
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void opcionesYVisor() {
        ViewTest vt;
        // For a principal photo the option to mark it principal is hidden, while delete stays.
        QQuickItem *opciones = vt.loadView(Views::FotoOpciones, {{"esPrincipal", true}}, QSize(600, 400));
        QVERIFY(opciones);
        QVERIFY(!byName(opciones, "marcarPrincipal")->isVisible());
        QVERIFY(byName(opciones, "eliminarFoto")->isVisible());
        const QString base = agency->baseAddress();
        QQuickItem *visor =
            vt.loadView(Views::FotoVisor,
                        {{"url", base + "/f/1.jpg"},
                         {"urls", QStringList{base + "/f/1.jpg", base + "/f/2.jpg", base + "/f/3.jpg"}},
                         {"indice", 0}},
                        QSize(800, 600));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        // The window must be active for key clicks to reach the focused item.
        vt.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(vt.window()));
        // Right goes from 0 to 1; then Left twice goes 1 to 0 and 0 back round to 2, the last of
        // three urls.
        QTest::keyClick(vt.window(), Qt::Key_Right);
        QTRY_COMPARE(visor->property("indice").toInt(), 1);
        QTest::keyClick(vt.window(), Qt::Key_Left);
        QTest::keyClick(vt.window(), Qt::Key_Left);
        QTRY_COMPARE(visor->property("indice").toInt(), 2);
        // After wrapping, the viewer shows the third url.
        QCOMPARE(byName(visor, "foto")->property("source").toUrl(), QUrl(base + "/f/3.jpg"));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    // Two photos: one sharp enough, one that would print at under 150 dpi; two grey cells.
    void vistaPrevia() {
        ViewTest vt;
        // The persona's given and family names make the title and the file name: upper-cased, with
        // the file name's spaces turned into underscores.
        const QVariantMap p{{"id", 7}, {"nombres", "Ana"}, {"apellidos", "de la Cruz"}};
        const QVariantList fotos{QVariantMap{{"id", 1}, {"url", "/f/1.jpg"}},
                                 QVariantMap{{"id", 2}, {"url", "/f/2.jpg"}}};
        QQuickItem *view =
            vt.loadView(Views::PolaroidPreview, {{"persona", p}, {"fotos", fotos}}, QSize(1280, 800));
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *screen = view->findChild<PolaroidPreviewScreen *>();
        QCOMPARE(screen->titulo(), QString("Polaroid · ANA DE LA CRUZ"));
        QCOMPARE(screen->fileName(), QString("ANA_DE_LA_CRUZ_polaroid.pdf"));
        QTRY_VERIFY(!screen->loading());
        // The page image is only set once the preview is built, so both waits are needed before
        // reading the cells.
        QTRY_VERIFY(!screen->vista().isEmpty());
        QTRY_COMPARE(byName(view, "pagina")->property("status").toInt(), 1); // Image.Ready
        const QVariantList celdas = screen->celdas();
        // Four cells for two photos; the second cell holds the small photo 2 and is the only one
        // flagged low.
        QCOMPARE(celdas.size(), 4);
        QCOMPARE(celdas[0].toMap().value("baja").toBool(), false);
        QCOMPARE(celdas[1].toMap().value("baja").toBool(), true);
        QCOMPARE(celdas[2].toMap().value("baja").toBool(), false);
        // Exactly one low-resolution badge is on screen, matching the one flagged cell.
        QTRY_COMPARE(ItemFind::allShownByName(view, "bajaResolucion").size(), 1);
        QVERIFY(byName(view, "descargarPdf")->isVisible());
        VIEW_VERIFY_NO_WARNINGS(vt);
    }
};

QTEST_MAIN(TestFotosViews)
#include "tst_fotos_views.moc"
