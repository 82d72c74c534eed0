#include "utils/image_tools.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <optional>

namespace {

// The picture formats the image picker offers, told by their first bytes; "" for anything else. Qt's
// other readers are never asked: the PDF one would turn a document's first page into a "photo" (and
// leaks memory on every broken file it is shown).
QByteArray pictureFormat(const QByteArray &bytes) {
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return "png";
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return "gif";
    if (bytes.startsWith("BM"))
        return "bmp";
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return "webp";
    if (bytes.startsWith(QByteArrayLiteral("II*\0")) || bytes.startsWith(QByteArrayLiteral("MM\0*")))
        return "tiff";
    return {};
}

// The picture as it should be seen; none when the bytes are not a picture. `targetWidth`, when
// given, lets the decoder skip detail that the narrower result would drop anyway (JPEG decodes at a
// fraction of its size much faster than whole).
std::optional<QImage> decodeUpright(const QByteArray &bytes, int targetWidth = 0) {
    const QByteArray format = pictureFormat(bytes);
    if (format.isEmpty())
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    if (targetWidth > 0) {
        const QSize stored = reader.size();
        // A quarter turn swaps what is stored and what is seen.
        const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        const QSize seen = turned ? stored.transposed() : stored;
        if (seen.isValid() && seen.width() > targetWidth) {
            const int height = qMax(1, int(qint64(seen.height()) * targetWidth / seen.width()));
            const QSize target(targetWidth, height);
            reader.setScaledSize(turned ? target.transposed() : target);
            reader.setQuality(100); // smooth scaling after the decoder's coarse step
        }
    }
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

QByteArray encodeJpeg(const QImage &image, int quality) {
    QImage opaque;
    if (image.hasAlphaChannel()) {
        // JPEG has no transparency; without this the transparent parts would come out black.
        opaque = QImage(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    } else {
        opaque = image;
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(opaque))
        return {};
    return out;
}

} // namespace

namespace ImageTools {

QByteArray shrinkToWidth(const QByteArray &bytes, int maxWidth, int quality) {
    std::optional<QImage> image = decodeUpright(bytes, maxWidth);
    if (!image)
        return bytes;
    if (image->width() > maxWidth)
        *image = image->scaledToWidth(maxWidth, Qt::SmoothTransformation);
    const QByteArray jpeg = encodeJpeg(*image, quality);
    return jpeg.isEmpty() ? bytes : jpeg;
}

QByteArray centredSquare(const QByteArray &bytes, int side, int quality) {
    const std::optional<QImage> image = decodeUpright(bytes);
    if (!image)
        return bytes;
    const int edge = qMin(image->width(), image->height());
    QImage square = image->copy((image->width() - edge) / 2, (image->height() - edge) / 2, edge, edge);
    if (edge > side)
        square = square.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QByteArray jpeg = encodeJpeg(square, quality);
    return jpeg.isEmpty() ? bytes : jpeg;
}

QImage upright(const QByteArray &bytes) {
    return decodeUpright(bytes).value_or(QImage());
}

QCoro::Task<QImage> uprightAsync(QByteArray bytes) {
    QFuture<QImage> work = QtConcurrent::run(&upright, bytes);
    co_return co_await work;
}

QCoro::Task<QByteArray> shrinkToWidthAsync(QByteArray bytes, int maxWidth, int quality) {
    QFuture<QByteArray> work = QtConcurrent::run(&shrinkToWidth, bytes, maxWidth, quality);
    const QByteArray result = co_await work;
    co_return result;
}

QCoro::Task<QByteArray> centredSquareAsync(QByteArray bytes, int side, int quality) {
    QFuture<QByteArray> work = QtConcurrent::run(&centredSquare, bytes, side, quality);
    const QByteArray result = co_await work;
    co_return result;
}

QCoro::Task<std::optional<QByteArray>> readFileAsync(QString path) {
    QFuture<std::optional<QByteArray>> work = QtConcurrent::run([path]() -> std::optional<QByteArray> {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    });
    const std::optional<QByteArray> result = co_await work;
    co_return result;
}

} // namespace ImageTools
