/*
 * Builds one-colour RGB32 images and encodes them in memory through a QBuffer. A JPEG encoding can
 * also be wrapped as a scripted image answer with an optional delay.
 */
#include "test_images.h"

#include <QBuffer>

namespace TestImages {

QImage filled(QSize size, QColor color) {
    // RGB32 has no alpha channel, so the picture is opaque whatever the colour's alpha.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QByteArray encoded(QSize size, QColor color, const char *format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    filled(size, color).save(&buffer, format, quality);
    return bytes;
}

FakeResponse jpegAnswer(QSize size, QColor color, int delayMs) {
    FakeResponse answer;
    answer.body = encoded(size, color, "JPEG", 80);
    answer.header("Content-Type", "image/jpeg");
    answer.delayMs = delayMs;
    return answer;
}

} // namespace TestImages
