// The polaroid package against its budgets: N people with 4 photos each, the photos already kept on
// this computer (JPEG bytes read and decoded for each sheet, as the package does), written page by
// page: ms per sheet page (≤ 60), the whole file (≤ 1.5 s at 20 people) and the peak resident memory,
// which must not grow with the pages (run it at 20 and at 100 people and compare).
//
//   bench_paquete_polaroid [people = 20] [copy of the file to keep]

#include "screens/personas/paquete_polaroid_pdf.h"
#include "screens/personas/paquete_polaroid_reglas.h"
#include "screens/personas/polaroid_reglas.h"
#include "utils/image_tools.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr double kPaginaBudgetMs = 60;
constexpr double kArchivoBudgetMs = 1500;

double ms(const QElapsedTimer &t) {
    return double(t.nsecsElapsed()) / 1e6;
}

long picoKb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// Something like a portrait photo as uploads leave it (1200 × 1600, quality 82): gradients and noise.
QByteArray foto(int semilla) {
    QImage image(1200, 1600, QImage::Format_RGB32);
    QRandomGenerator rng{quint32(semilla)};
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int n = int(rng.bounded(24)) - 12;
            line[x] = qRgb(std::clamp(int(128 + 100 * std::sin((x + semilla * 40) / 300.0)) + n, 0, 255),
                           std::clamp(int(128 + 90 * std::cos(y / 250.0)) + n, 0, 255),
                           std::clamp((x + y) * 255 / 2800 + n, 0, 255));
        }
    }
    QPainter p(&image);
    p.setBrush(Qt::white);
    p.drawEllipse(QPoint(600, 500), 160, 260);
    p.end();
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(82);
    writer.write(image);
    return out;
}

QVariantMap persona(int i) {
    return {{"nombres", u"Modelo%1"_s.arg(i)}, {"apellidos", "de la Prueba"}, {"talla_pecho", "86"},
            {"talla_cintura", "60"},           {"talla_cadera", "90"},        {"talla_camisa", "S"},
            {"talla_pantalon", "6"},           {"talla_calzado", "37"},       {"color_ojos", "café"},
            {"color_cabello", "negro"},        {"estatura", "1.74"}};
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const QString copia = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    // Twelve photos kept on disk stand for everybody's (each sheet decodes its own four copies).
    std::vector<QByteArray> guardadas;
    for (int i = 0; i < 12; ++i)
        guardadas.push_back(foto(i));
    const QImage logo(u":/Velmora/assets/images/velmora_logo.png"_s);
    const PolaroidPdf::Fuentes fuentes = PolaroidPdf::fuentesIncluidas();
    const long antes = picoKb();

    QTemporaryDir dir;
    QElapsedTimer total;
    total.start();
    PaquetePdf::Escritor escritor;
    if (!escritor.abrir(dir.path(), u"Propuesta de modelos"_s)) {
        std::fprintf(stderr, "no se pudo abrir: %s\n", qPrintable(escritor.error()));
        return 1;
    }
    for (int c = 0; c < PaqueteReglas::paginasPortada(n); ++c) {
        PaquetePdf::Portada portada{
            u"Propuesta de modelos"_s, PaqueteReglas::fechaTexto(QDate(2026, 12, 16)), logo, fuentes, {}};
        for (int i = c * PaqueteReglas::kPorPortada; i < std::min(n, (c + 1) * PaqueteReglas::kPorPortada);
             ++i)
            portada.fichas.append({PolaroidReglas::displayName(persona(i)),
                                   PaquetePdf::miniatura(ImageTools::upright(guardadas[size_t(i % 12)]))});
        escritor.portada(portada);
    }
    // As the package does: the next person's photos are decoded on other threads while a page is
    // written.
    const auto decodificarFotos = [&guardadas](int i) {
        std::array<QFuture<QImage>, 4> fotos;
        for (int k = 0; k < 4; ++k)
            fotos[size_t(k)] = QtConcurrent::run(
                [bytes = guardadas[size_t((i + k) % 12)]] { return ImageTools::upright(bytes); });
        return fotos;
    };
    std::vector<double> paginas, esperas;
    std::array<QFuture<QImage>, 4> siguientes = decodificarFotos(0);
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        PolaroidPdf::Hoja hoja{
            PolaroidReglas::displayName(persona(i)), PolaroidReglas::bloques(persona(i)), logo, {}, fuentes};
        for (int k = 0; k < 4; ++k)
            hoja.fotos[size_t(k)] = siguientes[size_t(k)].result();
        esperas.push_back(ms(t));
        if (i + 1 < n)
            siguientes = decodificarFotos(i + 1);
        t.restart();
        escritor.hoja(hoja);
        paginas.push_back(ms(t));
    }
    const PolaroidArchivo::Guardado g = escritor.terminar(u"paquete.pdf"_s);
    const double archivoMs = ms(total);
    if (g.ruta.isEmpty()) {
        std::fprintf(stderr, "no se pudo guardar: %s\n", qPrintable(g.error));
        return 1;
    }
    const qint64 bytes = QFileInfo(g.ruta).size();
    if (!copia.isEmpty()) {
        QFile::remove(copia);
        QFile::copy(g.ruta, copia);
    }

    std::sort(paginas.begin(), paginas.end());
    std::sort(esperas.begin(), esperas.end());
    const double mediana = paginas[paginas.size() / 2], peor = paginas.back();
    const bool paginaOk = mediana <= kPaginaBudgetMs;
    const bool archivoOk = n > 20 || archivoMs <= kArchivoBudgetMs;
    std::printf("polaroid package, %d people x 4 photos (1200x1600 JPEG, kept on disk)\n", n);
    std::printf("  sheet page: median %.1f ms, worst %.1f ms (budget %.0f) %s\n", mediana, peor,
                kPaginaBudgetMs, paginaOk ? "ok" : "OVER");
    std::printf("  waiting for a sheet's 4 decoded photos: median %.1f ms\n", esperas[esperas.size() / 2]);
    std::printf("  whole file (%d pages, %.1f MB): %.0f ms%s\n", escritor.paginas(), double(bytes) / 1e6,
                archivoMs, n > 20 ? "" : (archivoOk ? " (budget 1500) ok" : " (budget 1500) OVER"));
    std::printf("  peak resident memory: %ld MB (%ld MB before the package)\n", picoKb() / 1024,
                antes / 1024);
    return paginaOk && archivoOk ? 0 : 2;
}
