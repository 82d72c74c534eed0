/*
 * Lays out and paints the polaroid sheet in page units of one point. The same pintar call
 * therefore draws into a 72-dpi PDF writer or, after encajar scales the painter, onto a printer.
 * medir builds fonts for the target device, takes the heights of the name and stat text, and gives
 * the photo grid whatever height is left. celdasDe splits that grid into four cells. pintar then
 * draws the logo, photos, name, rule and blocks from top to bottom.
 */
#include "screens/personas/polaroid_pdf.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

using namespace Qt::StringLiterals;

namespace PolaroidPdf {

namespace {

constexpr double kMargenIzq = 52, kMargenArriba = 48, kMargenDer = 52, kMargenAbajo = 50;
constexpr double kBandaLogo = 110, kHuecoLogo = 36, kHuecoFotos = 28, kHuecoNombre = 24, kRegla = 1.5,
                 kHuecoRegla = 20, kHuecoCeldas = 8, kHuecoBloques = 24, kHuecoTitulo = 6, kInterlinea = 6.75;

double anchoUtil() {
    // 800 − 52 − 52 = 696 points across.
    return kPagina.width() - kMargenIzq - kMargenDer;
}

// A font of `size` page units on the painter's device: the device turns points into its own
// pixels, the painter's transform then maps page units onto them.
QFont fuente(const QPaintDevice *device, const QString &familia, double size, QFont::Weight peso,
             double espaciado) {
    // Example: on a 1200-dpi printer escala is 0.06, so 15 page units become a 0.9-point font,
    // which that device draws 15 pixels high before the painter's scale. On the 72-dpi writer
    // escala is 1.
    const double escala = 72.0 / (device ? device->logicalDpiY() : 72);
    QFont f = familia.isEmpty() ? QFont() : QFont(familia);
    f.setPointSizeF(size * escala);
    f.setWeight(peso);
    f.setLetterSpacing(QFont::AbsoluteSpacing, espaciado * escala);
    // No hinting means glyphs are not snapped to the device's pixel grid, whose size changes with
    // its resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

struct Fuentes4 {
    QFont nombre, titulo, linea, logo;
};

Fuentes4 fuentes(const QPaintDevice *device, const Hoja &hoja) {
    const Fuentes &f = hoja.fuentes;
    // Only the name's size varies (from tamanoNombre); the title, line and logo sizes and spacings
    // are fixed.
    return {fuente(device, f.display, PolaroidReglas::tamanoNombre(hoja.nombre), QFont::Normal, 4),
            fuente(device, f.texto, 12.5, QFont::Black, 1.8), fuente(device, f.texto, 15, QFont::Normal, 0),
            fuente(device, f.texto, 38, QFont::Bold, 8)};
}

// Heights in page units: the font was scaled for the device, so its metrics there are page units.
double alto(const QFont &f, const QPaintDevice *device) {
    return QFontMetricsF(f, device).height();
}

struct Medidas {
    double altoNombre, altoTitulo, altoLinea, yGrid, altoGrid;
};

Medidas medir(const QPaintDevice *device, const Hoja &hoja) {
    const Fuentes4 f = fuentes(device, hoja);
    Medidas m{};
    m.altoNombre = alto(f.nombre, device);
    m.altoTitulo = alto(f.titulo, device);
    m.altoLinea = alto(f.linea, device);
    // Each block is measured as a title plus three lines with two gaps between them.
    const double bloques = m.altoTitulo + kHuecoTitulo + 3 * m.altoLinea + 2 * kInterlinea;
    m.yGrid = kMargenArriba + kBandaLogo + kHuecoLogo;
    const double fondo = kPagina.height() - kMargenAbajo;
    // Example: yGrid is 48 + 110 + 36 = 194 and the bottom is 1520 − 50 = 1470, so the grid gets
    // 1202.5 points less the name's and the blocks' heights. A taller name shrinks the photos.
    m.altoGrid = fondo - m.yGrid - kHuecoFotos - m.altoNombre - kHuecoNombre - kRegla - kHuecoRegla - bloques;
    return m;
}

std::array<QRectF, 4> celdasDe(const Medidas &m) {
    // (696 − 8) / 2 = 344 points per cell.
    const double ancho = (anchoUtil() - kHuecoCeldas) / 2;
    const double altoFila = (m.altoGrid - kHuecoCeldas) / 2;
    std::array<QRectF, 4> r;
    for (int i = 0; i < 4; ++i)
        r[i] = QRectF(kMargenIzq + (i % 2) * (ancho + kHuecoCeldas),
                      m.yGrid + (i / 2) * (altoFila + kHuecoCeldas), ancho, altoFila);
    return r;
}

// The part of the photo that fills the cell: centred, cut to the cell's proportion.
QRectF recorte(QSize foto, QSizeF celda) {
    // The larger scale makes the photo cover the cell on both axes, and the excess is cut evenly.
    // Example: a 1000 × 500 photo in a 344 × 400 cell scales by 0.8, so 430 × 500 pixels are kept,
    // starting 285 pixels from the left.
    const double escala = std::max(celda.width() / foto.width(), celda.height() / foto.height());
    const QSizeF visto(celda.width() / escala, celda.height() / escala);
    return QRectF((foto.width() - visto.width()) / 2, (foto.height() - visto.height()) / 2, visto.width(),
                  visto.height());
}

// One line of text centred in `caja`, shrunk to fit its width when it is wider.
void textoCentrado(QPainter &p, const QFont &f, const QString &texto, const QRectF &caja) {
    p.save();
    p.setFont(f);
    const double ancho = QFontMetricsF(f, p.device()).horizontalAdvance(texto);
    if (ancho > caja.width()) {
        const double k = caja.width() / ancho;
        // Scaling about the box's centre keeps the shrunk text centred.
        p.translate(caja.center());
        p.scale(k, k);
        p.translate(-caja.center());
    }
    // The box is widened to the text's natural width, so the line is laid out whole and the scale
    // above brings it within caja.
    const QRectF amplia(caja.center().x() - std::max(ancho, caja.width()) / 2, caja.top(),
                        std::max(ancho, caja.width()), caja.height());
    p.drawText(amplia, Qt::AlignCenter | Qt::TextSingleLine, texto);
    p.restore();
}

} // namespace

Fuentes fuentesIncluidas() {
    // A function-local static is initialised once, even across threads, so the fonts are
    // registered on first use only.
    static const Fuentes cargadas = [] {
        const auto familia = [](const QString &archivo) {
            const int id = QFontDatabase::addApplicationFont(u":/Velmora/assets/fonts/"_s + archivo);
            const QStringList familias = QFontDatabase::applicationFontFamilies(id);
            return familias.isEmpty() ? QString() : familias.first();
        };
        Fuentes f{familia(u"BebasNeue_400Regular.ttf"_s), familia(u"Roboto-Regular.ttf"_s)};
        // Bold and black are further weights of the same family.
        const QString bold = familia(u"Roboto-Bold.ttf"_s);
        const QString black = familia(u"Roboto-Black.ttf"_s);
        // If either extra weight could not be registered, texto is cleared and all body text uses
        // the default font.
        if (bold.isEmpty() || black.isEmpty())
            f.texto.clear();
        return f;
    }();
    return cargadas;
}

std::array<QRectF, 4> celdas(const Hoja &hoja) {
    // Measured as on the PDF: a device of 72 dots per inch.
    QImage medidor(1, 1, QImage::Format_RGB32);
    // 2835 dots per metre is about 72 per inch, so the metrics match those on the PDF writer.
    medidor.setDotsPerMeterX(2835);
    medidor.setDotsPerMeterY(2835);
    return celdasDe(medir(&medidor, hoja));
}

double dpiEfectivo(QSize foto, QSizeF celda) {
    if (foto.isEmpty() || celda.isEmpty())
        return 0;
    // Points per photo pixel when the photo covers the cell.
    const double escala = std::max(celda.width() / foto.width(), celda.height() / foto.height());
    // Example: a 1000 × 1000 photo in a 344 × 400 cell covers it at 0.4 points per pixel, so 72 /
    // 0.4 = 180 dpi, above kDpiMinimo.
    return 72.0 / escala;
}

void pintar(QPainter &p, const Hoja &hoja) {
    const QPaintDevice *device = p.device();
    const Fuentes4 f = fuentes(device, hoja);
    // Fonts and measures are taken on the painter's own device, so the layout agrees with the
    // metrics used for drawing.
    const Medidas m = medir(device, hoja);
    const double x = kMargenIzq, ancho = anchoUtil();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(QRectF(QPointF(0, 0), kPagina), Qt::white);

    const QRectF banda(x, kMargenArriba, ancho, kBandaLogo);
    if (!hoja.logo.isNull()) {
        // The logo keeps its proportions, fits inside the band and is centred in it.
        const QSizeF logo = QSizeF(hoja.logo.size()).scaled(banda.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(banda.center().x() - logo.width() / 2, banda.center().y() - logo.height() / 2,
                           logo.width(), logo.height()),
                    hoja.logo);
    } else {
        p.setPen(Qt::black);
        textoCentrado(p, f.logo, u"VELMORA"_s, banda);
    }

    const std::array<QRectF, 4> cajas = celdasDe(m);
    for (int i = 0; i < 4; ++i) {
        const QImage &foto = hoja.fotos[i];
        if (foto.isNull()) {
            p.fillRect(cajas[i], QColor(0xF5, 0xF5, 0xF5));
            continue;
        }
        // White under the photo shows through any transparent pixels.
        p.fillRect(cajas[i], Qt::white);
        p.drawImage(cajas[i], foto, recorte(foto.size(), cajas[i].size()));
    }

    // The text starts below the grid at the same gaps medir subtracted, so the name, rule and
    // blocks fill the room kept for them.
    double y = m.yGrid + m.altoGrid + kHuecoFotos;
    p.setPen(Qt::black);
    textoCentrado(p, f.nombre, hoja.nombre, QRectF(x, y, ancho, m.altoNombre));
    y += m.altoNombre + kHuecoNombre;
    p.fillRect(QRectF(x, y, ancho, kRegla), Qt::black);
    y += kRegla + kHuecoRegla;

    // Three columns with two 24-point gaps: (696 − 48) / 3 = 216 points each.
    const double anchoBloque = (ancho - 2 * kHuecoBloques) / 3;
    for (int i = 0; i < hoja.bloques.size() && i < 3; ++i) {
        const double bx = x + i * (anchoBloque + kHuecoBloques);
        p.setPen(Qt::black);
        p.setFont(f.titulo);
        p.drawText(QRectF(bx, y, anchoBloque, m.altoTitulo),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, hoja.bloques[i].titulo);
        p.setPen(QColor(0x11, 0x11, 0x11));
        p.setFont(f.linea);
        double ly = y + m.altoTitulo + kHuecoTitulo;
        for (const QString &linea : hoja.bloques[i].lineas) {
            p.drawText(QRectF(bx, ly, anchoBloque, m.altoLinea),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, linea);
            // Each line moves down by the same step medir assumed for three lines.
            ly += m.altoLinea + kInterlinea;
        }
    }
}

void prepararEscritor(QPdfWriter &writer, const QString &titulo) {
    writer.setResolution(72); // one device unit is one point
    writer.setPageLayout(
        QPageLayout(QPageSize(kPagina, QPageSize::Point, u"Polaroid"_s), QPageLayout::Portrait, QMarginsF()));
    writer.setCreator(u"Velmora"_s);
    writer.setTitle(titulo);
}

QByteArray construir(const Hoja &hoja) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        prepararEscritor(writer, hoja.nombre);
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        pintar(painter, hoja);
        if (!painter.end())
            return {};
    }
    return pdf;
}

QCoro::Task<QByteArray> construirAsync(Hoja hoja) {
    // The Hoja is copied into the lambda, so the worker owns its data while the caller goes on.
    QFuture<QByteArray> work = QtConcurrent::run([hoja] { return construir(hoja); });
    co_return co_await work;
}

bool imprimir(QPrinter &printer, const Hoja &hoja) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The mapping is set before painting, so pintar draws in page units on the printer too.
    encajar(painter, printer);
    pintar(painter, hoja);
    return painter.end();
}

void encajar(QPainter &painter, const QPrinter &printer) {
    // The sheet keeps its proportions on any paper: as large as fits, centred.
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const double k = std::min(area.width() / kPagina.width(), area.height() / kPagina.height());
    // Resetting first keeps repeated calls, one per new page, from compounding scales.
    painter.resetTransform();
    // Example: a printable area of 4800 × 9000 pixels gives k = min(6, 5.92) ≈ 5.92. The page then
    // spans about 4737 pixels across, leaving some 32 on each side.
    painter.translate((area.width() - kPagina.width() * k) / 2, (area.height() - kPagina.height() * k) / 2);
    painter.scale(k, k);
}

} // namespace PolaroidPdf
