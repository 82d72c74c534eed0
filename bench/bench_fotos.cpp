// The photo shrink and the polaroid PDF against their budgets: a 4000 × 3000 camera JPEG with an
// orientation tag shrunk to a 1600-wide JPEG of quality 82 (≤ 250 ms, and as a ratio to ImageMagick's
// `convert -auto-orient -resize 1600x -quality 82` on the same file in the same run), and the polaroid
// sheet with four photos built (≤ 400 ms). Medians of several runs.
//
//   scripts/bench fotos

#include "screens/personas/polaroid_pdf.h"
#include "screens/personas/polaroid_reglas.h"
#include "utils/image_tools.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr double kShrinkBudgetMs = 250;
constexpr double kPdfBudgetMs = 400;
constexpr int kRuns = 7;

// Something like a photo: soft gradients, shapes and sensor noise, so the JPEG is as heavy to decode
// as a camera's.
QImage fotoSintetica(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator rng(42);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = int(rng.bounded(24)) - 12;
            const int r = std::clamp(int(128 + 100 * std::sin(x / 300.0)) + n, 0, 255);
            const int g = std::clamp(int(128 + 90 * std::cos(y / 250.0)) + n, 0, 255);
            const int b = std::clamp((x + y) * 255 / (width + height) + n, 0, 255);
            line[x] = qRgb(r, g, b);
        }
    }
    QPainter p(&image);
    p.setBrush(Qt::white);
    p.drawEllipse(QPoint(width / 2, height / 3), width / 8, height / 6);
    return image;
}

QByteArray jpeg(const QImage &image, int quality) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return out;
}

// An EXIF block with the orientation tag 6 (turned a quarter clockwise) after the start marker.
QByteArray conOrientacion(const QByteArray &jpegBytes) {
    QByteArray tiff("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0", 26);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(payload.size()) + 2;
    QByteArray segment("\xff\xe1", 2);
    segment.append(char(length >> 8)).append(char(length & 0xff)).append(payload);
    return jpegBytes.left(2) + segment + jpegBytes.mid(2);
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F> double medir(F &&trabajo) {
    std::vector<double> tiempos;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        trabajo();
        tiempos.push_back(t.nsecsElapsed() / 1e6);
    }
    return mediana(tiempos);
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QByteArray camara = conOrientacion(jpeg(fotoSintetica(4000, 3000), 92));
    const QString entrada = dir.filePath("camara.jpg");
    QFile f(entrada);
    f.open(QIODevice::WriteOnly);
    f.write(camara);
    f.close();

    QByteArray resultado;
    const double nuestro = medir([&] { resultado = ImageTools::shrinkToWidth(camara, 1600, 82); });
    const QImage salida = QImage::fromData(resultado);
    std::printf(
        "photo shrink 4000x3000 (tag 6) -> %dx%d JPEG q82, %lld bytes: median %.1f ms (budget %.0f ms) %s\n",
        salida.width(), salida.height(), qint64(resultado.size()), nuestro, kShrinkBudgetMs,
        nuestro <= kShrinkBudgetMs ? "OK" : "OVER");

    // ImageMagick itself, not a wrapper in front of it.
    const QString convert =
        QFile::exists("/usr/bin/convert") ? u"/usr/bin/convert"_s : QStandardPaths::findExecutable("convert");
    if (convert.isEmpty()) {
        std::printf("ImageMagick convert not found: no ratio\n");
    } else {
        bool fallo = false;
        const double magick = medir([&] {
            const int rc = QProcess::execute(convert, {entrada, "-auto-orient", "-resize", "1600x",
                                                       "-quality", "82", dir.filePath("magick.jpg")});
            fallo = fallo || rc != 0;
        });
        const QImage suya(dir.filePath("magick.jpg"));
        std::printf("ImageMagick %s, same file: median %.1f ms (%dx%d)%s\n", qPrintable(convert), magick,
                    suya.width(), suya.height(), fallo ? " FAILED" : "");
        std::printf("ratio ours / ImageMagick: %.2f (goal <= 1.00) %s\n", nuestro / magick,
                    nuestro <= magick ? "OK" : "OVER");
    }

    // The sheet with four uploaded-size photos and long texts.
    const QVariantMap persona{{"nombres", "María Fernanda"}, {"apellidos", "de la Cruz Mejía"},
                              {"talla_pecho", "86"},         {"talla_cintura", "60"},
                              {"talla_cadera", "90"},        {"talla_camisa", "S"},
                              {"talla_pantalon", "6"},       {"talla_calzado", "37"},
                              {"color_ojos", "café"},        {"color_cabello", "negro"},
                              {"estatura", "1.74"}};
    PolaroidPdf::Hoja hoja{PolaroidReglas::displayName(persona),
                           PolaroidReglas::bloques(persona),
                           QImage(":/Velmora/assets/images/velmora_logo.png"),
                           {},
                           PolaroidPdf::fuentesIncluidas()};
    for (int i = 0; i < 4; ++i)
        hoja.fotos[i] = ImageTools::upright(
            ImageTools::shrinkToWidth(jpeg(fotoSintetica(4000 - i * 500, 3000), 90), 1600, 82));
    QByteArray pdf;
    const double pdfMs = medir([&] { pdf = PolaroidPdf::construir(hoja); });
    // Kept for a look when asked: bench_fotos <file.pdf>
    if (argc > 1) {
        QFile copia(QString::fromLocal8Bit(argv[1]));
        if (copia.open(QIODevice::WriteOnly))
            copia.write(pdf);
    }
    std::printf("polaroid PDF with four photos: median %.1f ms, %lld bytes (budget %.0f ms) %s\n", pdfMs,
                qint64(pdf.size()), kPdfBudgetMs, pdfMs <= kPdfBudgetMs ? "OK" : "OVER");
    return 0;
}
