#include "screens/personas/paquete_polaroid_pdf.h"

#include "screens/personas/paquete_polaroid_reglas.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace PaquetePdf {

namespace {

constexpr double kMargen = 52, kArriba = 48, kBandaLogo = 110, kHueco = 12, kAltoNombre = 22;
constexpr QSizeF kTile{(PolaroidPdf::kPagina.width() - 2 * kMargen - 3 * kHueco) / 4, 0};
constexpr double kAltoFoto = 220;
// Tiles are drawn from images of twice their size in points: sharp in print, small in the file.
constexpr QSize kMiniatura{330, 440};

QFont fuente(const QPaintDevice *device, const QString &familia, double puntos, QFont::Weight peso,
             double espaciado = 0) {
    // Sizes are page units: the file is written at 72 dots per inch, where a point is one; on a
    // printer of another resolution the font is scaled back to them before the page is fitted.
    const double escala = 72.0 / (device ? device->logicalDpiY() : 72);
    QFont f = familia.isEmpty() ? QFont() : QFont(familia);
    f.setPointSizeF(puntos * escala);
    f.setWeight(peso);
    f.setLetterSpacing(QFont::AbsoluteSpacing, espaciado * escala);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace

QImage miniatura(const QImage &foto) {
    if (foto.isNull())
        return {};
    const QImage cubierta = foto.scaled(kMiniatura, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return cubierta
        .copy((cubierta.width() - kMiniatura.width()) / 2, (cubierta.height() - kMiniatura.height()) / 2,
              kMiniatura.width(), kMiniatura.height())
        .convertToFormat(QImage::Format_RGB32);
}

void pintarPortada(QPainter &p, const Portada &portada) {
    const double ancho = PolaroidPdf::kPagina.width() - 2 * kMargen;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(QRectF(QPointF(0, 0), PolaroidPdf::kPagina), Qt::white);
    p.setPen(Qt::black);

    const QRectF banda(kMargen, kArriba, ancho, kBandaLogo);
    if (!portada.logo.isNull()) {
        const QSizeF logo = QSizeF(portada.logo.size()).scaled(banda.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(banda.center() - QPointF(logo.width() / 2, logo.height() / 2), logo),
                    portada.logo);
    } else {
        p.setFont(fuente(p.device(), portada.fuentes.texto, 38, QFont::Bold, 8));
        p.drawText(banda, Qt::AlignCenter, u"VELMORA"_s);
    }

    double y = kArriba + kBandaLogo + 36;
    const QFont titulo = fuente(p.device(), portada.fuentes.display, 64, QFont::Normal, 3);
    const QFontMetricsF medidasTitulo(titulo, p.device());
    const double altoTitulo = medidasTitulo.height();
    p.setFont(titulo);
    p.drawText(QRectF(kMargen, y, ancho, altoTitulo), Qt::AlignCenter | Qt::TextSingleLine,
               medidasTitulo.elidedText(portada.titulo, Qt::ElideRight, ancho));
    y += altoTitulo + 4;
    const QFont fecha = fuente(p.device(), portada.fuentes.texto, 16, QFont::Normal, 0.5);
    p.setFont(fecha);
    p.setPen(QColor(0x55, 0x55, 0x55));
    const double altoFecha = QFontMetricsF(fecha, p.device()).height();
    p.drawText(QRectF(kMargen, y, ancho, altoFecha), Qt::AlignCenter | Qt::TextSingleLine, portada.fecha);
    y += altoFecha + 20;
    p.fillRect(QRectF(kMargen, y, ancho, 1.5), Qt::black);
    y += 1.5 + 28;

    const QFont nombre = fuente(p.device(), portada.fuentes.texto, 11, QFont::Bold, 0.8);
    const QFontMetricsF medidas(nombre, p.device());
    for (qsizetype i = 0; i < portada.fichas.size(); ++i) {
        const Ficha &ficha = portada.fichas.at(i);
        const double x = kMargen + (i % PaqueteReglas::kColumnas) * (kTile.width() + kHueco);
        const double ty = y + (i / PaqueteReglas::kColumnas) * (kAltoFoto + kAltoNombre + 2 * kHueco);
        const QRectF foto(x, ty, kTile.width(), kAltoFoto);
        if (ficha.foto.isNull())
            p.fillRect(foto, QColor(0xF5, 0xF5, 0xF5));
        else
            p.drawImage(foto, ficha.foto);
        p.setPen(Qt::black);
        p.setFont(nombre);
        p.drawText(QRectF(x, ty + kAltoFoto + 6, kTile.width(), kAltoNombre), Qt::AlignHCenter | Qt::AlignTop,
                   medidas.elidedText(ficha.nombre, Qt::ElideRight, kTile.width()));
    }
}

Escritor::Escritor() = default;

Escritor::~Escritor() {
    // A print run that did not end is called off rather than sent half-made.
    if (m_impresora && m_painter && m_painter->isActive())
        m_impresora->abort();
    // The painter ends before the file it writes to goes away (with the file: never renamed).
    m_painter.reset();
    m_writer.reset();
}

bool Escritor::abrir(const QString &carpeta, const QString &titulo) {
    if (carpeta.isEmpty() || !QDir(carpeta).mkpath(u"."_s)) {
        m_error = u"no se pudo crear la carpeta %1"_s.arg(QDir::toNativeSeparators(carpeta));
        return false;
    }
    m_carpeta = carpeta;
    // Hidden while it is written; removed with the writer unless it got its name.
    m_archivo = std::make_unique<QTemporaryFile>(QDir(carpeta).filePath(u".velmora-paquete-XXXXXX.pdf"_s));
    // Asking for its name gives the file one at once (it could otherwise start unnamed), so that a
    // refused rename to a taken name can be followed by another.
    if (!m_archivo->open() || m_archivo->fileName().isEmpty()) {
        m_error = m_archivo->errorString();
        return false;
    }
    m_writer = std::make_unique<QPdfWriter>(m_archivo.get());
    m_destino = m_writer.get();
    PolaroidPdf::prepararEscritor(*m_writer, titulo);
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_writer.get())) {
        m_error = u"no se pudo crear el PDF"_s;
        return false;
    }
    return true;
}

bool Escritor::abrir(std::shared_ptr<QPrinter> impresora) {
    m_impresora = std::move(impresora);
    m_painter = std::make_unique<QPainter>();
    if (!m_impresora || !m_painter->begin(m_impresora.get())) {
        m_error = u"no se pudo iniciar la impresora"_s;
        return false;
    }
    m_destino = m_impresora.get();
    return true;
}

bool Escritor::_nuevaPagina() {
    if (!m_painter || !m_painter->isActive())
        return false;
    // The device starts on its first page.
    if (m_paginas > 0 && !m_destino->newPage())
        return false;
    ++m_paginas;
    if (m_impresora)
        PolaroidPdf::encajar(*m_painter, *m_impresora);
    return true;
}

bool Escritor::portada(const Portada &portada) {
    if (!_nuevaPagina())
        return false;
    pintarPortada(*m_painter, portada);
    return true;
}

QList<int> Escritor::hoja(const PolaroidPdf::Hoja &hoja) {
    QList<int> bajas;
    if (!_nuevaPagina())
        return bajas;
    PolaroidPdf::pintar(*m_painter, hoja);
    const std::array<QRectF, 4> celdas = PolaroidPdf::celdas(hoja);
    for (int i = 0; i < 4; ++i)
        if (!hoja.fotos[i].isNull() &&
            PolaroidPdf::dpiEfectivo(hoja.fotos[i].size(), celdas[i].size()) < PolaroidPdf::kDpiMinimo)
            bajas << i;
    return bajas;
}

bool Escritor::imprimir() {
    const bool enviado = m_impresora && m_painter && m_painter->end();
    m_painter.reset();
    return enviado;
}

PolaroidArchivo::Guardado Escritor::terminar(const QString &fileName) {
    if (!m_archivo || !m_painter || !m_painter->end() || !m_archivo->flush()) {
        m_painter.reset();
        return {{}, m_error.isEmpty() ? u"no se pudo crear el PDF"_s : m_error};
    }
    m_painter.reset();
    m_writer.reset();
    return PolaroidArchivo::nombrar(*m_archivo, m_carpeta, fileName);
}

} // namespace PaquetePdf
