#pragma once

#include <QString>
#include <QStringList>

// The poppler command-line tools (pdfinfo, pdffonts, pdftotext, pdfimages, pdftoppm), to read back the
// PDF files the program writes.
namespace Poppler {

// The tool's standard output; empty when it did not start, did not end within 30 s or failed.
QString run(const QString &tool, const QStringList &args);
// The text of page `page` (from 1) of the file, in reading order.
QString pageText(const QString &pdf, int page);

} // namespace Poppler
