// The polaroid package printed instead of saved: "Imprimir" in the title sheet goes through the print
// dialog (answered here by the test), the pages go to the chosen printer, nothing is left in the
// downloads folder and the note tells what was printed soft, by person.

#include "poppler.h"
#include "scripted_ui.h"
#include "service_session.h"
#include "test_images.h"

#include "screens/personas/paquete_polaroid.h"
#include "services/auth_service.h"
#include "services/ui.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

// Runs the polaroid package's print path against the fake agency server. init serves one photo for
// persona 1 and two for any other id, plus three generated JPEGs of different sizes. The printed
// test injects a printer chooser coroutine that records the suggested document name and returns
// either a PDF-writing QPrinter or a null pointer. It then scripts the title sheet to answer with
// imprimir set and waits for ofrecer. Both rows check the suggested name, the inactive package and
// the empty downloads folder; only the chosen-printer row reads the message and the three PDF
// pages back through Poppler.
class TestPaquetePolaroidImpresion : public QObject, AgencySession {
    Q_OBJECT

    std::unique_ptr<ScriptedUi> ui;
    // A fresh temporary folder per test holds both the downloads folder and the PDF the printer
    // writes.
    std::unique_ptr<QTemporaryDir> dir;

private slots:
    void init() {
        startAgency();
        QVERIFY(signIn());
        ui = std::make_unique<ScriptedUi>();
        dir = std::make_unique<QTemporaryDir>();
        // The handler reads persona_id from the query string. "1" gets one photo, and any other id
        // (here only 2) gets two, so the expected PDF is a cover plus one page per person.
        agency->server.handle("GET", PaquetePolaroid::kListar, [](const FakeRequest &r) {
            const QString id = QUrlQuery(QString::fromUtf8(r.query)).queryItemValue("persona_id");
            if (id == "1")
                return FakeResponse::json(R"({"ok":true,"fotos":[{"id":1,"url":"/f/1a.jpg"}]})");
            return FakeResponse::json(
                R"({"ok":true,"fotos":[{"id":2,"url":"/f/2a.jpg"},{"id":3,"url":"/f/2b.jpg"}]})");
        });
        // Zoe's photo is 1200x1800, while Luz's two are 90x120 and 80x100; the expected note flags
        // only Luz's photos 1 and 2.
        agency->server.on("GET", "/f/1a.jpg", TestImages::jpegAnswer({1200, 1800}, Qt::red));
        agency->server.on("GET", "/f/2a.jpg", TestImages::jpegAnswer({90, 120}, Qt::blue));
        agency->server.on("GET", "/f/2b.jpg", TestImages::jpegAnswer({80, 100}, Qt::green));
    }
    void cleanup() {
        ui.reset();
        stopAgency();
        // The temporary folder and everything written into it are removed here, after the agency
        // has stopped.
        dir.reset();
    }

    void printed_data() {
        QTest::addColumn<bool>("elegida");
        QTest::newRow("a printer chosen") << true;
        QTest::newRow("print dialog cancelled") << false;
    }
    void printed() {
        QFETCH(bool, elegida);
        const QString descargas = dir->filePath("Descargas");
        const QString impreso = dir->filePath("impreso.pdf");
        auto paquete = std::make_unique<PaquetePolaroid>(auth.get());
        paquete->setCarpeta(descargas);
        paquete->setFecha(QDate(2026, 12, 16));
        QStringList documentos;
        // The chooser captures documentos and elegida by reference; waitFor on ofrecer blocks
        // inside this function, so both are alive whenever the chooser runs.
        paquete->setElegirImpresora([&](QString documento) -> QCoro::Task<std::shared_ptr<QPrinter>> {
            documentos << documento;
            // An empty shared_ptr stands for the dialog being cancelled.
            if (!elegida)
                co_return std::shared_ptr<QPrinter>();
            auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
            // PDF output with a file name makes the printed pages land in impreso.pdf, which
            // pdfinfo and pageText read below.
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(impreso);
            co_return printer;
        });
        // The title "Casting Enero" plus the date set above gives the expected document name: the
        // space becomes "_" and the date is appended, "Casting_Enero_2026-12-16.pdf".
        ui->answer("sheet", Views::PaquetePolaroid,
                   QVariantMap{{"titulo", "Casting Enero"}, {"imprimir", true}});
        const QList<QVariantMap> personas{{{"id", 1}, {"nombres", "Zoe"}, {"apellidos", "Abad"}},
                                          {{"id", 2}, {"nombres", "Luz"}, {"apellidos", "Ríos"}}};
        QCoro::waitFor(paquete->ofrecer(personas));

        // The chooser is asked exactly once in both rows, including the cancelled one.
        QCOMPARE(documentos, QStringList{"Casting_Enero_2026-12-16.pdf"});
        QVERIFY(!paquete->activo());
        // Printing never saves a file.
        QCOMPARE(QDir(descargas).entryList(QDir::Files | QDir::Hidden), QStringList());
        if (!elegida) {
            QVERIFY(ui->messages.isEmpty());
            // After a cancel the server's request list must be empty, and no PDF exists.
            QCOMPARE(agency->server.requests().size(), 0);
            QVERIFY(!QFile::exists(impreso));
            return;
        }
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->messages[0].text,
                 QString("Enviado a la impresora"
                         "\n2 fotos con baja resolución para imprimir: LUZ RÍOS (fotos 1 y 2)"));
        // The low-resolution note makes the message a warning rather than a plain confirmation.
        QCOMPARE(ui->messages[0].color, Ui::toneColor(Ui::Warning));
        // On failure QVERIFY2 prints the whole pdfinfo output, so a wrong page count can be
        // diagnosed.
        QVERIFY2(Poppler::run("pdfinfo", {impreso}).contains(QRegularExpression("Pages:\\s+3\\n")),
                 qPrintable(Poppler::run("pdfinfo", {impreso})));
        const QString portada = Poppler::pageText(impreso, 1);
        // Names appear upper-cased, and ZOE ABAD must come before LUZ RÍOS on the cover, matching
        // the order of the personas list.
        QVERIFY2(portada.contains("Casting Enero") && portada.indexOf("ZOE ABAD") >= 0 &&
                     portada.indexOf("ZOE ABAD") < portada.indexOf("LUZ RÍOS"),
                 qPrintable(portada));
        QVERIFY(Poppler::pageText(impreso, 2).contains("ZOE ABAD"));
        QVERIFY(Poppler::pageText(impreso, 3).contains("LUZ RÍOS"));
    }
};

QTEST_MAIN(TestPaquetePolaroidImpresion)
#include "tst_paquete_polaroid_impresion.moc"
