/*
 * Renders one PDF page as a white-backed picture of a fixed width, and scores two such pictures by
 * the share of pixels that clearly differ.
 */
#include "pdf_paginas.h"

#include <QPainter>
#include <QPdfDocument>

namespace PdfPaginas {

QImage pagina(const QString &ruta, int pagina, int ancho) {
    QPdfDocument documento;
    if (documento.load(ruta) != QPdfDocument::Error::None || pagina < 0 || pagina >= documento.pageCount())
        return {};
    const QSizeF puntos = documento.pagePointSize(pagina);
    // The height keeps the page's proportions: a 595×842-point page at 200 pixels wide gives 283
    // pixels.
    const QSize tamano(ancho, qRound(ancho * puntos.height() / puntos.width()));
    const QImage dibujada = documento.render(pagina, tamano);
    if (dibujada.isNull())
        return {};
    QImage blanca(tamano, QImage::Format_RGB32);
    blanca.fill(Qt::white);
    // Painting onto white removes transparency, so empty parts of a page compare as white.
    QPainter(&blanca).drawImage(0, 0, dibujada);
    return blanca;
}

double diferencia(const QImage &a, const QImage &b) {
    if (a.isNull() || b.isNull() || a.size() != b.size())
        return 1;
    qsizetype distintos = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            // A pixel counts as different when any channel differs by more than 60 of 255.
            if (qAbs(p.red() - q.red()) > 60 || qAbs(p.green() - q.green()) > 60 ||
                qAbs(p.blue() - q.blue()) > 60)
                ++distintos;
        }
    return double(distintos) / double(a.width() * a.height());
}

} // namespace PdfPaginas
