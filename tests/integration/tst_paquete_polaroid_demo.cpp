// The polaroid package in the whole window against the demo server: three people selected in the
// people list (one of them with four polaroid photos on the server), "Polaroids (PDF)" pressed, a title typed
// in its sheet and "Crear PDF" pressed; the file read back holds the cover with the three names in the list's
// order and then each one's sheet. "Imprimir" instead sends the same pages to the printer chosen in the
// print dialog (answered here by the test) and saves nothing.

#include "app_window.h"
#include "demo_server.h"
#include "item_find.h"
#include "poppler.h"

#include "screens/personas/paquete_polaroid.h"
#include "screens/personas/personas_lista_modelo.h"
#include "screens/personas/personas_screen.h"
#include "screens/personas/polaroid_reglas.h"
#include "services/ui.h"

#include <QDir>
#include <QPrinter>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
constexpr int kWaitMs = 20000;
} // namespace

class TestPaquetePolaroidDemo : public QObject {
    Q_OBJECT

    DemoServer m_server;

private slots:
    void initTestCase() { QVERIFY2(AppWindow::startAgainst(m_server), qPrintable(m_server.errorString())); }

    void tresPersonasEnUnPdf() {
        AppWindow app;
        QVERIFY(app.open());
        QVERIFY(app.signIn(u"admin@velmora.co"_s, u"velmora2025"_s, kWaitMs));
        PersonasScreen *lista = app.openSection<PersonasScreen>(Section::Personas);
        QVERIFY(lista);
        QTRY_VERIFY_WITH_TIMEOUT(lista->mostradas() >= 3, kWaitMs);
        QQuickWindow *w = app.window();
        QTemporaryDir descargas;
        lista->paquete()->setCarpeta(descargas.path());

        // Two people from the top of the list and Valeria Montoya, the demo's model with four
        // polaroid photos, so that photos are fetched from the server too.
        int valeria = -1;
        for (int fila = 0; fila < lista->mostradas(); ++fila) {
            const QVariantMap p = lista->modelo()->persona(fila);
            if (p.value("nombres").toString() == "Valeria" &&
                p.value("apellidos").toString() == "Montoya Giraldo")
                valeria = fila;
        }
        QVERIFY(valeria >= 2);
        lista->alternar(0);
        lista->alternar(1);
        lista->alternar(valeria);
        QStringList nombres;
        for (const QVariant &p : lista->seleccionadas())
            nombres << PolaroidReglas::displayName(p.toMap());
        QCOMPARE(nombres.size(), 3);

        // Saved first, then the same selection sent to the printer.
        for (const bool imprimir : {false, true}) {
            QQuickItem *boton = nullptr;
            QTRY_VERIFY((boton = ItemFind::inWindow(w, "polaroidsSelected")) && boton->isVisible() &&
                        boton->isEnabled());
            ItemFind::click(w, boton);
            QQuickItem *titulo = nullptr;
            QTRY_VERIFY((titulo = ItemFind::inWindow(w, "paqueteTitulo")) && titulo->isVisible());
            QCOMPARE(titulo->property("text").toString(), QString("Propuesta de modelos"));
            QTRY_VERIFY(ItemFind::inWindow(w, "paqueteTexto")->property("text").toString() ==
                        "Se prepararán 3 hojas polaroid.");
            titulo->setProperty("text", "Casting Demo");
            QSignalSpy mensajes(&Ui::instance(), &Ui::messageRequested);
            QTemporaryDir impresiones;
            QStringList documentos;
            lista->paquete()->setElegirImpresora(
                [&](QString documento) -> QCoro::Task<std::shared_ptr<QPrinter>> {
                    documentos << documento;
                    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
                    printer->setOutputFormat(QPrinter::PdfFormat);
                    printer->setOutputFileName(impresiones.filePath("impreso.pdf"));
                    co_return printer;
                });
            const QStringList antes = QDir(descargas.path()).entryList(QDir::Files | QDir::Hidden);
            QQuickItem *crear = nullptr;
            QTRY_VERIFY((crear = ItemFind::inWindow(w, imprimir ? "imprimirPaquete" : "crearPaquete")) &&
                        crear->isVisible());
            ItemFind::click(w, crear);
            QTRY_VERIFY_WITH_TIMEOUT(mensajes.count() == 1, kWaitMs);
            QVERIFY(!lista->paquete()->activo());

            const QStringList archivos = QDir(descargas.path()).entryList(QDir::Files | QDir::Hidden);
            QString ruta;
            if (imprimir) {
                // Printing saves nothing; the printer got the document under the file's name.
                QCOMPARE(archivos, antes);
                QCOMPARE(documentos.size(), 1);
                QVERIFY2(documentos[0].startsWith("Casting_Demo_"), qPrintable(documentos[0]));
                ruta = impresiones.filePath("impreso.pdf");
                QVERIFY2(mensajes.at(0).at(0).toString().startsWith("Enviado a la impresora"),
                         qPrintable(mensajes.at(0).at(0).toString()));
            } else {
                QCOMPARE(documentos, QStringList());
                QCOMPARE(archivos.size(), 1);
                QVERIFY2(archivos[0].startsWith("Casting_Demo_") && archivos[0].endsWith(".pdf"),
                         qPrintable(archivos[0]));
                ruta = descargas.filePath(archivos[0]);
                QVERIFY(mensajes.at(0).at(0).toString().startsWith("Guardado en " +
                                                                   QDir::toNativeSeparators(ruta)));
                QCOMPARE(mensajes.at(0).at(3).toString(), QString("Abrir"));
            }

            QVERIFY(Poppler::run("pdfinfo", {ruta}).contains(QRegularExpression("Pages:\\s+4\\n")));
            const QString portada = Poppler::pageText(ruta, 1);
            qsizetype desde = 0;
            for (const QString &n : nombres) {
                const qsizetype en = portada.indexOf(n, desde);
                QVERIFY2(en >= 0, qPrintable(n + " en\n" + portada));
                desde = en + n.size();
            }
            for (int i = 0; i < 3; ++i)
                QVERIFY2(Poppler::pageText(ruta, i + 2).contains(nombres[i]), qPrintable(nombres[i]));
            QVERIFY(nombres.contains("VALERIA MONTOYA"));
            // Her photos were fetched: she is not among the people without photos, and no photo failed.
            const QString nota = mensajes.at(0).at(0).toString();
            for (const QString &linea : nota.split('\n'))
                QVERIFY2(!(linea.contains("sin fotos polaroid") && linea.contains("VALERIA")) &&
                             !linea.contains("no se pudo") && !linea.contains("no se pudieron"),
                         qPrintable(nota));
            QVERIFY(lista->seleccion()->activa());
        }
    }
};

QTEST_MAIN(TestPaquetePolaroidDemo)
#include "tst_paquete_polaroid_demo.moc"
