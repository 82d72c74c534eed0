#pragma once

#include "screens/personas/polaroid_archivo.h"
#include "screens/personas/polaroid_pdf.h"

#include <QImage>
#include <QList>
#include <QString>

#include <memory>

class QPainter;
class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;
class QTemporaryFile;

// The pages of a polaroid package written one by one into a temporary file beside the place it is
// saved, or sent to a printer: cover pages with a contact sheet, then each person's sheet painted by the
// sheet's own routine. Nothing of a page is kept once it is written, so memory does not grow with the pages.
// Not thread-bound, but used from one thread at a time.
namespace PaquetePdf {

// One contact tile: the name and a small principal photo (null: a grey tile).
struct Ficha {
    QString nombre;
    QImage foto;
};

struct Portada {
    QString titulo;
    QString fecha;
    QImage logo;
    PolaroidPdf::Fuentes fuentes;
    QList<Ficha> fichas; // at most PaqueteReglas::kPorPortada
};

// A tile's photo: cut to the tile's proportion and made small enough to print sharp on it.
QImage miniatura(const QImage &foto);
// Paints one cover page in the sheet's page coordinates.
void pintarPortada(QPainter &painter, const Portada &portada);

class Escritor {
public:
    Escritor();
    // An unfinished file is removed.
    ~Escritor();
    Escritor(const Escritor &) = delete;
    Escritor &operator=(const Escritor &) = delete;

    // Starts the file in `carpeta` (made when missing); false with `error()` when it cannot be written.
    bool abrir(const QString &carpeta, const QString &titulo);
    // Or starts a print run on a printer chosen in the print dialog: each page fitted to its paper.
    // One that is not ended with imprimir() is called off.
    bool abrir(std::shared_ptr<QPrinter> impresora);
    bool portada(const Portada &portada);
    // One sheet; the cells (0 to 3) whose photo prints below the sheet's minimum resolution.
    QList<int> hoja(const PolaroidPdf::Hoja &hoja);
    // Ends the file and gives it its name: `fileName` or the first free "_1", "_2", … alternative,
    // never over an existing file.
    PolaroidArchivo::Guardado terminar(const QString &fileName);
    // Ends the print run; false when the printer did not take it.
    bool imprimir();

    int paginas() const { return m_paginas; }
    QString error() const { return m_error; }

private:
    bool _nuevaPagina();

    QString m_carpeta;
    std::unique_ptr<QTemporaryFile> m_archivo;
    std::unique_ptr<QPdfWriter> m_writer;
    std::shared_ptr<QPrinter> m_impresora;
    QPagedPaintDevice *m_destino = nullptr; // the writer or the printer
    std::unique_ptr<QPainter> m_painter;
    int m_paginas = 0;
    QString m_error;
};

} // namespace PaquetePdf
