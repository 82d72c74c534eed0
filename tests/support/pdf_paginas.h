#pragma once

#include <QImage>
#include <QString>

// Pages of PDF files drawn as pictures, to compare what two ways of making the same pages give.
namespace PdfPaginas {

// Page `pagina` (from 0) drawn `ancho` pixels wide on white; null when the file or page cannot be read.
QImage pagina(const QString &ruta, int pagina, int ancho = 200);
// Share (0 to 1) of the pixels whose colour differs clearly between two pictures; 1 when their sizes
// differ or one is null.
double diferencia(const QImage &a, const QImage &b);

} // namespace PdfPaginas
