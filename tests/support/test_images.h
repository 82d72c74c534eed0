#pragma once

#include "fake_server.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// Pictures of one colour, for the photos the scripted server hands out and the sheets draw.
namespace TestImages {

QImage filled(QSize size, QColor color);
// The same picture encoded as a file of `format` ("JPEG", "PNG"…) at `quality` (-1: the format's own).
QByteArray encoded(QSize size, QColor color, const char *format = "JPEG", int quality = -1);
// A JPEG photo of one colour (quality 80) as the scripted server's answer, after `delayMs`.
FakeResponse jpegAnswer(QSize size, QColor color, int delayMs = 0);

} // namespace TestImages
