/*
 * Backs the QML preview of one person's polaroid sheet. Once its inputs are set, it loads the
 * logo, fonts and up to four photos, then builds the sheet's PDF and a PNG of its page in a
 * temporary folder and publishes them through vista and pagina. One Hoja, from hoja(), feeds the
 * preview, the saved file and the printout. Each coroutine holds a QPointer to the screen and
 * stops if the screen is destroyed while waiting. loading gates saving and printing, and saving
 * prevents a second save at once.
 */
#include "screens/personas/polaroid_preview_screen.h"

#include "screens/personas/polaroid_archivo.h"
#include "screens/personas/polaroid_foto.h"
#include "screens/personas/polaroid_impresion.h"
#include "screens/personas/polaroid_reglas.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "utils/record.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPdfDocument>
#include <QPrinter>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <vector>

using namespace Qt::StringLiterals;

namespace {
// If this resource cannot be loaded, m_logo is null and the sheet draws the text logo.
const QString kLogo = u":/Velmora/assets/images/velmora_logo.png"_s;

// Pixels across the preview's page image: twice the widest page shown, sharp on high-density screens.
constexpr int kAnchoPagina = 1000;

// Writes the preview's PDF and draws its page from that file into an image beside it, off the UI
// thread; the image's path, or "" when either could not be made.
QString escribirVista(const QString &ruta, const QByteArray &pdf) {
    QFile f(ruta);
    // Truncate lets a rebuilt preview overwrite the earlier file at the same path.
    if (pdf.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(pdf) != pdf.size())
        return {};
    f.close();
    QPdfDocument documento;
    // The page is drawn from the file just written, so the image shows what the PDF itself
    // renders.
    if (documento.load(ruta) != QPdfDocument::Error::None || documento.pageCount() < 1)
        return {};
    const QSizeF puntos = documento.pagePointSize(0);
    // Example: for the 800 × 1520-point sheet, 1000 × 1520 / 800 = 1900 pixels high.
    const QSize tamano(kAnchoPagina, qRound(kAnchoPagina * puntos.height() / puntos.width()));
    QImage imagen = documento.render(0, tamano);
    if (imagen.isNull())
        return {};
    const QString png = ruta + u".png"_s;
    QImageWriter writer(png, "png");
    writer.setCompression(1); // shown once, from a temporary folder: speed over size
    return writer.write(imagen) ? png : QString();
}
} // namespace

PolaroidPreviewScreen::PolaroidPreviewScreen(QObject *parent)
    : QObject(parent), m_auth(&AuthService::instance()) {}

PolaroidPreviewScreen::PolaroidPreviewScreen(AuthService *auth, const QVariantMap &persona,
                                             const QVariantList &fotos, QObject *parent)
    : QObject(parent), m_auth(auth), m_persona(persona), m_fotos(fotos) {
    // No QML parser calls componentComplete for this instance, so it starts loading itself.
    componentComplete();
}

PolaroidPreviewScreen::~PolaroidPreviewScreen() = default;

void PolaroidPreviewScreen::componentComplete() {
    // m_started makes loading run once, whether it was started by QML or by the constructor.
    if (m_started)
        return;
    m_started = true;
    _loadAssets();
}

void PolaroidPreviewScreen::setPersona(const QVariantMap &persona) {
    // Once loading has started, the data is fixed and later changes are ignored.
    if (m_started || persona == m_persona)
        return;
    m_persona = persona;
    emit datosChanged();
}

void PolaroidPreviewScreen::setFotos(const QVariantList &fotos) {
    if (m_started || fotos == m_fotos)
        return;
    m_fotos = fotos;
    emit datosChanged();
}

QString PolaroidPreviewScreen::titulo() const {
    return u"Polaroid · "_s + PolaroidReglas::displayName(m_persona);
}

QString PolaroidPreviewScreen::fileName() const {
    return PolaroidReglas::fileName(PolaroidReglas::displayName(m_persona));
}

QString PolaroidPreviewScreen::textoBaja() {
    return u"Baja resolución para imprimir"_s;
}

bool PolaroidPreviewScreen::puedeImprimir() const {
    return PolaroidImpresion::disponible();
}

PolaroidPdf::Hoja PolaroidPreviewScreen::hoja() const {
    return {PolaroidReglas::displayName(m_persona), PolaroidReglas::bloques(m_persona), m_logo, m_imagenes,
            m_fuentes};
}

QVariantList PolaroidPreviewScreen::celdas() const {
    // Cells are reported only once the page image exists, so the markers appear together with it.
    if (m_pagina.isEmpty())
        return {};
    const std::array<QRectF, 4> cajas = PolaroidPdf::celdas(hoja());
    const QSizeF pagina = PolaroidPdf::kPagina;
    QVariantList r;
    for (int i = 0; i < 4; ++i) {
        const QRectF &c = cajas[i];
        // A cell without a photo is never marked low.
        const bool baja = !m_imagenes[i].isNull() &&
                          PolaroidPdf::dpiEfectivo(m_imagenes[i].size(), c.size()) < PolaroidPdf::kDpiMinimo;
        // Fractions of the page: a cell at x 52 lies 52 / 800 = 0.065 across.
        r.append(QVariantMap{{u"x"_s, c.x() / pagina.width()},
                             {u"y"_s, c.y() / pagina.height()},
                             {u"ancho"_s, c.width() / pagina.width()},
                             {u"alto"_s, c.height() / pagina.height()},
                             {u"baja"_s, baja}});
    }
    return r;
}

QCoro::Task<> PolaroidPreviewScreen::_loadAssets() {
    QPointer self(this);
    m_logo = QImage(kLogo);
    m_fuentes = PolaroidPdf::fuentesIncluidas();
    // The four downloads run together: each task starts as soon as it is made.
    std::vector<QCoro::Task<QImage>> descargas;
    // Only the first four entries are fetched; with fewer, the remaining images stay null and are
    // painted grey.
    for (int i = 0; i < 4 && i < m_fotos.size(); ++i)
        descargas.push_back(PolaroidFoto::descargar(m_auth, record::texto(m_fotos.at(i).toMap(), u"url"_s)));
    std::array<QImage, 4> imagenes;
    for (size_t i = 0; i < descargas.size(); ++i) {
        // All downloads are already running, so awaiting them in order costs about the slowest
        // one.
        imagenes[i] = co_await descargas[i];
        if (!self)
            co_return;
    }
    m_imagenes = imagenes;
    // Loading ends before the preview is built, so saving and printing are allowed while vista is
    // still empty.
    m_loading = false;
    emit estadoChanged();
    co_await _construirVista();
}

QCoro::Task<> PolaroidPreviewScreen::_construirVista() {
    QPointer self(this);
    const QByteArray pdf = co_await PolaroidPdf::construirAsync(hoja());
    if (!self)
        co_return;
    // The folder is made once and lives with the screen, so the preview files stay readable until
    // the screen goes.
    if (!m_temporal)
        m_temporal = std::make_unique<QTemporaryDir>();
    if (!m_temporal->isValid())
        co_return;
    const QString ruta = m_temporal->filePath(fileName());
    QFuture<QString> escrita = QtConcurrent::run(&escribirVista, ruta, pdf);
    const QString pagina = co_await escrita;
    if (!self || pagina.isEmpty())
        co_return;
    m_vista = QUrl::fromLocalFile(ruta);
    m_pagina = QUrl::fromLocalFile(pagina);
    emit vistaChanged();
}

void PolaroidPreviewScreen::descargar() {
    // Ignored while a save runs or assets load, so one click yields one file.
    if (!m_saving && !m_loading)
        _downloadPdf();
}

void PolaroidPreviewScreen::_setSaving(bool saving) {
    if (m_saving == saving)
        return;
    m_saving = saving;
    emit estadoChanged();
}

QCoro::Task<> PolaroidPreviewScreen::_downloadPdf() {
    QPointer self(this);
    _setSaving(true);
    const QByteArray pdf = co_await PolaroidPdf::construirAsync(hoja());
    if (!self)
        co_return;
    // This is the result when the PDF comes back empty; otherwise the save's own result replaces
    // it.
    PolaroidArchivo::Guardado guardado{{}, u"no se pudo crear el PDF"_s};
    if (!pdf.isEmpty()) {
        const QString carpeta = m_carpeta.isEmpty() ? PolaroidArchivo::carpeta() : m_carpeta;
        guardado = co_await PolaroidArchivo::guardarAsync(carpeta, fileName(), pdf);
        if (!self)
            co_return;
    }
    if (guardado.ruta.isEmpty()) {
        Ui::instance().message(u"Error al guardar: "_s + guardado.error, Ui::Danger);
    } else {
        const QString ruta = guardado.ruta;
        Ui::instance().message(
            u"Guardado en "_s + QDir::toNativeSeparators(ruta), Ui::Success, 5000, u"Abrir"_s,
            [ruta] { QDesktopServices::openUrl(QUrl::fromLocalFile(ruta)); }, u"check_circle"_s);
    }
    _setSaving(false);
}

void PolaroidPreviewScreen::imprimir() {
    // Unlike saving, printing is not blocked by a save in progress.
    if (!m_loading && puedeImprimir())
        _imprimir();
}

QCoro::Task<> PolaroidPreviewScreen::_imprimir() {
    QPointer self(this);
    const std::shared_ptr<QPrinter> printer = co_await PolaroidImpresion::elegir(fileName());
    if (!self || !printer)
        co_return;
    // The sheet is copied on the UI thread, so the worker needs nothing from the screen, which may
    // be gone by the time it prints.
    const PolaroidPdf::Hoja datos = hoja();
    // Spooling a large page takes a moment: off the UI thread, the printer kept alive meanwhile.
    QThreadPool::globalInstance()->start([printer, datos] { PolaroidPdf::imprimir(*printer, datos); });
}
