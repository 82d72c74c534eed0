/*
 * Backs the person create/edit form: it keeps the holders in a PersonaFormDatos, exposes them to
 * the view and sends the save. Starting fills the holders from the list row, takes the save body
 * as the baseline, then loads the groups and, when editing, the full record. Every user change
 * marks the body part it touches, so a full record arriving later only overwrites untouched parts
 * and then resets the baseline. hayCambios compares the current body with that baseline. A save is
 * refused while the full record is loading or after its load failed.
 */
#include "screens/personas/persona_form_screen.h"

#include "screens/personas/persona_ficha.h"
#include "screens/personas/persona_form_listas.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/http_client.h"
#include "services/ui.h"
#include "utils/persona_opciones.h"
#include "utils/record.h"
#include "widgets/guardia_salida.h"

#include <QJsonObject>
#include <QLocale>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {
// The text of step 10 of a refused save: the server's words, else what came back, else "no answer".
QString textoError(const QVariantMap &answer, const std::optional<HttpResponse> &respuesta,
                   const QString &cuerpo) {
    // Prefers the server's "error", then "message", and otherwise the raw body cut to 200
    // characters. For example, a 500 answer with a 1 KB page gives "Error 500: " plus its first
    // 200 characters, and status is 0 when nothing came back.
    QString error = record::texto(answer, u"error"_s);
    if (error.isEmpty())
        error = record::texto(answer, u"message"_s);
    if (error.isEmpty() && !cuerpo.isEmpty()) {
        const int status = respuesta ? respuesta->status : 0;
        error = u"Error "_s + QString::number(status) + u": "_s +
                (cuerpo.size() > 200 ? cuerpo.left(200) : cuerpo);
    }
    if (error.isEmpty())
        error = u"Error al guardar (sin respuesta del servidor)"_s;
    return error;
}
} // namespace

// Starting waits for componentComplete, so setPersona can deliver the row first.
PersonaFormScreen::PersonaFormScreen(QObject *parent)
    : Formulario(parent), m_auth(&AuthService::instance()), m_salida(new GuardiaSalida(this)) {}

// Starts at once, so the person must be given here.
PersonaFormScreen::PersonaFormScreen(AuthService *auth, const QVariantMap &persona, QObject *parent)
    : Formulario(parent), m_auth(auth), m_salida(new GuardiaSalida(this)), m_persona(persona) {
    _iniciar();
}

void PersonaFormScreen::componentComplete() {
    _iniciar();
}

void PersonaFormScreen::setPersona(const QVariantMap &persona) {
    // Once started, the holders are already filled from the earlier row, so a later person is
    // ignored.
    if (m_started || persona == m_persona)
        return;
    m_persona = persona;
    emit modoChanged();
}

// Runs once. The baseline is taken after poblar and camposInteligentes, so the values they derive
// do not count as changes.
void PersonaFormScreen::_iniciar() {
    if (m_started)
        return;
    m_started = true;
    if (!m_persona.isEmpty())
        m_datos.poblar(m_persona);
    m_datos.camposInteligentes();
    _base();
    emit modoChanged();
    emit camposChanged();
    // Each load runs until its first await and finishes later, emitting its own signals.
    _loadGrupos();
    if (!m_persona.isEmpty())
        _loadFull();
}

bool PersonaFormScreen::editando() const {
    // A row without an id, or with an empty one, means a new person.
    return !record::texto(m_persona, u"id"_s).isEmpty();
}

QString PersonaFormScreen::titulo() const {
    return editando() ? u"Editar persona"_s : u"Nueva persona"_s;
}

QString PersonaFormScreen::botonTexto() const {
    return editando() ? u"Guardar cambios"_s : u"Crear persona"_s;
}

QVariantMap PersonaFormScreen::valores() const {
    QVariantMap v;
    for (const QString &clave : PersonaFormDatos::camposTexto())
        v.insert(clave, m_datos.texto(clave));
    for (const QString &clave : PersonaFormDatos::camposOcultos())
        v.insert(clave, m_datos.texto(clave));
    return v;
}

QString PersonaFormScreen::fechaLarga() const {
    // A parsed date shows in long Spanish form. Empty text asks the user to pick. Any other text
    // is kept and sent as typed.
    if (m_datos.fechaNacimiento)
        return QLocale(QLocale::Spanish).toString(*m_datos.fechaNacimiento, u"d MMMM yyyy"_s);
    if (fecha().trimmed().isEmpty())
        return u"Toca para seleccionar"_s;
    return u"No es una fecha (AAAA-MM-DD): se guarda tal como está"_s;
}

QString PersonaFormScreen::fechaMaxima() {
    return QDate::currentDate().toString(u"yyyy-MM-dd"_s);
}

QString PersonaFormScreen::fechaInicio() {
    return QDate::currentDate().addYears(-20).toString(u"yyyy-MM-dd"_s);
}

QStringList PersonaFormScreen::tiposEntradas() {
    return PersonaFormListas::conSelecciona(persona_opciones::tiposIdentificacion());
}

int PersonaFormScreen::tipoIndex() const {
    return PersonaFormListas::indice(persona_opciones::tiposIdentificacion(), m_datos.tipoIdentificacion);
}

QStringList PersonaFormScreen::paisesEntradas() {
    return PersonaFormListas::conSelecciona(persona_opciones::paises());
}

int PersonaFormScreen::paisIndex() const {
    return PersonaFormListas::indice(persona_opciones::paises(), m_datos.pais());
}

bool PersonaFormScreen::paisCual() const {
    return m_datos.pais() == u"Otro"_s;
}

QStringList PersonaFormScreen::disponibilidadEntradas() {
    return PersonaFormListas::disponibilidades();
}

int PersonaFormScreen::disponibilidadIndex() const {
    return PersonaFormListas::indiceDisponibilidad(m_datos.disponibilidadTiempo);
}

QStringList PersonaFormScreen::divisiones() {
    return persona_opciones::divisiones();
}

int PersonaFormScreen::divisionIndex() const {
    // Gives -1 when the division is not in the list, because this list has no leading "Selecciona"
    // entry.
    return int(persona_opciones::divisiones().indexOf(m_datos.division));
}

QVariantMap PersonaFormScreen::opciones() const {
    return PersonaFormListas::opciones(m_datos);
}

QVariantList PersonaFormScreen::idiomas() const {
    return PersonaFormListas::idiomas(m_datos);
}

QString PersonaFormScreen::esMenorLinea() const {
    if (m_datos.fechaNacimiento)
        return u"Automático: "_s + QString::number(persona_opciones::edadDe(*m_datos.fechaNacimiento)) +
               u" años según su fecha de nacimiento"_s;
    return u"Elige la fecha de nacimiento y se marca solo"_s;
}

QVariantList PersonaFormScreen::gruposEntradas() const {
    return m_grupos.entradas(m_datos.grupoId);
}

int PersonaFormScreen::grupoIndex() const {
    return m_grupos.indice(m_datos.grupoId);
}

bool PersonaFormScreen::hayCambios() const {
    // Compares whole save bodies, so a field changed and then changed back counts as unchanged.
    return cuerpo() != m_base;
}

Http::Fields PersonaFormScreen::cuerpo() const {
    return _cuerpoDe(m_datos);
}

Http::Fields PersonaFormScreen::_cuerpoDe(const PersonaFormDatos &datos) const {
    // A new person is sent with id "0".
    QString id = record::texto(m_persona, u"id"_s);
    if (id.isEmpty())
        id = u"0"_s;
    const AppConfig &config = AppConfig::instance();
    return datos.cuerpo(id, config.instagramPrefix(), config.tiktokPrefix());
}

void PersonaFormScreen::_base() {
    m_base = cuerpo();
}

void PersonaFormScreen::_cambio(const QString &parte) {
    _cambio({parte});
}

// Parts stay marked even if the value returns to the loaded one, so fusionar keeps the user's
// value for them.
void PersonaFormScreen::_cambio(std::initializer_list<QString> partes) {
    for (const QString &parte : partes)
        m_tocados.insert(parte);
    emit camposChanged();
}

void PersonaFormScreen::setTexto(const QString &clave, const QString &valor) {
    // Only the shown text holders and pais_nacionalidad can be written from the view; the hidden
    // holders stay as received.
    if (!PersonaFormDatos::camposTexto().contains(clave) && clave != u"pais_nacionalidad")
        return;
    if (m_datos.texto(clave) == valor)
        return;
    m_datos.setTexto(clave, valor);
    // Editing the field flagged by the last error clears that error.
    if (m_campoError == clave) {
        m_campoError.clear();
        emit estadoChanged();
    }
    // otro_idioma is part of the languages body field, so it marks "idiomas".
    _cambio(clave == u"otro_idioma" ? u"idiomas"_s : clave);
}

void PersonaFormScreen::setFecha(const QString &texto) {
    if (texto == fecha())
        return;
    // setFecha may change the division through the minor rules, so division is marked only when it
    // actually differs afterwards.
    const QString division = m_datos.division;
    m_datos.setFecha(texto);
    _cambio({u"fecha_nacimiento"_s, u"es_menor_edad"_s});
    if (m_datos.division != division)
        _cambio(u"division"_s);
}

void PersonaFormScreen::elegirTipo(int index) {
    const QStringList &lista = persona_opciones::tiposIdentificacion();
    // Index 0 is "— Selecciona —", so entries are shifted by one, and any index outside the list
    // clears the choice.
    m_datos.tipoIdentificacion =
        index >= 1 && index <= lista.size() ? std::optional(lista.at(index - 1)) : std::nullopt;
    _cambio(u"tipo_identificacion"_s);
}

void PersonaFormScreen::elegirPais(int index) {
    const QStringList &lista = persona_opciones::paises();
    m_datos.elegirPais(index >= 1 && index <= lista.size() ? std::optional(lista.at(index - 1))
                                                           : std::nullopt);
    _cambio(u"pais_nacionalidad"_s);
}

void PersonaFormScreen::elegirDisponibilidad(int index) {
    const auto &lista = persona_opciones::disponibilidadesTiempo();
    m_datos.disponibilidadTiempo =
        index >= 1 && index <= lista.size() ? std::optional(lista.at(index - 1).clave) : std::nullopt;
    // The chosen key is mirrored into the text holder of the same name, and nothing chosen leaves
    // an empty string there.
    m_datos.setTexto(u"disponibilidad_tiempo"_s, m_datos.disponibilidadTiempo.value_or(QString()));
    _cambio(u"disponibilidad_tiempo"_s);
}

void PersonaFormScreen::elegirDivision(int index) {
    const QStringList &lista = persona_opciones::divisiones();
    // An index outside the list falls back to "Mujer", the holder's default.
    m_datos.division = index >= 0 && index < lista.size() ? lista.at(index) : u"Mujer"_s;
    _cambio(u"division"_s);
}

void PersonaFormScreen::elegirOpcion(const QString &clave, int index) {
    const QStringList &lista = PersonaFormDatos::opcionesDe(clave);
    // Unknown keys and out-of-range indices are ignored; the index maps directly because the
    // option lists have no leading entry.
    if (!PersonaFormDatos::camposOpcion().contains(clave) || index < 0 || index >= lista.size())
        return;
    m_datos.elegirOpcion(clave, lista.at(index));
    _cambio(clave);
}

void PersonaFormScreen::elegirGrupo(int index) {
    std::optional<qint64> grupo;
    // A refused entry leaves both the group and the set of touched parts unchanged.
    if (!m_grupos.elegir(index, m_datos.grupoId, grupo))
        return;
    m_datos.grupoId = grupo;
    _cambio(u"grupo_id"_s);
}

void PersonaFormScreen::alternarIdioma(const QString &idioma) {
    if (!persona_opciones::idiomasComunes().contains(idioma))
        return;
    // remove returns false when the language was absent, so one call toggles the chip.
    if (!m_datos.idiomasSel.remove(idioma))
        m_datos.idiomasSel.insert(idioma);
    m_datos.syncIdiomas();
    _cambio(u"idiomas"_s);
}

void PersonaFormScreen::setEsMenor(bool v) {
    // With a birth date the switch follows the date.
    if (m_datos.fechaNacimiento || v == m_datos.esMenor)
        return;
    m_datos.esMenor = v;
    _cambio(u"es_menor_edad"_s);
}

void PersonaFormScreen::setNewFace(bool v) {
    m_datos.newFace = v;
    _cambio(u"es_new_face"_s);
}

void PersonaFormScreen::setEsEstudiante(bool v) {
    m_datos.esEstudiante = v;
    if (v) {
        _cambio(u"estudiante"_s);
        return;
    }
    // Turning the student role off clears the group, and both parts are marked so that a late full
    // record does not bring the group back.
    m_datos.grupoId.reset();
    _cambio({u"estudiante"_s, u"grupo_id"_s});
}

void PersonaFormScreen::setEsModelo(bool v) {
    m_datos.esModelo = v;
    _cambio(u"modelo"_s);
}

void PersonaFormScreen::setViaja(bool v) {
    m_datos.viaja = v;
    _cambio(u"disponibilidad_viajar"_s);
}

void PersonaFormScreen::setTieneRestricciones(bool v) {
    m_datos.tieneRestricciones = v;
    _cambio(u"restricciones_alimentarias"_s);
}

void PersonaFormScreen::setTieneAlergias(bool v) {
    m_datos.tieneAlergias = v;
    _cambio(u"alergias"_s);
}

void PersonaFormScreen::aplicarEstatura() {
    // Writes back through setTexto only when formatting changes the text, so an unchanged value is
    // not marked as touched.
    const QString v = persona_opciones::formatEstatura(m_datos.texto(u"estatura"_s));
    if (v != m_datos.texto(u"estatura"_s))
        setTexto(u"estatura"_s, v);
}

void PersonaFormScreen::aplicarPeso() {
    const QString v = persona_opciones::formatPeso(m_datos.texto(u"peso"_s));
    if (v != m_datos.texto(u"peso"_s))
        setTexto(u"peso"_s, v);
}

void PersonaFormScreen::guardar() {
    // A second press while a save is running is ignored.
    if (!m_saving)
        _save();
}

void PersonaFormScreen::reintentar() {
    // Applies only after a failed full load. It clears the error only when that error is the
    // load-failure message, so other save errors stay shown.
    if (!m_loadingFull && m_cargaFallida) {
        if (m_errorEsCargaFallida)
            _setError(QString());
        _loadFull();
    }
}

void PersonaFormScreen::limpiarError() {
    _setError(QString());
}

void PersonaFormScreen::_setError(const QString &error, const QString &campo) {
    // Every error set here counts as not a load failure; _save sets the flag afterwards when it
    // needs it.
    m_errorEsCargaFallida = false;
    m_error = error;
    m_campoError = campo;
    emit estadoChanged();
}

bool PersonaFormScreen::puedeCerrar() {
    return m_salida->puedeCerrar(hayCambios(), u"Lo que cambiaste en esta ficha no se ha guardado."_s);
}

QCoro::Task<> PersonaFormScreen::_loadFull() {
    // The screen may be destroyed while awaiting, so after each await the coroutine stops if
    // `self` is gone.
    QPointer self(this);
    const QString id = record::texto(m_persona, u"id"_s);
    // There is nothing to load for a new person or without an auth service.
    if (id.isEmpty() || !m_auth) {
        m_loadingFull = false;
        emit estadoChanged();
        co_return;
    }
    m_loadingFull = true;
    emit estadoChanged();
    const Http::Fields params{{u"id"_s, id}};
    const std::optional<HttpResponse> respuesta = co_await m_auth->get(QString::fromLatin1(kObtener), params);
    if (!self)
        co_return;
    m_loadingFull = false;
    const std::optional<QVariantMap> completo = PersonaFicha::leerPersona(respuesta);
    // Without the full record an edit would send empty values for everything the row lacked.
    m_cargaFallida = !completo.has_value();
    if (completo) {
        // The record as stored: the baseline of changes, and the source of every part the user has
        // not touched (a retry after a failed load must not undo what was changed meanwhile).
        PersonaFormDatos cargado;
        // Rebuilt the way the form was, from the same row plus the full record, so its untouched
        // parts match what the user saw.
        cargado.poblar(m_persona);
        cargado.camposInteligentes();
        cargado.completar(*completo, m_persona);
        m_datos.fusionar(cargado, m_tocados);
        // The baseline is the loaded record's body, not the merged one, so parts touched before
        // the load finished still count as changes.
        m_base = _cuerpoDe(cargado);
        emit camposChanged();
    }
    emit estadoChanged();
}

QCoro::Task<> PersonaFormScreen::_loadGrupos() {
    QPointer self(this);
    if (!m_auth)
        co_return;
    m_loadingGrupos = true;
    emit estadoChanged();
    const std::optional<HttpResponse> respuesta = co_await m_auth->get(QString::fromLatin1(kGrupos));
    if (!self)
        co_return;
    const std::optional<QVariantList> grupos = PersonaFicha::leerGrupos(respuesta);
    // After a failed group load the earlier list stays.
    if (grupos)
        m_grupos.setGrupos(*grupos);
    m_loadingGrupos = false;
    emit estadoChanged();
    // The group entries depend on the list, so the fields are refreshed.
    emit camposChanged();
}

QCoro::Task<QString> PersonaFormScreen::_csrf() {
    const std::optional<HttpResponse> respuesta = co_await m_auth->get(QString::fromLatin1(kCsrf));
    // Any failure yields an empty token, and the save still goes ahead with it.
    if (!respuesta || respuesta->status != 200)
        co_return QString();
    const std::optional<QJsonObject> objeto = Http::jsonObject(respuesta->body);
    if (!objeto)
        co_return QString();
    co_return objeto->value(u"csrf"_s).toString();
}

QCoro::Task<> PersonaFormScreen::_save() {
    QPointer self(this);
    // The checks run in order: still loading, failed load, guardian e-mail, then the auth service.
    // Each refusal returns before m_saving is set.
    if (m_loadingFull) {
        _setError(u"Un momento — aún está cargando la ficha completa…"_s);
        co_return;
    }
    if (editando() && m_cargaFallida) {
        _setError(u"No se pudo cargar la ficha completa de esta persona. Guardar ahora "
                  "borraría los datos que no se ven en el formulario: pulsa «Reintentar»."_s);
        // Set after _setError, which resets the flag, so that reintentar knows this message
        // belongs to the failed load.
        m_errorEsCargaFallida = true;
        co_return;
    }
    const QString correoAcudiente = m_datos.texto(u"acudiente_correo"_s).trimmed();
    if (!correoAcudiente.isEmpty() && !persona_opciones::esCorreoValido(correoAcudiente)) {
        _setError(u"El correo del acudiente no es válido"_s, u"acudiente_correo"_s);
        co_return;
    }
    if (!m_auth)
        co_return;
    const AppConfig &config = AppConfig::instance();
    const QString ig = u"instagram"_s;
    const QString tt = u"tiktok"_s;
    // The social handles are normalized in the holders before the body is built, so the form keeps
    // the normalized text.
    m_datos.setTexto(ig, persona_opciones::normalizarRed(m_datos.texto(ig), config.instagramPrefix()));
    m_datos.setTexto(tt, persona_opciones::normalizarRed(m_datos.texto(tt), config.tiktokPrefix()));
    m_saving = true;
    m_error.clear();
    m_errorEsCargaFallida = false;
    m_campoError.clear();
    emit estadoChanged();
    emit camposChanged();

    // The body is copied before awaiting the token, so edits made during the request are not sent.
    Http::Fields campos = cuerpo();
    const QString token = co_await _csrf();
    if (!self)
        co_return;
    // The token goes last, after every body field.
    campos.append({u"csrf"_s, token});
    const QUrl url(config.baseAddress() + QString::fromLatin1(kGuardar));
    const std::optional<HttpResponse> respuesta = co_await m_auth->postRaw(url, Http::queryString(campos));
    if (!self)
        co_return;
    m_saving = false;
    QString texto;
    QVariantMap answer;
    if (respuesta) {
        // The body text is kept only if it is valid UTF-8; otherwise, with no JSON message either,
        // the error falls back to the no-answer text.
        QStringDecoder utf8(QStringDecoder::Utf8);
        texto = utf8(respuesta->body);
        if (utf8.hasError())
            texto.clear();
        const std::optional<QJsonObject> objeto = Http::jsonObject(respuesta->body);
        if (objeto)
            answer = objeto->toVariantMap();
    }
    // A missing or non-JSON answer leaves an empty map here, which goes to the shared isOk check.
    if (AuthService::isOk(answer)) {
        QString msg = record::texto(answer, u"msg"_s);
        if (msg.isEmpty())
            msg = u"Guardado"_s;
        emit estadoChanged();
        m_salida->permitir();
        Ui::instance().message(msg, Ui::Success);
        Ui::instance().closeTop(true);
        co_return;
    }
    const QString error = textoError(answer, respuesta, texto);
    const QString debug = record::texto(answer, u"debug"_s);
    // The debug text is added only to the error kept on the screen; the toast shows the error
    // alone, with 6000 passed as its duration.
    m_error = debug.isEmpty() ? error : error + QLatin1Char('\n') + debug;
    m_errorEsCargaFallida = false;
    emit estadoChanged();
    Ui::instance().message(error, Ui::Danger, 6000);
}
