/*
 * Drives one person's two photo strips against the server: cargar requests both lists, subir picks
 * a picture, shrinks it off the main thread and uploads it, and the options sheet leads to making
 * a photo principal or deleting it. Each kind ("book", or anything else for polaroid) has its own
 * list, loading flag and uploading flag, picked by _lista, _loadingDe and _uploadingDe, so one set
 * of coroutines serves both strips. Every coroutine holds a QPointer to itself and stops after an
 * await once the object is gone. Local lists change only when the server accepts, and limits, view
 * data and upload answers come from PersonaFotosReglas.
 */
#include "screens/personas/persona_fotos.h"

#include "screens/personas/persona_fotos_reglas.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "services/view_registry.h"
#include "utils/image_tools.h"
#include "utils/record.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
const QString kBook = u"book"_s;
const QString kPolaroid = u"polaroid"_s;
// The values the FotoOpciones sheet can return; any other value leaves the photo as it is.
const QString kElegirPrincipal = u"principal"_s;
const QString kElegirEliminar = u"eliminar"_s;
} // namespace

PersonaFotos::PersonaFotos(AuthService *auth, QObject *parent) : QObject(parent), m_auth(auth) {}

QVariantList PersonaFotos::polaroid() const {
    return PersonaFotosReglas::paraVista(m_fotos, kPolaroid);
}
QVariantList PersonaFotos::book() const {
    return PersonaFotosReglas::paraVista(m_fotosBook, kBook);
}
bool PersonaFotos::polaroidLleno() const {
    return PersonaFotosReglas::lleno(m_fotos, kPolaroid);
}
bool PersonaFotos::bookLleno() const {
    return PersonaFotosReglas::lleno(m_fotosBook, kBook);
}
QString PersonaFotos::pistaPolaroid() const {
    return PersonaFotosReglas::pista(kPolaroid);
}
QString PersonaFotos::pistaBook() const {
    return PersonaFotosReglas::pista(kBook);
}

QVariantList &PersonaFotos::_lista(const QString &tipo) {
    return PersonaFotosReglas::esBook(tipo) ? m_fotosBook : m_fotos;
}
bool &PersonaFotos::_loadingDe(const QString &tipo) {
    return PersonaFotosReglas::esBook(tipo) ? m_loadingFotosBook : m_loadingFotos;
}
bool &PersonaFotos::_uploadingDe(const QString &tipo) {
    return PersonaFotosReglas::esBook(tipo) ? m_uploadingBook : m_uploading;
}

// Emits estadoChanged only on a real change, so setting a flag to the value it already has does
// not notify the view.
void PersonaFotos::_setFlag(bool &flag, bool value) {
    if (flag == value)
        return;
    flag = value;
    emit estadoChanged();
}

// The two tasks are not awaited and run side by side; with no person id both return before
// requesting anything.
void PersonaFotos::cargar() {
    _loadFotos(kPolaroid);
    _loadFotos(kBook);
}

// An upload of the same kind already running makes this do nothing; _subirFoto checks again after
// the picker, since the flag is set only once a file is chosen.
void PersonaFotos::subir(const QString &tipo) {
    if (!_uploadingDe(tipo))
        _subirFoto(tipo);
}

void PersonaFotos::opciones(const QVariant &fotoId, bool esPrincipal, const QString &tipo) {
    _showFotoOpciones(record::texto(fotoId), esPrincipal, tipo);
}

void PersonaFotos::ver(const QString &tipo, int indice) {
    const QVariantList &fotos = _lista(tipo);
    if (indice < 0 || indice >= fotos.size())
        return;
    // Every photo adds its url, even an empty one, so `indice` points at the same photo in `urls`
    // as in the strip.
    QStringList urls;
    for (const QVariant &f : fotos)
        urls << record::texto(f.toMap(), u"url"_s);
    if (urls.at(indice).isEmpty())
        return;
    Ui::instance().push(View::FotoVisor,
                        {{u"url"_s, urls.at(indice)}, {u"urls"_s, urls}, {u"indice"_s, indice}});
}

// The kind is taken by value so it stays alive in the coroutine frame across the await.
QCoro::Task<> PersonaFotos::_loadFotos(QString tipo) {
    QPointer self(this);
    if (m_personaId.isEmpty() || !m_auth)
        co_return;
    _setFlag(_loadingDe(tipo), true);
    const Http::Fields params{{u"persona_id"_s, m_personaId},
                              {u"tipo"_s, PersonaFotosReglas::esBook(tipo) ? kBook : kPolaroid}};
    const std::optional<HttpResponse> respuesta = co_await m_auth->get(QString::fromLatin1(kListar), params);
    if (!self)
        co_return;
    // A failed request or an answer that is not ok keeps the current list; the loading flag is
    // cleared either way.
    if (respuesta && respuesta->status == 200) {
        const QVariantMap answer = Http::jsonObject(respuesta->body).value_or(QJsonObject()).toVariantMap();
        if (AuthService::isOk(answer)) {
            _lista(tipo) = answer.value(u"fotos"_s).toList();
            emit fotosChanged();
        }
    }
    _setFlag(_loadingDe(tipo), false);
}

QCoro::Task<> PersonaFotos::_subirFoto(QString tipo) {
    QPointer self(this);
    if (m_personaId.isEmpty() || !m_auth)
        co_return;
    // The limit is checked before the picker opens, so a full strip shows the limit text and never
    // asks for a file.
    if (PersonaFotosReglas::lleno(_lista(tipo), tipo)) {
        Ui::instance().message(PersonaFotosReglas::textoLimite(tipo), Ui::Warning);
        co_return;
    }
    const QString path = co_await Ui::instance().pickImage();
    // Two pickers may be open at once; the one that returns second finds the flag set and drops
    // its file.
    if (!self || path.isEmpty() || _uploadingDe(tipo))
        co_return;
    _setFlag(_uploadingDe(tipo), true);
    const std::optional<QByteArray> leidos = co_await ImageTools::readFileAsync(path);
    if (!self)
        co_return;
    PersonaFotosReglas::ResultadoSubida resultado;
    // A file that cannot be read goes through leerSubida like a transport failure, so it ends in
    // the same error message.
    if (!leidos) {
        resultado = PersonaFotosReglas::leerSubida(0, {}, u"no se pudo leer el archivo"_s);
    } else {
        // Decoding, turning and encoding a camera picture takes a while: never on this thread.
        const QByteArray jpeg = co_await ImageTools::shrinkToWidthAsync(
            *leidos, PersonaFotosReglas::kAnchoMaximo, PersonaFotosReglas::kCalidadJpeg);
        // m_auth is checked again because the service may be gone after the shrink.
        if (!self || !m_auth)
            co_return;
        const Http::Fields campos{{u"persona_id"_s, m_personaId}, {u"tipo"_s, tipo}};
        const QString path = QString::fromLatin1(kSubir);
        const QString campo = u"foto"_s;
        const QString archivo = u"foto.jpg"_s;
        const Http::Exchange exchange = co_await m_auth->upload(path, campos, campo, archivo, jpeg);
        if (!self)
            co_return;
        resultado = exchange.response ? PersonaFotosReglas::leerSubida(exchange.response->status,
                                                                       exchange.response->body, {})
                                      : PersonaFotosReglas::leerSubida(0, {}, exchange.error);
    }
    // An accepted photo goes to the end of its strip; a refusal or failure shows a danger message.
    if (resultado.ok) {
        _lista(tipo).append(resultado.foto);
        emit fotosChanged();
    } else {
        Ui::instance().message(resultado.mensaje, Ui::Danger);
    }
    _setFlag(_uploadingDe(tipo), false);
}

QCoro::Task<> PersonaFotos::_eliminarFoto(QString fotoId, QString tipo) {
    QPointer self(this);
    if (!m_auth)
        co_return;
    const Http::Fields campos{{u"foto_id"_s, fotoId}, {u"persona_id"_s, m_personaId}};
    const QVariantMap answer = co_await m_auth->post(QString::fromLatin1(kEliminar), campos);
    // A refused delete changes nothing and shows nothing.
    if (!self || !AuthService::isOk(answer))
        co_return;
    // sinFoto also makes the first remaining photo principal when the removed one was the only
    // principal.
    _lista(tipo) = PersonaFotosReglas::sinFoto(_lista(tipo), fotoId);
    emit fotosChanged();
}

QCoro::Task<> PersonaFotos::_setFotoPrincipal(QString fotoId, QString tipo) {
    QPointer self(this);
    if (!m_auth)
        co_return;
    const Http::Fields campos{{u"foto_id"_s, fotoId}, {u"persona_id"_s, m_personaId}};
    const QVariantMap answer = co_await m_auth->post(QString::fromLatin1(kPrincipal), campos);
    if (!self || !AuthService::isOk(answer))
        co_return;
    _lista(tipo) = PersonaFotosReglas::conPrincipal(_lista(tipo), fotoId);
    emit fotosChanged();
}

QCoro::Task<> PersonaFotos::_showFotoOpciones(QString fotoId, bool esPrincipal, QString tipo) {
    QPointer self(this);
    // Named first: GCC 12 cannot keep a braced temporary across the suspension.
    const View view = View::FotoOpciones;
    const QVariantMap args{{u"esPrincipal"_s, esPrincipal}};
    const QVariant eleccion = co_await Ui::instance().sheet(view, args);
    if (!self)
        co_return;
    // Choosing "principal" for a photo that already is principal sends nothing.
    if (eleccion.toString() == kElegirPrincipal && !esPrincipal)
        co_await _setFotoPrincipal(fotoId, tipo);
    else if (eleccion.toString() == kElegirEliminar)
        co_await _eliminarFoto(fotoId, tipo);
}
