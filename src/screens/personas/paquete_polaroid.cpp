/*
 * Builds a package of polaroid sheets for a list of persons, either as a PDF file or as a print
 * job. The package opens with cover pages that give one small tile per person, followed by one
 * sheet per person with up to four photos. ofrecer asks through a sheet for the title and whether
 * to print, optionally picks a printer, awaits construir and reports the outcome as a message.
 * construir runs every writer step on m_hilo, a pool of one thread, so the shared Escritor is used
 * in submission order, while photo lists and downloads are awaited through _fotosDe, _descargar
 * and _trabajador. m_activo, m_progreso and m_textoProgreso hold what the view shows, and
 * m_cancelado is checked between steps to stop early.
 */
#include "screens/personas/paquete_polaroid.h"

#include "screens/personas/paquete_polaroid_pdf.h"
#include "screens/personas/persona_tarjeta.h"
#include "screens/personas/polaroid_foto.h"
#include "screens/personas/polaroid_impresion.h"
#include "screens/personas/polaroid_reglas.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "utils/record.h"

#include <QDesktopServices>
#include <QDir>
#include <QPrinter>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

using namespace Qt::StringLiterals;

namespace {
const QString kLogo = u":/Velmora/assets/images/velmora_logo.png"_s;
}

PaquetePolaroid::PaquetePolaroid(AuthService *auth, QObject *parent) : QObject(parent), m_auth(auth) {
    // With a single thread that never expires, every queued writer step runs on the same thread,
    // in the order it was submitted.
    m_hilo.setMaxThreadCount(1);
    m_hilo.setExpiryTimeout(-1);
}

PaquetePolaroid::~PaquetePolaroid() {
    // Marks the build as cancelled, then waits for the writer steps already queued, so no pool
    // task is still running when the members are destroyed.
    m_cancelado = true;
    m_hilo.waitForDone();
}

void PaquetePolaroid::_setEstado(bool activo, double progreso, const QString &texto) {
    m_activo = activo;
    m_progreso = progreso;
    m_textoProgreso = texto;
    emit estadoChanged();
}

void PaquetePolaroid::cancelar() {
    // Only an active build is marked. The loops see the flag before their next page or download.
    if (m_activo)
        m_cancelado = true;
}

QCoro::Task<> PaquetePolaroid::ofrecer(QList<QVariantMap> personas) {
    QPointer self(this);
    // A second offer while a build is running, or an empty list, does nothing.
    if (m_activo || personas.isEmpty())
        co_return;
    QVariantMap args;
    args.insert(u"titulo"_s, PaqueteReglas::tituloPorDefecto());
    args.insert(u"texto"_s, PaqueteReglas::confirmacion(int(personas.size())));
    args.insert(u"puedeImprimir"_s, PolaroidImpresion::disponible());
    const QVariant respuesta = co_await Ui::instance().sheet(View::PaquetePolaroid, args);
    // An invalid answer means the sheet closed without a choice. m_activo is checked again because
    // another build may have started while the sheet was open.
    if (!self || !respuesta.isValid() || m_activo)
        co_return;
    // "Crear PDF" closes with the title; "Imprimir" with the title and the wish to print.
    const QVariantMap impresion = respuesta.toMap();
    const bool imprimir = impresion.value(u"imprimir"_s).toBool();
    const QString titulo = imprimir ? impresion.value(u"titulo"_s).toString() : respuesta.toString();
    std::shared_ptr<QPrinter> impresora;
    if (imprimir) {
        const QDate fecha = m_fecha.isValid() ? m_fecha : QDate::currentDate();
        const QString documento = PaqueteReglas::fileName(titulo, fecha);
        // m_elegir, when set, is used instead of PolaroidImpresion::elegir. A null printer means
        // the choice was cancelled.
        const ElegirImpresora elegir = m_elegir ? m_elegir : ElegirImpresora(&PolaroidImpresion::elegir);
        impresora = co_await elegir(documento);
        if (!self || !impresora || m_activo)
            co_return;
    }
    // A cancelled build shows no message at all.
    const Resultado r = co_await construir(personas, titulo, impresora);
    if (!self || r.cancelado)
        co_return;
    if (impresora) {
        if (!r.impreso) {
            Ui::instance().message(u"Error al imprimir: "_s + r.guardado.error, Ui::Danger);
            co_return;
        }
        QStringList lineas{u"Enviado a la impresora"_s};
        lineas += r.avisos;
        // Warnings turn the message into a warning and keep it for 12 seconds instead of 5.
        Ui::instance().message(lineas.join(u"\n"_s), r.avisos.isEmpty() ? Ui::Success : Ui::Warning,
                               r.avisos.isEmpty() ? 5000 : 12000, {}, {}, u"print"_s);
        co_return;
    }
    // An empty path means the file could not be saved, and guardado.error holds the reason.
    if (r.guardado.ruta.isEmpty()) {
        Ui::instance().message(u"Error al guardar: "_s + r.guardado.error, Ui::Danger);
        co_return;
    }
    const QString ruta = r.guardado.ruta;
    QString texto = u"Guardado en "_s + QDir::toNativeSeparators(ruta);
    if (!r.avisos.isEmpty())
        texto += u"\n"_s + r.avisos.join(u"\n"_s);
    Ui::instance().message(
        texto, r.avisos.isEmpty() ? Ui::Success : Ui::Warning, r.avisos.isEmpty() ? 5000 : 12000, u"Abrir"_s,
        [ruta] { QDesktopServices::openUrl(QUrl::fromLocalFile(ruta)); }, u"check_circle"_s);
}

// A result whose first field is true stands for a cancelled build. It is returned when a build is
// already active, when the object is gone after an await, or when m_cancelado is set.
QCoro::Task<PaquetePolaroid::Resultado>
PaquetePolaroid::construir(QList<QVariantMap> personas, QString titulo, std::shared_ptr<QPrinter> impresora) {
    QPointer self(this);
    Resultado resultado;
    if (m_activo)
        co_return Resultado{true, {}, 0, {}};
    m_cancelado = false;
    const int total = int(personas.size());
    const int portadas = PaqueteReglas::paginasPortada(total);
    // Progress counts cover pages and sheets as equal units. For example, with 25 persons and 2
    // cover pages, finishing cover 1 gives 1/27, and starting person 10 (i = 9) gives (2+9)/27.
    const auto avance = [&](int hechas) { return double(hechas) / double(portadas + total); };
    _setEstado(true, 0, PaqueteReglas::progreso(0, total));

    titulo = PaqueteReglas::titulo(titulo);
    const QDate fecha = m_fecha.isValid() ? m_fecha : QDate::currentDate();
    const QString carpeta = m_carpeta.isEmpty() ? PolaroidArchivo::carpeta() : m_carpeta;
    const QImage logo(kLogo);
    const PolaroidPdf::Fuentes fuentes = PolaroidPdf::fuentesIncluidas();
    auto escritor = std::make_shared<PaquetePdf::Escritor>();

    PaqueteReglas::Informe informe;
    // The writer is opened on the pool thread, either on the printer or on a file in the folder
    // named after the title.
    QFuture<bool> apertura = QtConcurrent::run(&m_hilo, [escritor, carpeta, titulo, impresora] {
        return impresora ? escritor->abrir(impresora) : escritor->abrir(carpeta, titulo);
    });
    const bool abierto = co_await apertura;
    if (!self)
        co_return Resultado{true, {}, 0, {}};
    // A failed open clears the shown state and returns a non-cancelled result with no path and the
    // writer's error.
    if (!abierto) {
        _setEstado(false, 0, {});
        co_return Resultado{false, {{}, escritor->error()}, 0, {}};
    }

    // The cover: a contact tile per person, one cover page at a time.
    for (int c = 0; c < portadas && !m_cancelado; ++c) {
        const QList<QVariantMap> grupo =
            personas.mid(c * PaqueteReglas::kPorPortada, PaqueteReglas::kPorPortada);
        QStringList urls;
        for (const QVariantMap &p : grupo)
            urls << PersonaTarjeta::fotoDe(p);
        const std::vector<QImage> fotos = co_await _descargar(urls, true);
        if (!self)
            co_return Resultado{true, {}, 0, {}};
        PaquetePdf::Portada portada{titulo, PaqueteReglas::fechaTexto(fecha), logo, fuentes, {}};
        for (qsizetype i = 0; i < grupo.size(); ++i)
            portada.fichas.append({PolaroidReglas::displayName(grupo.at(i)), fotos.at(size_t(i))});
        QFuture<bool> pintada =
            QtConcurrent::run(&m_hilo, [escritor, portada] { return escritor->portada(portada); });
        // Each cover page is awaited before the next one starts, so every cover is written before
        // any sheet.
        co_await pintada;
        if (!self)
            co_return Resultado{true, {}, 0, {}};
        _setEstado(true, avance(c + 1), PaqueteReglas::progreso(0, total));
    }

    // One sheet per person: the next person's photos come in while the last page is written.
    QFuture<QList<int>> escribiendo;
    QString nombreEscribiendo;
    // The cells that hoja returns are recorded as 1-based numbers under the name of the sheet they
    // came from. For example, cells {0, 2} become photos 1 and 3.
    const auto anotarBajas = [&informe, &nombreEscribiendo](const QList<int> &celdas) {
        PaqueteReglas::Fotos bajas{nombreEscribiendo, {}};
        for (int celda : celdas)
            bajas.numeros << celda + 1;
        if (!bajas.numeros.isEmpty())
            informe.bajas << bajas;
    };
    // At most one sheet is pending at a time. nombreEscribiendo keeps the pending sheet's name, so
    // its result is filed under the right person even though the loop has moved on.
    for (int i = 0; i < total && !m_cancelado; ++i) {
        _setEstado(true, avance(portadas + i), PaqueteReglas::progreso(i + 1, total));
        const QVariantMap &persona = personas.at(i);
        const QString nombre = PolaroidReglas::displayName(persona);
        const std::optional<QStringList> lista = co_await _fotosDe(persona);
        if (!self)
            co_return Resultado{true, {}, 0, {}};
        // Only the first four photos are used. A list that could not be read is reported as
        // failed, and an empty list as a person without photos.
        const QStringList urls = lista.value_or(QStringList()).mid(0, 4);
        if (!lista)
            informe.fallidas << u"%1 (lista de fotos)"_s.arg(nombre);
        else if (urls.isEmpty())
            informe.sinFotos << nombre;
        const std::vector<QImage> fotos = co_await _descargar(urls, false);
        if (!self)
            co_return Resultado{true, {}, 0, {}};
        PolaroidPdf::Hoja hoja{nombre, PolaroidReglas::bloques(persona), logo, {}, fuentes};
        // Photos fill the cells in order. A null image is reported with its 1-based number.
        for (qsizetype k = 0; k < urls.size(); ++k) {
            hoja.fotos[size_t(k)] = fotos.at(size_t(k));
            if (hoja.fotos[size_t(k)].isNull())
                informe.fallidas << u"%1 (foto %2)"_s.arg(nombre).arg(k + 1);
        }
        // The previous sheet is awaited only after this person's photos are in, which is what lets
        // downloading overlap writing.
        if (escribiendo.isValid()) {
            const QList<int> bajas = co_await escribiendo;
            if (!self)
                co_return Resultado{true, {}, 0, {}};
            anotarBajas(bajas);
        }
        nombreEscribiendo = nombre;
        escribiendo = QtConcurrent::run(&m_hilo, [escritor, hoja] { return escritor->hoja(hoja); });
    }
    // The last queued sheet is collected after the loop, including when the build was cancelled.
    if (escribiendo.isValid()) {
        const QList<int> bajas = co_await escribiendo;
        if (!self)
            co_return Resultado{true, {}, 0, {}};
        anotarBajas(bajas);
    }

    // Every queued write has been awaited at this point, so no writer step is pending when the
    // writer is dropped.
    if (m_cancelado) {
        // The unfinished file goes with its writer, on the writer's thread.
        QFuture<void> borrado =
            QtConcurrent::run(&m_hilo, [e = std::move(escritor)]() mutable { e.reset(); });
        co_await borrado;
        if (self)
            _setEstado(false, 0, {});
        co_return Resultado{true, {}, 0, {}};
    }
    // A print build sends the job through imprimir. Otherwise terminar writes the file under a
    // name built from the title and the date.
    if (impresora) {
        QFuture<bool> envio = QtConcurrent::run(&m_hilo, [escritor] { return escritor->imprimir(); });
        resultado.impreso = co_await envio;
        if (!resultado.impreso)
            resultado.guardado.error = u"la impresora no aceptó el trabajo"_s;
    } else {
        const QString fileName = PaqueteReglas::fileName(titulo, fecha);
        QFuture<PolaroidArchivo::Guardado> cierre =
            QtConcurrent::run(&m_hilo, [escritor, fileName] { return escritor->terminar(fileName); });
        resultado.guardado = co_await cierre;
    }
    // If the object is gone, the result is returned without pages or warnings, and the shown state
    // is left untouched.
    if (!self)
        co_return resultado;
    resultado.paginas = escritor->paginas();
    resultado.avisos = PaqueteReglas::avisos(informe);
    _setEstado(false, 1, {});
    co_return resultado;
}

// Answers nullopt when there is no auth service, on a failed request, on a status other than 200,
// or on an answer that is not ok. Otherwise it answers the URLs in server order, possibly none,
// and an entry without "url" gives an empty string.
QCoro::Task<std::optional<QStringList>> PaquetePolaroid::_fotosDe(QVariantMap persona) {
    if (!m_auth)
        co_return std::nullopt;
    const Http::Fields params{{u"persona_id"_s, record::texto(persona, u"id"_s)}, {u"tipo"_s, u"polaroid"_s}};
    const std::optional<HttpResponse> respuesta = co_await m_auth->get(QString::fromLatin1(kListar), params);
    if (!respuesta || respuesta->status != 200)
        co_return std::nullopt;
    const QVariantMap answer = Http::jsonObject(respuesta->body).value_or(QJsonObject()).toVariantMap();
    if (!AuthService::isOk(answer))
        co_return std::nullopt;
    QStringList urls;
    for (const QVariant &foto : answer.value(u"fotos"_s).toList())
        urls << record::texto(foto.toMap(), u"url"_s);
    co_return urls;
}

// Images are stored by the position of their URL, so the result keeps the order of the URLs
// whatever order the downloads finish in. An empty list starts no worker and answers an empty
// vector.
QCoro::Task<std::vector<QImage>> PaquetePolaroid::_descargar(QStringList urls, bool miniatura) {
    auto descarga = std::make_shared<Descarga>();
    descarga->urls = urls;
    descarga->miniatura = miniatura;
    descarga->imagenes.resize(size_t(urls.size()));
    // A fixed number of workers, each taking the next address when its last one is done.
    std::vector<QCoro::Task<>> trabajadores;
    for (int i = 0; i < kSimultaneas && i < urls.size(); ++i)
        trabajadores.push_back(_trabajador(descarga));
    for (QCoro::Task<> &t : trabajadores)
        co_await t;
    co_return descarga->imagenes;
}

QCoro::Task<> PaquetePolaroid::_trabajador(std::shared_ptr<Descarga> descarga) {
    QPointer self(this);
    // The index is taken and advanced before the await, so no two workers fetch the same address.
    // After a cancel the remaining positions stay null images.
    while (self && !m_cancelado && descarga->siguiente < descarga->urls.size()) {
        const qsizetype i = descarga->siguiente++;
        std::function<QImage(const QImage &)> ajuste;
        if (descarga->miniatura)
            ajuste = &PaquetePdf::miniatura;
        descarga->imagenes[size_t(i)] =
            co_await PolaroidFoto::descargar(m_auth, descarga->urls.at(i), ajuste);
    }
}
