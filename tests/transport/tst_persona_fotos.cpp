// The person's photo strips against a scripted server: loading each kind, the upload's request byte
// for byte, what its answers and failures show, the limits, the local changes after make-principal
// and delete, and two uploads of different kinds running side by side.

#include "scripted_ui.h"
#include "service_session.h"

#include "screens/personas/persona_fotos.h"
#include "screens/personas/persona_fotos_reglas.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "services/view_registry.h"
#include "utils/image_tools.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The listing endpoint serves both strips; cargaCadaTipo tells the two apart by the tipo value in
// the query.
const QByteArray kListar = "/desktop/api/fotos_polaroid.php";
const QByteArray kSubir = "/desktop/api/subir_foto_polaroid.php";
const QByteArray kEliminar = "/desktop/api/eliminar_foto_polaroid.php";
const QByteArray kPrincipal = "/desktop/api/foto_principal.php";

// Builds a listing answer of n photos with consecutive ids from desde, marking only the id equal
// to principal; lista(3, 10, 10) gives 10*, 11, 12, lista(0) an empty array, and a principal
// outside the range marks none.
QByteArray lista(int n, int principal = 1, int desde = 1) {
    QByteArray fotos;
    for (int i = desde; i < desde + n; ++i)
        fotos += (fotos.isEmpty() ? "" : ",") + QByteArray(R"({"id":)") + QByteArray::number(i) +
                 ",\"url\":\"http://x/" + QByteArray::number(i) +
                 ".jpg\",\"es_principal\":" + (i == principal ? "true" : "false") + "}";
    return R"({"ok":true,"fotos":[)" + fotos + "]}";
}

// Turns a strip into ids as text, starring the principal, so one comparison checks order and
// principal together, e.g. {"1", "2*"}.
QStringList ids(const QVariantList &fotos) {
    QStringList r;
    for (const QVariant &f : fotos)
        r << f.toMap().value("id").toString() + (f.toMap().value("es_principal").toBool() ? "*" : "");
    return r;
}
} // namespace

class TestPersonaFotos : public QObject, AgencySession {
    Q_OBJECT

    std::unique_ptr<ScriptedUi> ui;
    // Holds the picture files written by archivo for the fixture's lifetime.
    QTemporaryDir dir;

    // A picture file the picker hands over.
    QString archivo(QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(30, 120, 200));
        // The size in the name keeps two pictures made in one test apart, as dosSubidasALaVez
        // needs.
        const QString ruta = dir.filePath(QString("foto_%1x%2.png").arg(size.width()).arg(size.height()));
        image.save(ruta);
        return ruta;
    }

    // Queues the polaroid answer then the book answer, loads persona 7 and waits up to five
    // seconds for both strips; a timeout returns null so each caller's QVERIFY(f) fails instead of
    // testing half-loaded strips.
    std::unique_ptr<PersonaFotos> cargadas(const QByteArray &polaroid, const QByteArray &book) {
        agency->server.onNext("GET", kListar, FakeResponse::json(polaroid));
        agency->server.onNext("GET", kListar, FakeResponse::json(book));
        auto f = std::make_unique<PersonaFotos>(auth.get());
        f->setPersonaId("7");
        f->cargar();
        if (!QTest::qWaitFor([&] { return !f->loadingPolaroid() && !f->loadingBook(); }, 5000))
            return nullptr;
        return f;
    }

private slots:
    void init() {
        // Signed in before the ScriptedUi exists; cleanup drops the UI first and stops the agency
        // last.
        startAgency();
        QVERIFY(signIn());
        ui = std::make_unique<ScriptedUi>();
    }
    void cleanup() {
        ui.reset();
        stopAgency();
    }

    void cargaCadaTipo() {
        // The two loads go out together; the first answer is the polaroid's.
        auto f = cargadas(lista(2, 2), lista(3, 10, 10));
        QVERIFY(f);
        const QList<QByteArray> lineas = agency->server.lines();
        QVERIFY(lineas.contains("GET " + kListar + "?persona_id=7&tipo=polaroid"));
        QVERIFY(lineas.contains("GET " + kListar + "?persona_id=7&tipo=book"));
        // The star follows es_principal in the answer, not position: lista(2, 2) makes the
        // polaroid's last photo principal.
        QCOMPARE(ids(f->polaroid()), (QStringList{"1", "2*"}));
        QCOMPARE(ids(f->book()), (QStringList{"10*", "11", "12"}));
        // What a screen reader says for each thumbnail and for its options button, strip by strip.
        QStringList dichos;
        // Expected order: polaroid photos then book photos, each photo's summary then its button
        // name; numbering restarts per strip and the "de N" total is that strip's size.
        for (const QVariantList &tira : {f->polaroid(), f->book()})
            for (const QVariant &foto : tira)
                dichos << foto.toMap().value("resumen").toString()
                       << foto.toMap().value("nombreOpciones").toString();
        QCOMPARE(dichos,
                 (QStringList{"Foto 1 de 2 de la polaroid", "Opciones de la foto 1 de la polaroid",
                              "Foto 2 de 2 de la polaroid, principal", "Opciones de la foto 2 de la polaroid",
                              "Foto 1 de 3 del book, principal", "Opciones de la foto 1 del book",
                              "Foto 2 de 3 del book", "Opciones de la foto 2 del book",
                              "Foto 3 de 3 del book", "Opciones de la foto 3 del book"}));
        // A failed reload keeps what was there.
        agency->server.onNext("GET", kListar, FakeResponse::json(R"({"ok":false,"error":"x"})"));
        agency->server.onNext("GET", kListar, FakeResponse::html("caído", 500));
        f->cargar();
        QTRY_VERIFY(!f->loadingPolaroid() && !f->loadingBook());
        QCOMPARE(ids(f->polaroid()), (QStringList{"1", "2*"}));
        QCOMPARE(ids(f->book()).size(), 3);
        QCOMPARE(ui->messages.size(), 0);
    }

    // Without setPersonaId neither loading nor uploading sends a request or opens the picker; the
    // 50 ms wait lets any queued work show before the check.
    void sinIdNoPide() {
        PersonaFotos f(auth.get());
        f.cargar();
        f.subir("polaroid");
        QTest::qWait(50);
        QVERIFY(agency->server.requests().isEmpty());
        QVERIFY(ui->requests.isEmpty());
    }

    // The request as the server receives it: session headers, no CSRF field, the two text fields and
    // the shrunk JPEG as "foto.jpg", in this order.
    void cuerpoDeLaSubida() {
        auto f = cargadas(lista(0), lista(0));
        QVERIFY(f);
        agency->protect(
            "POST", kSubir,
            FakeResponse::json(
                "{\"ok\":true,\"foto\":{\"id\":55,\"url\":\"http://x/55.jpg\",\"es_principal\":true}}"));
        // 2400x1800 is wider than 1600, so the upload is shrunk; keeping 4:3 gives 1600x1200,
        // checked below.
        const QString ruta = archivo({2400, 1800});
        ui->answer("pickImage", QString(), ruta);
        f->subir("book");
        // Waiting for the flag to rise and then fall shows it was raised during the request, not
        // merely never set.
        QTRY_VERIFY(f->uploadingBook());
        QTRY_VERIFY(!f->uploadingBook());
        QCOMPARE(ids(f->book()), (QStringList{"55*"}));
        QVERIFY(f->polaroid().isEmpty());

        QCOMPARE(agency->server.count("POST", kSubir), 1);
        const FakeRequest subida = agency->server.last({}, kSubir);
        QCOMPARE(subida.header("Cookie"), agency->lastSession());
        QCOMPARE(subida.header("Accept"), QByteArray("application/json"));
        QCOMPARE(subida.header("X-Requested-With"), QByteArray("XMLHttpRequest"));
        const QByteArray tipo = subida.header("Content-Type");
        QVERIFY2(tipo.startsWith("multipart/form-data; boundary="), tipo.constData());
        // The boundary follows the nine characters of "boundary="; quotes around it are removed
        // before it is used to rebuild the body.
        QByteArray limite = tipo.mid(tipo.indexOf("boundary=") + 9);
        if (limite.startsWith('"') && limite.endsWith('"'))
            limite = limite.mid(1, limite.size() - 2);
        QFile picked(ruta);
        QVERIFY(picked.open(QIODevice::ReadOnly));
        // The same helper with the same arguments on the picked file's bytes; the byte comparison
        // below holds only if the upload is shrunk exactly this way.
        const QByteArray jpeg = ImageTools::shrinkToWidth(picked.readAll(), 1600, 82);
        QCOMPARE(QImage::fromData(jpeg).size(), QSize(1600, 1200));
        const QByteArray esperado =
            "--" + limite +
            "\r\nContent-Disposition: form-data; name=\"persona_id\"\r\n\r\n7\r\n"
            "--" +
            limite +
            "\r\nContent-Disposition: form-data; name=\"tipo\"\r\n\r\nbook\r\n"
            "--" +
            limite +
            "\r\nContent-Disposition: form-data; name=\"foto\"; filename=\"foto.jpg\"\r\n"
            "Content-Type: image/jpeg\r\n\r\n" +
            jpeg + "\r\n--" + limite + "--\r\n";
        // Sizes first, so a mismatch reports two numbers; the full comparison uses QVERIFY, which
        // does not print the binary body.
        QCOMPARE(subida.body.size(), esperado.size());
        QVERIFY(subida.body == esperado);
        // The principal and delete bodies end with a csrf field; the upload must carry none.
        QVERIFY(!subida.body.contains("csrf"));
    }

    // Each answer is paired with the start of the expected message: the server's error text when
    // given, otherwise "Error" and the status; "ok":1 is not true, so a 200 still fails, and a
    // dropped connection gives "Error al subir: " plus more text.
    void fallosDeSubida_data() {
        QTest::addColumn<FakeResponse>("respuesta");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("server's error")
            << FakeResponse::json(R"({"ok":false,"error":"Formato no permitido"})", 400)
            << "Formato no permitido";
        QTest::newRow("500 without error") << FakeResponse::json("{}", 500) << "Error 500";
        QTest::newRow("200 not JSON") << FakeResponse::html("<html>ok</html>") << "Error 200";
        QTest::newRow("ok not true") << FakeResponse::json(R"({"ok":1})") << "Error 200";
        QTest::newRow("connection dropped") << FakeResponse::drop() << "Error al subir: ";
    }
    // Any failure leaves one danger-toned message, a lowered uploading flag and the strip's single
    // photo untouched.
    void fallosDeSubida() {
        QFETCH(FakeResponse, respuesta);
        QFETCH(QString, mensaje);
        auto f = cargadas(lista(1), lista(0));
        QVERIFY(f);
        agency->protect("POST", kSubir, respuesta);
        ui->answer("pickImage", QString(), archivo({300, 400}));
        f->subir("polaroid");
        QTRY_COMPARE(ui->messages.size(), 1);
        QVERIFY2(ui->messages.first().text.startsWith(mensaje), qPrintable(ui->messages.first().text));
        QCOMPARE(ui->messages.first().color, Ui::toneColor(Ui::Danger));
        QTRY_VERIFY(!f->uploadingPolaroid());
        QCOMPARE(ids(f->polaroid()), (QStringList{"1*"}));
    }

    // An empty path from the picker counts as a cancel: the picker was asked once, no POST goes
    // out and the flag never rises.
    void cancelarNoSube() {
        auto f = cargadas(lista(0), lista(0));
        QVERIFY(f);
        ui->answer("pickImage", QString(), QString());
        f->subir("polaroid");
        QTRY_COMPARE(ui->requests.size(), 1);
        QTest::qWait(50);
        QVERIFY(!f->uploadingPolaroid());
        QCOMPARE(agency->server.count("POST", kSubir), 0);
    }

    void limites_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QByteArray>("polaroid");
        QTest::addColumn<QByteArray>("book");
        QTest::addColumn<QString>("mensaje");
        // Each row fills one strip to its limit, 4 polaroid or 12 book, and leaves the other
        // empty, so only the full one reports Lleno.
        QTest::newRow("4 polaroid") << "polaroid" << lista(4) << lista(0)
                                    << "Máximo 4 fotos en polaroid. Elimina una primero.";
        QTest::newRow("12 book") << "book" << lista(0) << lista(12)
                                 << "Máximo 12 fotos en book. Elimina una primero.";
    }
    // A full strip refuses before the picker: one message naming the limit and no UI request.
    void limites() {
        QFETCH(QString, tipo);
        QFETCH(QByteArray, polaroid);
        QFETCH(QByteArray, book);
        QFETCH(QString, mensaje);
        auto f = cargadas(polaroid, book);
        QVERIFY(f);
        QCOMPARE(tipo == "book" ? f->bookLleno() : f->polaroidLleno(), true);
        QCOMPARE(tipo == "book" ? f->polaroidLleno() : f->bookLleno(), false);
        f->subir(tipo);
        QTRY_COMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->messages.first().text, mensaje);
        QVERIFY(ui->requests.isEmpty()); // no picker
    }

    void pistas() {
        PersonaFotos f(auth.get());
        QCOMPARE(f.pistaPolaroid(), QString("Sube hasta 4 fotos\npara la polaroid"));
        QCOMPARE(f.pistaBook(), QString("Sube fotos del book/portafolio\nde la modelo (hasta 12)"));
    }

    void marcarPrincipal() {
        // Polaroid 1*, 2, 3 and book 20*, 21; making 3 principal moves the star within the
        // polaroid only and posts foto_id=3&persona_id=7 before the csrf field.
        auto f = cargadas(lista(3, 1), lista(2, 20, 20));
        QVERIFY(f);
        agency->protect("POST", kPrincipal, FakeResponse::json(R"({"ok":true})"));
        ui->answer("sheet", Views::FotoOpciones, "principal");
        // The id goes as a number here and as text in eliminar; the sheet is opened with the
        // esPrincipal value passed, false.
        f->opciones(3, false, "polaroid");
        QTRY_COMPARE(ids(f->polaroid()), (QStringList{"1", "2", "3*"}));
        QCOMPARE(ui->requests.first().args.value("esPrincipal").toBool(), false);
        QCOMPARE(ids(f->book()), (QStringList{"20*", "21"}));
        QVERIFY(agency->server.requests().last().body.startsWith("foto_id=3&persona_id=7&csrf="));
        // Refused: nothing changes, nothing is said.
        agency->protect("POST", kPrincipal, FakeResponse::json(R"({"ok":false,"error":"no"})"));
        ui->answer("sheet", Views::FotoOpciones, "principal");
        f->opciones(1, false, "polaroid");
        // Waits on the request count because the strip is not expected to change; the further 50
        // ms lets a late answer be applied before checking nothing moved.
        QTRY_COMPARE(agency->server.count("POST", kPrincipal), 2);
        QTest::qWait(50);
        QCOMPARE(ids(f->polaroid()), (QStringList{"1", "2", "3*"}));
        QVERIFY(ui->messages.isEmpty());
    }

    void eliminar() {
        auto f = cargadas(lista(3, 1), lista(0));
        QVERIFY(f);
        agency->protect("POST", kEliminar, FakeResponse::json(R"({"ok":true})"));
        // The principal goes: the first remaining one becomes principal.
        ui->answer("sheet", Views::FotoOpciones, "eliminar");
        // Deleting principal 1 promotes the first remaining photo, 2.
        f->opciones("1", true, "polaroid");
        QTRY_COMPARE(ids(f->polaroid()), (QStringList{"2*", "3"}));
        QVERIFY(agency->server.requests().last().body.startsWith("foto_id=1&persona_id=7&csrf="));
        // Cancelled: nothing is sent.
        ui->answer("sheet", Views::FotoOpciones, false);
        f->opciones("3", false, "polaroid");
        QTRY_COMPARE(ui->requests.size(), 2);
        QTest::qWait(50);
        QCOMPARE(agency->server.count("POST", kEliminar), 1);
        // Deletes 3, then 2, the last and principal, leaving nothing to promote and an empty
        // strip.
        for (const QString id : {"3", "2"}) {
            ui->answer("sheet", Views::FotoOpciones, "eliminar");
            f->opciones(id, false, "polaroid");
            QTRY_VERIFY(!ids(f->polaroid()).join(',').contains(id));
        }
        QVERIFY(f->polaroid().isEmpty());
    }

    void reglasLocales_data() {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("resultado");
        QTest::newRow("delete a plain photo") << "eliminar"
                                              << "2" << QStringList{"1*", "3"};
        // Rules on the list alone: sinFoto drops the match and, if it was principal, stars the
        // first remaining; conPrincipal stars only the match, so an unknown id clears the star
        // entirely.
        QTest::newRow("delete the principal") << "eliminar"
                                              << "1" << QStringList{"2*", "3"};
        QTest::newRow("delete an unknown id") << "eliminar"
                                              << "9" << QStringList{"1*", "2", "3"};
        QTest::newRow("make principal") << "principal"
                                        << "3" << QStringList{"1", "2", "3*"};
        QTest::newRow("make an unknown id principal") << "principal"
                                                      << "9" << QStringList{"1", "2", "3"};
    }
    void reglasLocales() {
        QFETCH(QString, accion);
        QFETCH(QString, id);
        QFETCH(QStringList, resultado);
        // Ids as numbers and as texts are the same photo.
        const QVariantList fotos{QVariantMap{{"id", 1}, {"es_principal", true}},
                                 QVariantMap{{"id", "2"}, {"es_principal", false}},
                                 QVariantMap{{"id", 3.0}, {"es_principal", false}}};
        const QVariantList r = accion == "eliminar" ? PersonaFotosReglas::sinFoto(fotos, id)
                                                    : PersonaFotosReglas::conPrincipal(fotos, id);
        QCOMPARE(ids(r), resultado);
    }

    // A polaroid upload and a book upload at the same time: each strip shows its own progress.
    void dosSubidasALaVez() {
        auto f = cargadas(lista(0), lista(0));
        QVERIFY(f);
        // The 400 ms delay keeps both uploads in flight together; both get photo 1 from the same
        // answer and each strip receives its own copy.
        agency->protect(
            "POST", kSubir,
            FakeResponse::json(
                "{\"ok\":true,\"foto\":{\"id\":1,\"url\":\"http://x/1.jpg\",\"es_principal\":true}}")
                .delay(400));
        // One queued picker answer per upload: a large and a small picture.
        ui->answer("pickImage", QString(), archivo({4000, 3000}));
        ui->answer("pickImage", QString(), archivo({640, 480}));
        f->subir("polaroid");
        f->subir("book");
        QTRY_VERIFY(f->uploadingPolaroid() && f->uploadingBook());
        // A second tap on a strip that is uploading is ignored.
        f->subir("polaroid");
        QTRY_VERIFY(!f->uploadingPolaroid() && !f->uploadingBook());
        QCOMPARE(f->polaroid().size(), 1);
        QCOMPARE(f->book().size(), 1);
        QCOMPARE(agency->server.count("POST", kSubir), 2);
        QCOMPARE(ui->requests.size(), 2);
    }
};

QTEST_MAIN(TestPersonaFotos)
#include "tst_persona_fotos.moc"
