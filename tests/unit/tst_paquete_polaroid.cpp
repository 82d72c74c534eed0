// The polaroid package file: its name, the notes at the end, and the PDF read back with the poppler
// tools: the cover's title, date and names in order, then each person's sheet on a page of its own;
// a package that is not finished leaves no file, and a finished one never replaces another; the same
// pages sent to a printer.

#include "screens/personas/paquete_polaroid_pdf.h"
#include "screens/personas/paquete_polaroid_reglas.h"
#include "screens/personas/polaroid_impresion.h"
#include "screens/personas/polaroid_reglas.h"

#include "pdf_paginas.h"
#include "poppler.h"
#include "test_images.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

using Bajas = QList<PaqueteReglas::Fotos>;
// Registers the list of low-resolution entries as a metatype so that it can serve as a QTest data
// column in avisos_data.
Q_DECLARE_METATYPE(Bajas)

namespace {

// Reads the page count from pdfinfo's "Pages:" line. If the output has no such line the result is
// -1, which never equals a real count, so the comparison fails.
int paginas(const QString &ruta) {
    static const QRegularExpression linea(u"Pages:\\s+(\\d+)"_s);
    const auto m = linea.match(Poppler::run("pdfinfo", {ruta}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Extracts the text of one page with pdftotext. Setting both first and last page to pagina
// (1-based) limits it to that page, -layout keeps the columns in reading order, and "-" writes to
// standard output.
QString texto(const QString &ruta, int pagina) {
    const QString n = QString::number(pagina);
    return Poppler::run("pdftotext", {"-f", n, "-l", n, "-layout", ruta, "-"});
}

// Every test person has the same chest and height, so each sheet can be checked for the same PECHO
// and ALTURA lines.
QVariantMap persona(const QString &nombres, const QString &apellidos) {
    return {{"nombres", nombres}, {"apellidos", apellidos}, {"talla_pecho", "86"}, {"estatura", "1.74"}};
}

// Builds a sheet from PolaroidReglas' display name and blocks, with an empty image in the third
// slot and four photo cells. Only the first cell gets foto, so a default foto leaves all four
// empty.
PolaroidPdf::Hoja hoja(const QVariantMap &p, QImage foto = {}) {
    return {PolaroidReglas::displayName(p),
            PolaroidReglas::bloques(p),
            QImage(),
            {foto, {}, {}, {}},
            PolaroidPdf::fuentesIncluidas()};
}

// Hidden and system entries are listed too, so a half-written hidden file is also counted.
QStringList archivos(const QString &carpeta) {
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

class TestPaquetePolaroid : public QObject {
    Q_OBJECT

private slots:
    // Blank titles fall back to the default name. Edge blanks are trimmed and inner runs become
    // one underscore. Dots, slashes and reserved punctuation are dropped rather than replaced, so
    // "../../etc/x" becomes "etcx". When nothing usable is left, as with "../", the default name
    // is used.
    void fileName_data() {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("archivo");
        QTest::newRow("default") << ""
                                 << "Propuesta_de_modelos_2026-12-16.pdf";
        QTest::newRow("blanks only") << "   "
                                     << "Propuesta_de_modelos_2026-12-16.pdf";
        QTest::newRow("accents kept, blanks joined") << " Casting  Ñandú "
                                                     << "Casting_Ñandú_2026-12-16.pdf";
        QTest::newRow("parent folder") << "../../etc/x"
                                       << "etcx_2026-12-16.pdf";
        QTest::newRow("reserved punctuation") << "A*B?\"<>|:"
                                              << "AB_2026-12-16.pdf";
        QTest::newRow("nothing safe left") << "../"
                                           << "Propuesta_de_modelos_2026-12-16.pdf";
    }
    void fileName() {
        QFETCH(QString, titulo);
        QFETCH(QString, archivo);
        QCOMPARE(PaqueteReglas::fileName(titulo, QDate(2026, 12, 16)), archivo);
    }

    // A long title is cut to fit a file name, at a whole character.
    void longTitleFits() {
        // 300 Ñ take 600 UTF-8 bytes, so the name must be cut to at most 200 bytes including the
        // date suffix, while keeping whole characters. Each emoji is a UTF-16 surrogate pair, and
        // isValidUtf16 fails if a pair is cut in half.
        const QString nombre = PaqueteReglas::fileName(QString(300, QChar(0x00D1)), QDate(2026, 12, 16));
        QVERIFY(nombre.toUtf8().size() <= 200);
        QVERIFY(nombre.endsWith("Ñ_2026-12-16.pdf"));
        const QString emoji = PaqueteReglas::fileName(u"😀"_s.repeated(100), QDate(2026, 12, 16));
        QVERIFY(emoji.toUtf8().size() <= 200);
        QVERIFY(emoji.isValidUtf16());
    }

    void textos() {
        // confirmacion uses the plural wording above 1. paginasPortada gives one cover page for 0
        // to 16 names and two from 17, which matches longCoverGoesOn's split.
        QCOMPARE(PaqueteReglas::progreso(7, 20), QString("Preparando 7 de 20…"));
        QCOMPARE(PaqueteReglas::confirmacion(1), QString("Se preparará 1 hoja polaroid."));
        QCOMPARE(PaqueteReglas::confirmacion(20), QString("Se prepararán 20 hojas polaroid."));
        QCOMPARE(PaqueteReglas::fechaTexto(QDate(2026, 12, 16)), QString("16 de diciembre de 2026"));
        QCOMPARE(PaqueteReglas::titulo("  Casting   Bogotá "), QString("Casting Bogotá"));
        QCOMPARE(PaqueteReglas::paginasPortada(0), 1);
        QCOMPARE(PaqueteReglas::paginasPortada(16), 1);
        QCOMPARE(PaqueteReglas::paginasPortada(17), 2);
    }

    // Each non-empty category gives one line, worded singular or plural from its count. At most
    // five entries are named and the rest are counted as "y N … más". For soft photos the headline
    // counts photos, while the overflow counts people.
    void avisos_data() {
        QTest::addColumn<QStringList>("sinFotos");
        QTest::addColumn<QStringList>("fallidas");
        QTest::addColumn<Bajas>("bajas");
        QTest::addColumn<QStringList>("avisos");
        QTest::newRow("all well") << QStringList() << QStringList() << Bajas() << QStringList();
        QTest::newRow("one of each") << QStringList{"ANA"} << QStringList{"EVA (foto 2)"}
                                     << Bajas{{"LUZ", {1}}}
                                     << QStringList{"1 persona sin fotos polaroid: ANA",
                                                    "1 foto no se pudo descargar: EVA (foto 2)",
                                                    "1 foto con baja resolución para imprimir: LUZ (foto 1)"};
        // Two failed downloads take the plural verb "no se pudieron", where one takes "no se
        // pudo".
        QTest::newRow("several") << QStringList{"ANA", "EVA", "LUZ"}
                                 << QStringList{"A (foto 1)", "B (foto 3)"} << Bajas()
                                 << QStringList{"3 personas sin fotos polaroid: ANA, EVA, LUZ",
                                                "2 fotos no se pudieron descargar: A (foto 1), B (foto 3)"};
        // Soft photos are told once per person, with the numbers of their cells.
        QTest::newRow("by person") << QStringList() << QStringList() << Bajas{{"ANA", {1, 3}}, {"EVA", {2}}}
                                   << QStringList{"3 fotos con baja resolución para imprimir: "
                                                  "ANA (fotos 1 y 3), EVA (foto 2)"};
        QTest::newRow("every cell") << QStringList() << QStringList() << Bajas{{"ANA", {1, 2, 3, 4}}}
                                    << QStringList{"4 fotos con baja resolución para imprimir: "
                                                   "ANA (fotos 1, 2, 3 y 4)"};
        // Six people with seven photos: the headline counts all seven, F's two included, while F
        // is folded into "1 persona más".
        QTest::newRow("one person too many")
            << QStringList() << QStringList()
            << Bajas{{"A", {1}}, {"B", {1}}, {"C", {1}}, {"D", {1}}, {"E", {1}}, {"F", {1, 2}}}
            << QStringList{"7 fotos con baja resolución para imprimir: "
                           "A (foto 1), B (foto 1), C (foto 1), D (foto 1), E (foto 1) y 1 persona más"};
        // A package of the whole list: each line names five and counts the rest.
        QTest::newRow("long lists")
            << QStringList{"A", "B", "C", "D", "E", "F", "G"}
            << QStringList{"A (foto 1)", "A (foto 2)", "B (foto 1)", "B (foto 2)", "C (foto 1)", "C (foto 2)"}
            << Bajas()
            << QStringList{
                   "7 personas sin fotos polaroid: A, B, C, D, E y 2 personas más",
                   "6 fotos no se pudieron descargar: A (foto 1), A (foto 2), B (foto 1), B (foto 2), "
                   "C (foto 1) y 1 foto más"};
        // 20 people × 4 cells = 80 photos. Five people are named, which leaves 15.
        Bajas veinte;
        for (int i = 0; i < 20; ++i)
            veinte.append({u"P%1"_s.arg(i), {1, 2, 3, 4}});
        QTest::newRow("twenty people, every cell")
            << QStringList() << QStringList() << veinte
            << QStringList{"80 fotos con baja resolución para imprimir: P0 (fotos 1, 2, 3 y 4), "
                           "P1 (fotos 1, 2, 3 y 4), P2 (fotos 1, 2, 3 y 4), P3 (fotos 1, 2, 3 y 4), "
                           "P4 (fotos 1, 2, 3 y 4) y 15 personas más"};
    }
    void avisos() {
        QFETCH(QStringList, sinFotos);
        QFETCH(QStringList, fallidas);
        QFETCH(Bajas, bajas);
        QFETCH(QStringList, avisos);
        // The braced list fills the avisos input in order: people without photos, failed
        // downloads, then soft photos.
        QCOMPARE(PaqueteReglas::avisos({sinFotos, fallidas, bajas}), avisos);
    }

    // Cover then one sheet per person, the texts of each page read back; the low-resolution cell is
    // told; the file appears only under its name, and a second package gets "_1".
    void coverThenOneSheetPerPerson() {
        // The Descargas subfolder is never created by the test, so abrir starts from a folder that
        // is not there yet. The temporary dir removes everything when the test ends.
        QTemporaryDir dir;
        const QString carpeta = dir.filePath("Descargas");
        const QList<QVariantMap> personas{persona("Zoe", "Abad"), persona("Ana", "de la Cruz Mejía"),
                                          persona("Luz", "Ríos")};
        // Runs the whole write in order: abrir, portada, one hoja per person, then terminar. Each
        // failing step returns a Guardado whose error names that step, so the comparison on error
        // shows where it stopped.
        const auto hacer = [&] {
            PaquetePdf::Escritor escritor;
            if (!escritor.abrir(carpeta, "Casting Enero"))
                return PolaroidArchivo::Guardado{{}, escritor.error()};
            PaquetePdf::Portada portada{
                "Casting Enero", "16 de diciembre de 2026", QImage(), PolaroidPdf::fuentesIncluidas(), {}};
            for (const QVariantMap &p : personas)
                portada.fichas.append({PolaroidReglas::displayName(p),
                                       PaquetePdf::miniatura(TestImages::filled({1200, 1600}, Qt::red))});
            if (!escritor.portada(portada))
                return PolaroidArchivo::Guardado{{}, "portada"};
            // The first sheet's photo is far too small for its cell; the second one is large enough.
            if (escritor.hoja(hoja(personas[0], TestImages::filled({120, 160}, Qt::blue))) != QList<int>{0})
                return PolaroidArchivo::Guardado{{}, "baja no vista"};
            // hoja returns the indices of cells whose photo is too small. Empty cells are not
            // reported, so a large first photo gives an empty list.
            if (!escritor.hoja(hoja(personas[1], TestImages::filled({1600, 2400}, Qt::green))).isEmpty())
                return PolaroidArchivo::Guardado{{}, "baja de más"};
            // The third sheet has no photo, and its result is ignored.
            escritor.hoja(hoja(personas[2]));
            // A cover plus three sheets gives 4 pages.
            if (escritor.paginas() != 4)
                return PolaroidArchivo::Guardado{{}, "paginas"};
            return escritor.terminar(PaqueteReglas::fileName("Casting Enero", QDate(2026, 12, 16)));
        };
        const PolaroidArchivo::Guardado primero = hacer();
        QCOMPARE(primero.error, QString());
        QCOMPARE(primero.ruta, QDir(carpeta).absoluteFilePath("Casting_Enero_2026-12-16.pdf"));
        // Only the finished file remains, and no hidden file is left beside it.
        QCOMPARE(archivos(carpeta), QStringList{"Casting_Enero_2026-12-16.pdf"});
        QCOMPARE(paginas(primero.ruta), 4);

        const QString portada = texto(primero.ruta, 1);
        // The title may come out upper-cased, so either form passes.
        QVERIFY2(portada.contains("CASTING ENERO") || portada.contains("Casting Enero"), qPrintable(portada));
        QVERIFY(portada.contains("16 de diciembre de 2026"));
        // The cover lists the names upper-cased and in input order, so each one's position must be
        // after the one before.
        const qsizetype zoe = portada.indexOf("ZOE ABAD"), ana = portada.indexOf("ANA DE LA CRUZ"),
                        luz = portada.indexOf("LUZ RÍOS");
        QVERIFY2(zoe >= 0 && ana > zoe && luz > ana, qPrintable(portada));

        // Pages 2 to 4 each hold exactly one person: their own name appears, no other person's
        // name does, and the measures block is present.
        const QStringList nombres{"ZOE ABAD", "ANA DE LA CRUZ", "LUZ RÍOS"};
        for (int i = 0; i < 3; ++i) {
            const QString pagina = texto(primero.ruta, i + 2);
            QVERIFY2(pagina.contains(nombres[i]), qPrintable(pagina));
            for (const QString &otro : nombres)
                if (otro != nombres[i])
                    QVERIFY2(!pagina.contains(otro), qPrintable(pagina));
            QVERIFY(pagina.contains("MEDIDAS:"));
            QVERIFY(pagina.contains("PECHO: 86 CM"));
            QVERIFY(pagina.contains("ALTURA: 1.74"));
        }

        // A file with this name already exists, so the second package is written under "_1" and
        // the first keeps its 4 pages.
        const PolaroidArchivo::Guardado segundo = hacer();
        QCOMPARE(segundo.ruta, QDir(carpeta).absoluteFilePath("Casting_Enero_2026-12-16_1.pdf"));
        QCOMPARE(archivos(carpeta).size(), 2);
        QCOMPARE(paginas(primero.ruta), 4); // the first one untouched
    }

    // One row keeps the printer's starting page, the sheet's own size. The other switches to A4,
    // which scales the pages.
    void printedLikeTheFile_data() {
        QTest::addColumn<bool>("a4");
        QTest::addColumn<QString>("papel");
        QTest::newRow("the sheet's own page") << false << "800 x 1520 pts";
        QTest::newRow("A4 chosen") << true << "(A4)";
    }
    // Sent to the printer the print dialog starts with (here writing PDF), the package has the file's
    // pages, each fitted to the paper: on the sheet's own page they look as in the file; on any paper
    // the cover's title, date and names are whole and in order, then each person's sheet.
    void printedLikeTheFile() {
        QFETCH(bool, a4);
        QFETCH(QString, papel);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("impreso.pdf");
        // The printer is switched to PDF output into the temporary dir so that the printed pages
        // can be read back with poppler.
        std::shared_ptr<QPrinter> impresora = PolaroidImpresion::impresora("Casting Enero");
        impresora->setOutputFormat(QPrinter::PdfFormat);
        impresora->setOutputFileName(ruta);
        if (a4)
            impresora->setPageSize(QPageSize(QPageSize::A4));
        const QList<QVariantMap> personas{persona("Zoe", "Abad"), persona("Ana", "de la Cruz Mejía"),
                                          persona("Luz", "Ríos")};
        // The same filling steps run for both the printer writer and the file writer, so the two
        // outputs can be compared page by page. This lambda hides the namespace's paginas helper
        // in this scope.
        const auto paginas = [&](PaquetePdf::Escritor &escritor) {
            PaquetePdf::Portada portada{
                "Casting Enero", "16 de diciembre de 2026", QImage(), PolaroidPdf::fuentesIncluidas(), {}};
            for (const QVariantMap &p : personas)
                portada.fichas.append({PolaroidReglas::displayName(p),
                                       PaquetePdf::miniatura(TestImages::filled({600, 800}, Qt::red))});
            if (!escritor.portada(portada))
                return false;
            for (const QVariantMap &p : personas)
                escritor.hoja(hoja(p, TestImages::filled({600, 800}, Qt::blue)));
            return escritor.paginas() == 4;
        };
        {
            // Scoped so that the printing writer is destroyed before the printed file is read.
            PaquetePdf::Escritor escritor;
            QVERIFY(escritor.abrir(impresora));
            QVERIFY(paginas(escritor));
            QVERIFY(escritor.imprimir());
        }
        PaquetePdf::Escritor archivo;
        QVERIFY(archivo.abrir(dir.path(), "Casting Enero"));
        QVERIFY(paginas(archivo));
        // The file written normally serves as the reference for the printed pages.
        const QString guardado = archivo.terminar("archivo.pdf").ruta;

        // The leading :: reaches the page-count helper, which the lambda named paginas hides here.
        QCOMPARE(::paginas(ruta), 4);
        const QString info = Poppler::run("pdfinfo", {ruta});
        QVERIFY2(info.contains(papel), qPrintable(info));
        // Pixels are compared only on the sheet's own page size. On A4 the pages are scaled, so
        // only their text is checked. A page passes when less than 3% of its pixels differ.
        if (!a4)
            for (int i = 0; i < 4; ++i) {
                const double d =
                    PdfPaginas::diferencia(PdfPaginas::pagina(ruta, i), PdfPaginas::pagina(guardado, i));
                QVERIFY2(d < 0.03, qPrintable(QString("page %1: %2 of the pixels differ").arg(i + 1).arg(d)));
            }

        const QString portada = texto(ruta, 1);
        QVERIFY2(portada.contains("Casting Enero") && portada.contains("16 de diciembre de 2026"),
                 qPrintable(portada));
        const qsizetype zoe = portada.indexOf("ZOE ABAD"), ana = portada.indexOf("ANA DE LA CRUZ"),
                        luz = portada.indexOf("LUZ RÍOS");
        QVERIFY2(zoe >= 0 && ana > zoe && luz > ana, qPrintable(portada));
        const QStringList nombres{"ZOE ABAD", "ANA DE LA CRUZ", "LUZ RÍOS"};
        for (int i = 0; i < 3; ++i) {
            const QString pagina = texto(ruta, i + 2);
            QVERIFY2(pagina.contains(nombres[i]) && pagina.contains("PECHO: 86 CM") &&
                         pagina.contains("ALTURA: 1.74"),
                     qPrintable(pagina));
        }
    }

    // A package dropped half-way (cancelled, or the program closing) leaves nothing behind.
    void unfinishedLeavesNoFile() {
        QTemporaryDir dir;
        {
            PaquetePdf::Escritor escritor;
            QVERIFY(escritor.abrir(dir.path(), "x"));
            // A sheet without a photo reports no low-resolution cells.
            QVERIFY(escritor.hoja(hoja(persona("Ana", "López"))).isEmpty());
            QCOMPARE(archivos(dir.path()).size(), 1); // the hidden file being written
        }
        // Leaving the scope without terminar removes the partly written file.
        QCOMPARE(archivos(dir.path()), QStringList());
    }

    // More people than one cover page holds: the contact sheet goes on, in order, on a second page.
    void longCoverGoesOn() {
        QTemporaryDir dir;
        PaquetePdf::Escritor escritor;
        QVERIFY(escritor.abrir(dir.path(), "x"));
        // Two portada calls split the twenty names in blocks of kPorPortada, capped at 20. The
        // names are zero-padded to two digits, so a search for a name never matches inside a
        // longer one.
        for (int c = 0; c < 2; ++c) {
            PaquetePdf::Portada portada{"x", "hoy", QImage(), PolaroidPdf::fuentesIncluidas(), {}};
            for (int i = c * PaqueteReglas::kPorPortada;
                 i < std::min(20, (c + 1) * PaqueteReglas::kPorPortada); ++i)
                portada.fichas.append({u"PERSONA%1"_s.arg(i, 2, 10, QChar('0')), QImage()});
            QVERIFY(escritor.portada(portada));
        }
        const auto g = escritor.terminar("x.pdf");
        // The names from PERSONA16 on continue on a second cover page, in order, and the package
        // has only those two pages.
        QCOMPARE(paginas(g.ruta), 2);
        QVERIFY(texto(g.ruta, 1).contains("PERSONA15"));
        QVERIFY(!texto(g.ruta, 1).contains("PERSONA16"));
        QVERIFY(texto(g.ruta, 2).contains("PERSONA16"));
        QVERIFY(texto(g.ruta, 2).contains("PERSONA19"));
    }
};

// Unlike the other test files here, this one uses QTEST_MAIN, which creates a GUI application
// object instead of running GUI-less.
QTEST_MAIN(TestPaquetePolaroid)
#include "tst_paquete_polaroid.moc"
