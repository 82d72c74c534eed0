#pragma once

#include "screens/personas/polaroid_reglas.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>

#include <QCoroTask>

class QPainter;
class QPdfWriter;
class QPrinter;

// The polaroid sheet as one page of 800 × 1520 points: logo band, 2 × 2 photo grid, the name in the
// display face, a rule and three stat blocks. One painting routine serves the PDF file and the
// printer, so what is printed is what was previewed.
namespace PolaroidPdf {

inline constexpr QSizeF kPagina{800, 1520};
// Below this a photo prints visibly soft at the sheet's own size.
inline constexpr double kDpiMinimo = 150;

// The font families to use; an empty family falls back to the default font.
struct Fuentes {
    QString display; // Bebas Neue
    QString texto;   // Roboto (regular, bold and black weights)
};

struct Hoja {
    QString nombre;
    QList<PolaroidReglas::Bloque> bloques;
    QImage logo;                 // null: the text logo
    std::array<QImage, 4> fotos; // null: a grey cell
    Fuentes fuentes;
};

// The bundled fonts, registered once; empty families when they cannot be read.
Fuentes fuentesIncluidas();

// The four cells of the photo grid in page points (they depend on the name's and the blocks' height).
std::array<QRectF, 4> celdas(const Hoja &hoja);
// The photo's resolution in dots per inch when it fills a cell of that size (points) at print size.
double dpiEfectivo(QSize foto, QSizeF celda);

// Paints the page into the painter's coordinates 0..800 × 0..1520, whatever the device's resolution.
void pintar(QPainter &painter, const Hoja &hoja);
// Sets a writer to the sheet's page, one point per device unit, before its painter begins; every
// page of a file made of sheets is then painted with pintar.
void prepararEscritor(QPdfWriter &writer, const QString &titulo);
// The whole PDF file; empty when it could not be written.
QByteArray construir(const Hoja &hoja);
// The same on a worker thread.
QCoro::Task<QByteArray> construirAsync(Hoja hoja);
// Paints the page on a printer, scaled to fit its printable area and centred; false when the printer
// could not be started.
bool imprimir(QPrinter &printer, const Hoja &hoja);
// Maps the sheet's page onto the printer's current page that way; again after every new page.
void encajar(QPainter &painter, const QPrinter &printer);

} // namespace PolaroidPdf
