// The polaroid sheet: the printed name and its surname particles, the stat lines, the file name made
// safe from hostile names, saving without ever overwriting (also when saves race), and the PDF
// itself read back with the poppler tools: one page of 800 × 1520 points, embedded fonts, the texts
// of each row, photos in their cells and grey empty cells.

#include "screens/personas/polaroid_archivo.h"
#include "screens/personas/polaroid_impresion.h"
#include "screens/personas/polaroid_pdf.h"
#include "screens/personas/polaroid_reglas.h"

#include "pdf_paginas.h"
#include "poppler.h"
#include "test_images.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QVariantMap completa(const QString &nombres, const QString &apellidos) {
    return {{"nombres", nombres},       {"apellidos", apellidos}, {"talla_pecho", "86"},
            {"talla_cintura", " 60 "},  {"talla_cadera", 90},     {"talla_camisa", "S"},
            {"talla_pantalon", "6"},    {"talla_calzado", "37"},  {"color_ojos", "café claro"},
            {"color_cabello", "negro"}, {"estatura", "1.74"}};
}

PolaroidPdf::Hoja hoja(const QVariantMap &persona, std::array<QImage, 4> fotos = {}) {
    return {PolaroidReglas::displayName(persona), PolaroidReglas::bloques(persona),
            QImage(":/Velmora/assets/images/velmora_logo.png"), fotos, PolaroidPdf::fuentesIncluidas()};
}

QString escribir(const QTemporaryDir &dir, const QByteArray &pdf) {
    const QString ruta = dir.filePath("hoja.pdf");
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return {};
    return ruta;
}

} // namespace

class TestPolaroid : public QObject {
    Q_OBJECT

private slots:
    // Each slot with a _data twin runs once per row added there, and QFETCH reads that row's
    // columns by name.
    void primerApellido_data() {
        QTest::addColumn<QString>("apellidos");
        QTest::addColumn<QString>("primero");
        // The first surname is the leading particles plus the next word, so "de la Torre Gómez"
        // keeps "de la Torre".
        QTest::newRow("two particles and two words") << "de la Torre Gómez"
                                                     << "de la Torre";
        // A particle counts only at the start: "Gómez de la Torre" gives just "Gómez".
        QTest::newRow("no particle") << "Gómez de la Torre"
                                     << "Gómez";
        // Particles match in any case, and the double blank after "DEL" comes out as one.
        QTest::newRow("particles in any case") << "DEL  Valle Ruiz"
                                               << "DEL Valle";
        QTest::newRow("van, von and y") << "Van der Berg"
                                        << "Van der";
        // A surname of nothing but particles is returned whole, and blanks alone give an empty
        // string.
        QTest::newRow("only particles") << "de la"
                                        << "de la";
        QTest::newRow("blank") << "   "
                               << "";
    }
    void primerApellido() {
        QFETCH(QString, apellidos);
        QFETCH(QString, primero);
        QCOMPARE(PolaroidReglas::primerApellido(apellidos), primero);
    }

    void displayName_data() {
        QTest::addColumn<QString>("nombres");
        QTest::addColumn<QString>("apellidos");
        QTest::addColumn<QString>("nombre");
        // The printed name is the given names plus the first surname, upper-cased with accents
        // kept.
        QTest::newRow("simple") << "Ana"
                                << "López Ruiz"
                                << "ANA LÓPEZ";
        // Blanks around the given name are dropped, and the surname particles are upper-cased
        // along with the rest.
        QTest::newRow("particles") << " Luisa "
                                   << "de la Cruz Mejía"
                                   << "LUISA DE LA CRUZ";
        // As the row's name says, over 26 characters only the first given name is kept: "MARÍA
        // FERNANDA ALEJANDRA DE LOS SANTOS" becomes "MARÍA DE LOS SANTOS".
        QTest::newRow("over 26: first given name only") << "María Fernanda Alejandra"
                                                        << "de los Santos Restrepo"
                                                        << "MARÍA DE LOS SANTOS";
        // A single 24-letter given name plus "MONTENEGRO" passes 26 characters, yet nothing is cut
        // because there is no second given name to drop.
        QTest::newRow("over 26 but one given name stays long") << "Maximilianaalexandrinaxx"
                                                               << "Montenegro"
                                                               << "MAXIMILIANAALEXANDRINAXX MONTENEGRO";
        QTest::newRow("no surname") << "Ana"
                                    << ""
                                    << "ANA";
        // With no name and no surname, the sheet falls back to "MODELO".
        QTest::newRow("no name at all") << " "
                                        << ""
                                        << "MODELO";
    }
    void displayName() {
        QFETCH(QString, nombres);
        QFETCH(QString, apellidos);
        QFETCH(QString, nombre);
        QCOMPARE(PolaroidReglas::displayName({{"nombres", nombres}, {"apellidos", apellidos}}), nombre);
    }

    void tamanoNombre_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("size");
        // There are rows on both edges of each size band, so a shifted boundary fails: up to 12
        // characters is 80, 13–15 is 74, 16–18 is 68, 19–22 is 60, 23–26 is 52 and 27 or more is
        // 46.
        for (const auto &[n, size] : {std::pair{12, 80},
                                      {13, 74},
                                      {15, 74},
                                      {16, 68},
                                      {18, 68},
                                      {19, 60},
                                      {22, 60},
                                      {23, 52},
                                      {26, 52},
                                      {27, 46}})
            QTest::addRow("%d", n) << n << size;
    }
    void tamanoNombre() {
        QFETCH(int, n);
        QFETCH(int, size);
        // QString(n, 'A') gives a name of exactly n characters.
        QCOMPARE(PolaroidReglas::tamanoNombre(QString(n, 'A')), size);
    }

    void bloques() {
        QVariantMap p = completa("Ana", "López");
        // A removed key and a blank value both print as "-". The waist line keeps its " CM" unit
        // even then.
        p.remove("talla_cintura");
        p.insert("talla_calzado", "  ");
        const QList<PolaroidReglas::Bloque> b = PolaroidReglas::bloques(p);
        // The three blocks always come in this order: measures, then sizes, then traits.
        QCOMPARE(b.size(), 3);
        QCOMPARE(b[0].titulo, QString("MEDIDAS:"));
        QCOMPARE(b[0].lineas, (QStringList{"PECHO: 86 CM", "CINTURA: - CM", "CADERA: 90 CM"}));
        QCOMPARE(b[1].lineas, (QStringList{"CAMISA: S", "PANTALÓN: 6", "CALZADO: -"}));
        // Values are upper-cased with accents kept ("café claro" becomes "CAFÉ CLARO"), and the
        // height is printed as given.
        QCOMPARE(b[2].lineas, (QStringList{"OJOS: CAFÉ CLARO", "CABELLO: NEGRO", "ALTURA: 1.74"}));
    }

    void fileName_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("archivo");
        // Blanks become underscores and accented letters stay.
        QTest::newRow("accents kept") << "ANA LÓPEZ"
                                      << "ANA_LÓPEZ_polaroid.pdf";
        // Path pieces are removed rather than replaced: "../x" keeps only "x", and "a/b" becomes
        // "ab".
        QTest::newRow("parent folder") << "../x"
                                       << "x_polaroid.pdf";
        QTest::newRow("separator") << "a/b"
                                   << "ab_polaroid.pdf";
        QTest::newRow("backslash and drive") << "C:\\Windows\\x"
                                             << "CWindowsx_polaroid.pdf";
        // Only the colon goes; the device name itself stays in the file name.
        QTest::newRow("device name") << "con:"
                                     << "con_polaroid.pdf";
        QTest::newRow("reserved punctuation") << "A*B?\"<>|"
                                              << "AB_polaroid.pdf";
        QTest::newRow("control characters") << QString("A\nB\tC") + QChar(0x7f) << "ABC_polaroid.pdf";
        // Leading dots are stripped, so the name can neither be hidden nor refer to a parent
        // folder.
        QTest::newRow("leading dots") << "..ANA"
                                      << "ANA_polaroid.pdf";
        // When nothing is left, the name falls back to "MODELO", as displayName does.
        QTest::newRow("nothing left") << "../"
                                      << "MODELO_polaroid.pdf";
    }
    void fileName() {
        QFETCH(QString, nombre);
        QFETCH(QString, archivo);
        QCOMPARE(PolaroidReglas::fileName(nombre), archivo);
        // A copy name inserts "_n" before ".pdf": "ANA_LÓPEZ_polaroid.pdf" with 1 becomes
        // "ANA_LÓPEZ_polaroid_1.pdf".
        QCOMPARE(PolaroidReglas::alternativa(archivo, 1), archivo.chopped(4) + "_1.pdf");
    }

    // A long name is cut where a character ends so that every copy's name fits the limit in UTF-8
    // bytes, taking as much of the name as fits and keeping "_polaroid.pdf".
    void fileNameLargo_data() {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("ascii") << QString(300, u'A');
        QTest::newRow("two-byte letters") << QString(300, QChar(0xD1)); // Ñ
        // The leading 'A' makes every letter boundary fall on an odd byte count, so a cut at an
        // even count would split a letter.
        QTest::newRow("one byte, then two-byte letters") << u'A' + QString(300, QChar(0xC9));
        // Each "E" is followed by a combining accent, and a cut between the two is not a grapheme
        // boundary.
        QTest::newRow("accents as a second code point") << u"E\u0301"_s.repeated(150);
        // Each emoji is a surrogate pair in QString and four bytes in UTF-8, so a cut must not
        // split the pair.
        QTest::newRow("emoji") << u"\U0001F600"_s.repeated(100);
        QTest::newRow("three-byte letters") << QString(300, QChar(0x20AC)); // €
    }
    void fileNameLargo() {
        QFETCH(QString, nombre);
        const QString archivo = PolaroidReglas::fileName(nombre);
        QVERIFY(archivo.endsWith("_polaroid.pdf"));
        // What is left of the name once the suffix is removed must be a non-empty prefix of the
        // original.
        const QString base = archivo.chopped(QString("_polaroid.pdf").size());
        QVERIFY(!base.isEmpty());
        QVERIFY(nombre.startsWith(base));
        // The cut must fall on a grapheme boundary, so no letter is split and no accent is lost
        // from its base letter.
        QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, nombre);
        limites.setPosition(base.size());
        QVERIFY(limites.isAtBoundary());
        // Every copy name must fit the byte limit. The one with kMaxCopias carries the longest
        // suffix, so it is the case that decides the cut.
        for (int n : {0, 1, 2, PolaroidReglas::kMaxCopias})
            QVERIFY2(PolaroidReglas::alternativa(archivo, n).toUtf8().size() <=
                         PolaroidReglas::kMaxBytesArchivo,
                     qPrintable(QString::number(n)));
        // As much as fits: the next character would not.
        const qsizetype siguiente = limites.toNextBoundary();
        // This is the size in UTF-8 bytes of the grapheme right after the cut.
        const qsizetype bytesSiguiente = nombre.mid(base.size(), siguiente - base.size()).toUtf8().size();
        // Adding that grapheme to the longest copy name would pass the limit, which proves the cut
        // took as much of the name as fits.
        QVERIFY(PolaroidReglas::alternativa(archivo, PolaroidReglas::kMaxCopias).toUtf8().size() +
                    bytesSiguiente >
                PolaroidReglas::kMaxBytesArchivo);
        // The name survives a round trip through UTF-8 unchanged, so no lone surrogate was left at
        // the cut.
        QVERIFY(QString::fromUtf8(archivo.toUtf8()) == archivo);
    }

    // Such a name saves, copies included, where the uncut one fails for its length.
    void guardaNombresLargos() {
        QTemporaryDir dir;
        // A name of 300 "Ñ" letters is 600 bytes in UTF-8, far more than the cut name keeps.
        const QString archivo =
            PolaroidReglas::fileName(PolaroidReglas::displayName({{"nombres", QString(300, QChar(0xD1))}}));
        // The same name is saved twice: the first save takes it as is, and the second gets the
        // "_1" copy name.
        const auto primera = PolaroidArchivo::guardar(dir.path(), archivo, "uno");
        const auto segunda = PolaroidArchivo::guardar(dir.path(), archivo, "dos");
        QVERIFY2(!primera.ruta.isEmpty(), qPrintable(primera.error));
        QVERIFY2(!segunda.ruta.isEmpty(), qPrintable(segunda.error));
        QCOMPARE(QFileInfo(primera.ruta).fileName(), archivo);
        QCOMPARE(QFileInfo(segunda.ruta).fileName(), PolaroidReglas::alternativa(archivo, 1));
    }

    void guardaSinPisar() {
        QTemporaryDir dir;
        // The test never creates "Descargas", so the first save has to create the folder itself.
        const QString carpeta = dir.filePath("Descargas");
        const auto primera = PolaroidArchivo::guardar(carpeta, "ANA_LÓPEZ_polaroid.pdf", "uno");
        const auto segunda = PolaroidArchivo::guardar(carpeta, "ANA_LÓPEZ_polaroid.pdf", "dos");
        // Returned paths are absolute.
        QCOMPARE(primera.ruta, QDir(carpeta).absoluteFilePath("ANA_LÓPEZ_polaroid.pdf"));
        QCOMPARE(segunda.ruta, QDir(carpeta).absoluteFilePath("ANA_LÓPEZ_polaroid_1.pdf"));
        QFile a(primera.ruta), b(segunda.ruta);
        // Each file holds its own bytes, which shows the second save did not overwrite the first.
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), QByteArray("uno"));
        QCOMPARE(b.readAll(), QByteArray("dos"));
        // A hostile name stays inside the folder.
        const auto hostil = PolaroidArchivo::guardar(carpeta, "../../fuera.pdf", "x");
        // "../../fuera.pdf" still lands directly in the chosen folder.
        QCOMPARE(QFileInfo(hostil.ruta).absolutePath(), QDir(carpeta).absolutePath());
        // Exactly three files remain, hidden ones included: the two copies and the hostile save,
        // with nothing left over.
        QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }

    void guardadosSimultaneos() {
        QTemporaryDir dir;
        QList<QFuture<PolaroidArchivo::Guardado>> saves;
        // Eight threads save the same name at once. Each writes 100000 bytes of its own letter,
        // 'a' through 'h'.
        for (int i = 0; i < 8; ++i)
            saves << QtConcurrent::run(&PolaroidArchivo::guardar, dir.path(), QString("X_polaroid.pdf"),
                                       QByteArray(100000, char('a' + i)));
        QSet<QString> rutas;
        QSet<char> contenidos;
        for (auto &s : saves) {
            const auto g = s.result();
            // Every save must succeed despite the race.
            QVERIFY2(!g.ruta.isEmpty(), qPrintable(g.error));
            rutas << g.ruta;
            QFile f(g.ruta);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            // Each file is complete, and its first byte tells which save wrote it.
            QCOMPARE(bytes.size(), 100000);
            contenidos << bytes.at(0);
        }
        // Eight distinct paths and eight distinct contents mean no save took another's name or
        // overwrote its file.
        QCOMPARE(rutas.size(), 8);
        QCOMPARE(contenidos.size(), 8);
        // No temporary file stays behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 8);
    }

    void fallaSinDejarNada() {
        QTemporaryDir dir;
        // "ocupado" is created as an empty file.
        QFile bloqueo(dir.filePath("ocupado"));
        QVERIFY(bloqueo.open(QIODevice::WriteOnly));
        bloqueo.close();
        // The "folder" is a file: nothing can be written there.
        const auto g = PolaroidArchivo::guardar(dir.filePath("ocupado"), "A_polaroid.pdf", "x");
        // On failure the path is empty and the error is non-empty; the other tests print that
        // error when a path comes back empty.
        QVERIFY(g.ruta.isEmpty());
        QVERIFY(!g.error.isEmpty());
    }

    void dpiEfectivo() {
        // A 1600 × 1200 photo covering a 344 × 505 point cell: cut to its height.
        QCOMPARE(qRound(PolaroidPdf::dpiEfectivo({1600, 1200}, {344, 505})), qRound(72.0 * 1200 / 505));
        // At 800 × 600 the photo's height is half as much, about 85 dpi, which is under the
        // minimum.
        QVERIFY(PolaroidPdf::dpiEfectivo({800, 600}, {344, 505}) < PolaroidPdf::kDpiMinimo);
        // A portrait 1200 × 1600 photo is still cut to its height: 72 × 1600 / 505 is about 228
        // dpi.
        QVERIFY(PolaroidPdf::dpiEfectivo({1200, 1600}, {344, 505}) >= PolaroidPdf::kDpiMinimo);
    }

    void unaPaginaConFuentesIncrustadas() {
        QTemporaryDir dir;
        const QString ruta = escribir(dir, PolaroidPdf::construir(hoja(completa("Ana", "López"))));
        QVERIFY(!ruta.isEmpty());
        // pdfinfo must report one page of 800 × 1520 points.
        const QString info = Poppler::run("pdfinfo", {ruta});
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression("Page size:\\s+800 x 1520 pts")), qPrintable(info));
        // The first two lines of pdffonts output are its column header and rule, so mid(2) keeps
        // only the font rows.
        const QStringList fuentes = Poppler::run("pdffonts", {ruta}).split('\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(fuentes.size() >= 2);
        for (const QString &f : fuentes)
            QVERIFY2(f.contains(QRegularExpression("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$")),
                     qPrintable(f));
        const QString todas = fuentes.join('\n');
        // Both the name's font and the text font must be among those embedded.
        QVERIFY2(todas.contains("BebasNeue"), qPrintable(todas));
        QVERIFY2(todas.contains("Roboto"), qPrintable(todas));
    }

    void textosDeCadaFila_data() {
        QTest::addColumn<QVariantMap>("persona");
        QTest::addColumn<QStringList>("filas");
        QVariantMap vacia = completa("Luisa", "de la Cruz Mejía");
        vacia.remove("talla_cintura");
        vacia.insert("talla_calzado", "");
        // Texts are listed in reading order: the name, the three titles, then the blocks
        // interleaved row by row, because they sit side by side.
        QTest::newRow("particles, an empty waist and shoe")
            << vacia << QStringList{"LUISA DE LA CRUZ", "MEDIDAS:",       "TALLAS:",          "RASGOS:",
                                    "PECHO: 86 CM",     "CAMISA: S",      "OJOS: CAFÉ CLARO", "CINTURA: - CM",
                                    "PANTALÓN: 6",      "CABELLO: NEGRO", "CADERA: 90 CM",    "CALZADO: -",
                                    "ALTURA: 1.74"};
        // For the long name only the shortened name and the first stat are checked.
        QTest::newRow("over-long name") << completa("María Fernanda Alejandra", "de los Santos Restrepo")
                                        << QStringList{"MARÍA DE LOS SANTOS", "PECHO: 86 CM"};
    }
    void textosDeCadaFila() {
        QFETCH(QVariantMap, persona);
        QFETCH(QStringList, filas);
        QTemporaryDir dir;
        const QString ruta = escribir(dir, PolaroidPdf::construir(hoja(persona)));
        // Rows of the page as pdftotext lays them out, blanks squeezed.
        QStringList lineas;
        // pdftotext with "-" writes to standard output, and -layout keeps the side-by-side columns
        // on one line.
        for (const QString &l :
             Poppler::run("pdftotext", {"-layout", ruta, "-"}).split('\n', Qt::SkipEmptyParts))
            lineas << l.simplified();
        // Lines that were only blanks become empty after simplified and are dropped.
        lineas.removeAll(QString());
        // The name's row, then the three blocks side by side, row by row.
        QVERIFY2(lineas.size() >= 5, qPrintable(lineas.join('|')));
        // The name must be a whole line on its own.
        const int nombre = int(lineas.indexOf(filas.first()));
        QVERIFY2(nombre >= 0, qPrintable(lineas.join('|')));
        // Each expected text is searched for after the end of the previous match, so order matters
        // while other text in between is allowed.
        QString resto = lineas.mid(nombre + 1).join(' ');
        for (const QString &texto : filas.mid(1)) {
            const qsizetype at = resto.indexOf(texto);
            QVERIFY2(at >= 0, qPrintable(texto + " not in order in: " + lineas.join('|')));
            resto = resto.mid(at + texto.size());
        }
    }

    // One photo: it fills the top-left cell; the three other cells are flat light grey.
    void unaFotoYTresGrises() {
        std::array<QImage, 4> fotos;
        fotos[0] = TestImages::filled({1600, 1200}, QColor(200, 30, 30));
        const PolaroidPdf::Hoja h = hoja(completa("Ana", "López"), fotos);
        QTemporaryDir dir;
        const QString ruta = escribir(dir, PolaroidPdf::construir(h));
        // At 36 dpi, half of 72, the 800 × 1520 point page renders as 400 × 760 pixels.
        // -singlefile makes the file "pagina.png".
        Poppler::run("pdftoppm", {"-r", "36", "-png", "-singlefile", ruta, dir.filePath("pagina")});
        const QImage pagina(dir.filePath("pagina.png"));
        QCOMPARE(pagina.size(), QSize(400, 760));
        const std::array<QRectF, 4> celdas = PolaroidPdf::celdas(h);
        // Cell centres are in points, so halving them gives pixels in the 36 dpi render.
        const auto color = [&](int i) { return pagina.pixelColor((celdas[i].center() / 2).toPoint()); };
        // The photo's red must show at the centre of its cell.
        QVERIFY2(qAbs(color(0).red() - 200) < 20 && color(0).green() < 60, qPrintable(color(0).name()));
        for (int i = 1; i < 4; ++i)
            QVERIFY2(qAbs(color(i).red() - 0xF5) < 4 && qAbs(color(i).blue() - 0xF5) < 4,
                     qPrintable(color(i).name()));
        // The photos travel as JPEG.
        QVERIFY(Poppler::run("pdfimages", {"-list", ruta}).contains("jpeg"));
    }

    // Printed on the paper the print dialog starts with, the sheet looks as it does in the file.
    void imprimeComoElArchivo() {
        QTemporaryDir dir;
        // Photos go in cells one, two and four, leaving the third empty.
        const PolaroidPdf::Hoja h = hoja(completa("María Fernanda", "de la Torre Gómez"),
                                         {TestImages::filled({1600, 1200}, Qt::red),
                                          TestImages::filled({1600, 1200}, Qt::blue),
                                          {},
                                          TestImages::filled({1600, 1200}, Qt::green)});
        // impresora gives the paper setup the dialog starts with, and its output is then
        // redirected to a PDF file.
        const std::unique_ptr<QPrinter> printer = PolaroidImpresion::impresora("x");
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(dir.filePath("impreso.pdf"));
        QVERIFY(PolaroidPdf::imprimir(*printer, h));
        // Both PDFs are rasterised and compared. d is the fraction of pixels that differ, and it
        // must stay under 3%.
        const double d =
            PdfPaginas::diferencia(PdfPaginas::pagina(dir.filePath("impreso.pdf"), 0),
                                   PdfPaginas::pagina(escribir(dir, PolaroidPdf::construir(h)), 0));
        QVERIFY2(d < 0.03, qPrintable(QString("%1 of the pixels differ").arg(d)));
    }

    // Printed on another paper the sheet keeps its content, fitted to the page.
    void imprimeEnCualquierPapel() {
        QTemporaryDir dir;
        // A high-resolution printer on A4 stands for any paper other than the sheet's own.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("impreso.pdf"));
        printer.setPageSize(QPageSize(QPageSize::A4));
        QVERIFY(PolaroidPdf::imprimir(printer, hoja(completa("Ana", "López"))));
        const QString info = Poppler::run("pdfinfo", {dir.filePath("impreso.pdf")});
        QVERIFY2(info.contains("(A4)"), qPrintable(info));
        const QString texto = Poppler::run("pdftotext", {"-layout", dir.filePath("impreso.pdf"), "-"});
        // The text must still be extractable, from the name to the last stat line.
        QVERIFY2(texto.contains("ANA LÓPEZ") && texto.contains("ALTURA: 1.74"), qPrintable(texto));
    }
};

// Creates the application object, then runs every private slot in order of declaration.
QTEST_MAIN(TestPolaroid)
#include "tst_polaroid.moc"
