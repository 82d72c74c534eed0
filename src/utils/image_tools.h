#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

#include <QCoroTask>

// Pictures are made small on this computer before they are uploaded: decoded when they are JPEG,
// PNG, GIF, BMP, WebP or TIFF (what the image picker offers), turned upright by their orientation tag,
// reduced and written as JPEG (transparent parts on white). Bytes that do not decode as a picture are
// returned unchanged, because the server is the judge of what it accepts. The plain functions block; the
// Async ones run on a worker thread.
namespace ImageTools {

// Narrows a picture wider than `maxWidth` to exactly that width (height in proportion, smooth
// scaling); a narrower one keeps its size. Then JPEG of the given quality.
QByteArray shrinkToWidth(const QByteArray &bytes, int maxWidth, int quality);

// The centred square of the picture (side: the shorter edge), reduced to `side` × `side` pixels by
// nearest-neighbour sampling when it is larger. Then JPEG of the given quality.
QByteArray centredSquare(const QByteArray &bytes, int side, int quality);

// The picture turned upright by its orientation tag; a null image when the bytes are not a picture.
QImage upright(const QByteArray &bytes);

QCoro::Task<QByteArray> shrinkToWidthAsync(QByteArray bytes, int maxWidth, int quality);
QCoro::Task<QByteArray> centredSquareAsync(QByteArray bytes, int side, int quality);
QCoro::Task<QImage> uprightAsync(QByteArray bytes);

// A local file's bytes, read on a worker thread; none when it cannot be read.
QCoro::Task<std::optional<QByteArray>> readFileAsync(QString path);

} // namespace ImageTools
