// The polaroid package against a scripted server: the title asked first, each person's photo list
// and photos fetched with the session, at most four photos at a time, what went wrong reported at the
// end without stopping the package, the pages read back, and a cancelled package leaving no file.

#include "poppler.h"
#include "scripted_ui.h"
#include "service_session.h"
#include "test_images.h"

#include "screens/personas/paquete_polaroid.h"
#include "services/auth_service.h"
#include "velmora_app.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

namespace {
const QByteArray kListar = PaquetePolaroid::kListar;

QByteArray lista(const QStringList &urls) {
    QByteArray fotos;
    int id = 1;
    for (const QString &u : urls)
        fotos += (fotos.isEmpty() ? "" : ",") + QByteArray(R"({"id":)") + QByteArray::number(id++) +
                 R"(,"url":")" + u.toUtf8() + "\"}";
    return R"({"ok":true,"fotos":[)" + fotos + "]}";
}

QStringList archivos(const QString &carpeta) {
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System);
}
} // namespace

class TestPaquetePolaroidTransport : public QObject, AgencySession {
    Q_OBJECT

    std::unique_ptr<ScriptedUi> ui;
    std::unique_ptr<QTemporaryDir> dir;
    // Photo lists by person id.
    QHash<QString, QStringList> listas;

    std::unique_ptr<PaquetePolaroid> paquete() {
        auto p = std::make_unique<PaquetePolaroid>(auth.get());
        p->setCarpeta(dir->path());
        p->setFecha(QDate(2026, 12, 16));
        return p;
    }

    std::unique_ptr<QSignalSpy> fontsAdded;

private slots:
    // As the program starts: its fonts first, then every font a package needs is there already.
    void initTestCase() {
        VelmoraApp::loadBundledFonts();
        fontsAdded = std::make_unique<QSignalSpy>(qGuiApp, &QGuiApplication::fontDatabaseChanged);
    }
    void init() {
        startAgency();
        QVERIFY(signIn());
        ui = std::make_unique<ScriptedUi>();
        dir = std::make_unique<QTemporaryDir>();
        listas.clear();
        agency->server.handle("GET", kListar, [this](const FakeRequest &r) {
            const QUrlQuery q(QString::fromUtf8(r.query));
            if (q.queryItemValue("tipo") != "polaroid" || !listas.contains(q.queryItemValue("persona_id")))
                return FakeResponse::json(R"({"ok":false,"error":"no"})");
            return FakeResponse::json(lista(listas.value(q.queryItemValue("persona_id"))));
        });
    }
    void cleanup() {
        ui.reset();
        stopAgency();
        dir.reset();
    }

    // Three people: one photo of the first cannot be fetched, the second has none, the third's only
    // photo is too small to print. The package is made all the same, in order, and says so.
    void packageReportsWhatWentWrong() {
        listas = {{"1", {"/f/1a.jpg", "/f/1b.jpg"}}, {"2", {}}, {"3", {"/f/3a.jpg"}}};
        agency->server.on("GET", "/f/1a.jpg", TestImages::jpegAnswer({1200, 1800}, Qt::red));
        agency->server.on("GET", "/f/1b.jpg", FakeResponse::json("{}", 404));
        agency->server.on("GET", "/f/3a.jpg", TestImages::jpegAnswer({90, 120}, Qt::blue));
        agency->server.on("GET", "/f/p1.jpg", TestImages::jpegAnswer({600, 800}, Qt::green));
        const QList<QVariantMap> personas{
            {{"id", 1}, {"nombres", "Zoe"}, {"apellidos", "Abad"}, {"foto_principal", "/f/p1.jpg"}},
            {{"id", 2}, {"nombres", "Ana"}, {"apellidos", "Cruz"}},
            {{"id", 3}, {"nombres", "Luz"}, {"apellidos", "Ríos"}, {"talla_pecho", "88"}}};
        ui->answer("sheet", Views::PaquetePolaroid, QString("Casting Enero"));
        auto p = paquete();
        QCoro::waitFor(p->ofrecer(personas));

        // Asked first, with the number of sheets and the default title.
        QCOMPARE(ui->requests.size(), 1);
        QCOMPARE(ui->requests[0].args.value("texto").toString(), QString("Se prepararán 3 hojas polaroid."));
        QCOMPARE(ui->requests[0].args.value("titulo").toString(), QString("Propuesta de modelos"));

        const QString ruta = QDir(dir->path()).absoluteFilePath("Casting_Enero_2026-12-16.pdf");
        QCOMPARE(archivos(dir->path()), QStringList{"Casting_Enero_2026-12-16.pdf"});
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->messages[0].text, "Guardado en " + QDir::toNativeSeparators(ruta) +
                                           "\n1 persona sin fotos polaroid: ANA CRUZ"
                                           "\n1 foto no se pudo descargar: ZOE ABAD (foto 2)"
                                           "\n1 foto con baja resolución para imprimir: LUZ RÍOS (foto 1)");
        QCOMPARE(ui->messages[0].actionLabel, QString("Abrir"));
        QVERIFY(!p->activo());
        // A font added while the pages are painted on their thread would make the window reload its
        // fonts under the painter's feet.
        QCOMPARE(fontsAdded->count(), 0);

        QVERIFY(Poppler::run("pdfinfo", {ruta}).contains(QRegularExpression("Pages:\\s+4\\n")));
        const QString portada = Poppler::pageText(ruta, 1);
        QVERIFY2(portada.indexOf("ZOE ABAD") >= 0 &&
                     portada.indexOf("ZOE ABAD") < portada.indexOf("ANA CRUZ") &&
                     portada.indexOf("ANA CRUZ") < portada.indexOf("LUZ RÍOS"),
                 qPrintable(portada));
        const QStringList nombres{"ZOE ABAD", "ANA CRUZ", "LUZ RÍOS"};
        for (int i = 0; i < 3; ++i) {
            const QString pagina = Poppler::pageText(ruta, i + 2);
            QVERIFY2(pagina.contains(nombres[i]) && pagina.contains("MEDIDAS:"), qPrintable(pagina));
        }
        QVERIFY(Poppler::pageText(ruta, 4).contains("PECHO: 88 CM"));

        // Lists and photos went with the session.
        for (const FakeRequest &r : agency->server.requests()) {
            QVERIFY2(r.header("Cookie") == agency->lastSession(), r.line().constData());
        }
        QVERIFY(agency->server.lines().contains("GET " + kListar + "?persona_id=2&tipo=polaroid"));
    }

    // The photos of the cover come at most four at a time: the fifth is asked for only once one of the
    // first four has been answered (the network alone would ask for six at once).
    void atMostFourPhotosAtATime() {
        QList<QVariantMap> personas;
        QElapsedTimer reloj;
        QList<qint64> llegadas;
        for (int i = 1; i <= 8; ++i) {
            const QByteArray path = "/f/p" + QByteArray::number(i) + ".jpg";
            agency->server.handle("GET", path, [&reloj, &llegadas](const FakeRequest &) {
                llegadas << reloj.elapsed();
                return TestImages::jpegAnswer({60, 80}, Qt::gray, 500);
            });
            personas.append(
                {{"id", i}, {"nombres", QString("P%1").arg(i)}, {"foto_principal", QString(path)}});
            listas.insert(QString::number(i), {});
        }
        auto p = paquete();
        reloj.start();
        const PaquetePolaroid::Resultado r = QCoro::waitFor(p->construir(personas, QString()));
        QVERIFY(!r.guardado.ruta.isEmpty());
        QCOMPARE(llegadas.size(), 8);
        std::sort(llegadas.begin(), llegadas.end());
        QVERIFY2(llegadas[4] - llegadas[0] >= 450, qPrintable(QString::number(llegadas[4] - llegadas[0])));
        QCOMPARE(QFileInfo(r.guardado.ruta).fileName(), QString("Propuesta_de_modelos_2026-12-16.pdf"));
        QCOMPARE(r.paginas, 9);
    }

    // Cancelling on the way: the progress said where it was, and no file is left, not even the hidden one.
    void cancelLeavesNoFile() {
        QList<QVariantMap> personas;
        for (int i = 1; i <= 3; ++i) {
            QStringList urls;
            for (int k = 0; k < 4; ++k) {
                const QByteArray path = QString("/f/%1_%2.jpg").arg(i).arg(k).toUtf8();
                agency->server.on("GET", path, TestImages::jpegAnswer({400, 600}, Qt::darkGreen, 200));
                urls << QString(path);
            }
            listas.insert(QString::number(i), urls);
            personas.append({{"id", i}, {"nombres", QString("P%1").arg(i)}});
        }
        auto p = paquete();
        QStringList textos;
        connect(p.get(), &PaquetePolaroid::estadoChanged, this, [&] { textos << p->textoProgreso(); });
        bool hecho = false;
        PaquetePolaroid::Resultado r;
        // What the coroutine uses is passed in, so it lives in the coroutine's frame: a lambda's
        // captures would go with the lambda at the end of this statement.
        const auto construir = [](PaquetePolaroid *paquete, QList<QVariantMap> lista,
                                  PaquetePolaroid::Resultado *resultado, bool *listo) -> QCoro::Task<> {
            *resultado = co_await paquete->construir(lista, "x");
            *listo = true;
        };
        construir(p.get(), personas, &r, &hecho);
        QTRY_VERIFY(textos.contains("Preparando 2 de 3…"));
        QVERIFY(p->activo());
        QCOMPARE(archivos(dir->path()).size(), 1); // the hidden file being written
        p->cancelar();
        QTRY_VERIFY(hecho);
        QVERIFY(r.cancelado);
        QVERIFY(!p->activo());
        QCOMPARE(archivos(dir->path()), QStringList());
        QVERIFY(!textos.contains("Preparando 3 de 3…"));
    }

    // The title sheet dismissed: nothing is fetched, nothing is written.
    void dismissedMakesNothing() {
        ui->answer("sheet", Views::PaquetePolaroid, QVariant());
        auto p = paquete();
        QCoro::waitFor(p->ofrecer({{{"id", 1}, {"nombres", "Ana"}}}));
        QCOMPARE(ui->requests.size(), 1);
        QCOMPARE(agency->server.requests().size(), 0);
        QCOMPARE(archivos(dir->path()), QStringList());
        QVERIFY(ui->messages.isEmpty());
    }
};

QTEST_MAIN(TestPaquetePolaroidTransport)
#include "tst_paquete_polaroid.moc"
