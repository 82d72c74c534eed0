// PortalAuthService: the session state, its stores, and the named portal actions.
#include "services/portal_auth_service.h"

#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/failure.h"
#include "services/image_network.h"
#include "services/preferences.h"
#include "services/secret_store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// What is kept of the person between runs: the five keys the portal relies on, nothing else.
QVariantMap reducedPersona(const QVariantMap &persona) {
    QVariantMap reduced;
    for (const char *key : {"id", "nombres", "apellidos", "correo"})
        reduced.insert(QLatin1String(key), persona.value(QLatin1String(key)));
    const QVariant roles = persona.value(u"roles"_s);
    reduced.insert(u"roles"_s, roles.isNull() ? QVariant(QVariantList()) : roles);
    return reduced;
}

std::optional<QVariantMap> storedPersona() {
    const QString text = Preferences::text(PortalKeys::persona);
    if (text.isEmpty())
        return std::nullopt;
    // A damaged copy is simply not there: the person signs in again.
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject())
        return std::nullopt;
    return doc.object().toVariantMap();
}

const QString kNoPersona =
    u"Inicio de sesión correcto, pero no se pudo obtener tu perfil. Inténtalo de nuevo."_s;

Http::Fields fields(std::initializer_list<std::pair<const char *, QString>> pairs) {
    Http::Fields out;
    for (const auto &[key, value] : pairs)
        out.append({QString::fromLatin1(key), value});
    return out;
}

} // namespace

PortalAuthService::PortalAuthService(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)) {
    m_snapshotBase = QUrl(AppConfig::instance().baseAddress());
    connect(&AppConfig::instance(), &AppConfig::changed, this, [this] {
        const QMutexLocker lock(&m_snapshotLock);
        m_snapshotBase = QUrl(AppConfig::instance().baseAddress());
    });
}

PortalAuthService::~PortalAuthService() = default;

PortalAuthService &PortalAuthService::instance() {
    static PortalAuthService *service = new PortalAuthService;
    return *service;
}

bool PortalAuthService::isSignedIn() const {
    return m_persona && (m_cookie || m_correo);
}

bool PortalAuthService::esEstudiante() const {
    return _hasRole(u"estudiante"_s);
}

bool PortalAuthService::esModelo() const {
    return _hasRole(u"modelo"_s);
}

std::optional<QVariantMap> PortalAuthService::_personaOf(const QVariantMap &answer) {
    const QVariant persona = answer.value(u"persona"_s);
    if (persona.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return persona.toMap();
}

bool PortalAuthService::_hasRole(const QString &role) const {
    if (!m_persona)
        return false;
    const QVariant roles = m_persona->value(u"roles"_s);
    if (roles.typeId() != QMetaType::QVariantList)
        return false;
    const QVariantList list = roles.toList();
    return std::any_of(list.cbegin(), list.cend(), [&role](const QVariant &value) {
        return value.typeId() == QMetaType::QString && value.toString() == role;
    });
}

void PortalAuthService::_setCookie(std::optional<QString> cookie) {
    m_cookie = std::move(cookie);
    const QMutexLocker lock(&m_snapshotLock);
    m_snapshotCookie = m_cookie.value_or(QString());
}

void PortalAuthService::_persist() {
    // The preferences are plain text: identity document, health and guardians stay in memory only.
    if (m_persona)
        Preferences::setValue(
            PortalKeys::persona,
            QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(reducedPersona(*m_persona)))
                                  .toJson(QJsonDocument::Compact)));
}

QCoro::Task<> PortalAuthService::loadSession() {
    QPointer self(this);
    SecretStore &store = SecretStore::instance();
    std::optional<QString> cookie = co_await store.read(PortalKeys::session);
    std::optional<QString> correo = co_await store.read(PortalKeys::email);
    std::optional<QString> password = co_await store.read(PortalKeys::password);
    if (!self)
        co_return;
    _setCookie(std::move(cookie));
    m_correo = std::move(correo);
    m_password = std::move(password);
    const std::optional<QVariantMap> stored = storedPersona();
    if (!stored)
        co_return;
    // A whole record left by an earlier version is cut down at once, whatever the server says next.
    m_persona = reducedPersona(*stored);
    if (*m_persona != *stored)
        _persist();

    const QString me = u"me"_s;
    const QVariantMap answer = co_await apiGet(me);
    if (!self)
        co_return;
    // Any other answer (no connection, session gone for good) keeps the stored copy.
    if (const std::optional<QVariantMap> fresh = _personaOf(answer); AuthService::isOk(answer) && fresh) {
        m_persona = reducedPersona(*fresh);
        _persist();
    }
}

QCoro::Task<QVariantMap> PortalAuthService::_signIn(QString accion, Http::Fields fields, QString correo,
                                                    QString password) {
    QPointer self(this);
    const QVariantMap answer = co_await _post(accion, fields);
    if (!self || !AuthService::isOk(answer))
        co_return answer;
    std::optional<QVariantMap> persona = _personaOf(answer);
    if (!persona) {
        // Accepted without saying who signed in: ask with the new session, once and without a
        // silent login, and fail clearly rather than sign in nobody.
        const QString me = u"me"_s;
        const Http::Fields none;
        const QVariantMap who = co_await _apiGet(me, none, false);
        if (!self)
            co_return answer;
        if (AuthService::isOk(who))
            persona = _personaOf(who);
        // No answer at all is the connection's fault; any other answer without the person is not
        // what a sign-in the server accepted should give.
        if (!persona)
            co_return failureAnswer(failureKind(who) == FailureKind::Network ? FailureKind::Network
                                                                             : FailureKind::Invalid,
                                    kNoPersona);
    }
    m_persona = std::move(persona);
    m_correo = correo;
    m_password = password;
    co_await SecretStore::instance().write(PortalKeys::email, correo);
    co_await SecretStore::instance().write(PortalKeys::password, password);
    if (!self)
        co_return answer;
    _persist();
    emit changed();
    co_return answer;
}

QCoro::Task<QVariantMap> PortalAuthService::login(QString correo, QString password) {
    return _signIn(u"login"_s, fields({{"correo", correo}, {"password", password}}), correo, password);
}

QCoro::Task<QVariantMap> PortalAuthService::activar(QString correo, QString documento, QString password) {
    return _signIn(u"activar"_s,
                   fields({{"documento", documento}, {"correo", correo}, {"password", password}}), correo,
                   password);
}

QCoro::Task<QVariantMap> PortalAuthService::consultarDocumento(QString documento) {
    return _post(u"documento"_s, fields({{"documento", documento}}));
}

QCoro::Task<QVariantMap> PortalAuthService::recuperarSolicitar(QString correo) {
    return _post(u"recuperar_solicitar"_s, fields({{"correo", correo}}));
}

QCoro::Task<QVariantMap> PortalAuthService::recuperarCambiar(QString correo, QString codigo,
                                                             QString password) {
    return _post(u"recuperar_cambiar"_s,
                 fields({{"correo", correo}, {"codigo", codigo}, {"password", password}}));
}

QCoro::Task<QVariantMap> PortalAuthService::cambiarPassword(QString actual, QString nueva) {
    QPointer self(this);
    const QString accion = u"password"_s;
    const Http::Fields campos = fields({{"password_actual", actual}, {"password_nueva", nueva}});
    const QVariantMap answer = co_await apiPost(accion, campos);
    // Credentials that were never stored (or were forgotten meanwhile) stay unstored.
    if (self && AuthService::isOk(answer) && m_password) {
        m_password = nueva;
        co_await SecretStore::instance().write(PortalKeys::password, nueva);
    }
    co_return answer;
}

QCoro::Task<> PortalAuthService::logout() {
    QPointer self(this);
    // The server's answer does not matter: the session ends here in any case.
    const QString accion = u"logout"_s;
    const Http::Fields none;
    co_await _post(accion, none);
    if (self)
        co_await clearLocal();
}

QCoro::Task<> PortalAuthService::clearLocal() {
    QPointer self(this);
    _setCookie(std::nullopt);
    m_persona.reset();
    m_correo.reset();
    m_password.reset();
    SecretStore &store = SecretStore::instance();
    co_await store.remove(PortalKeys::session);
    Preferences::remove(PortalKeys::persona);
    co_await store.remove(PortalKeys::email);
    co_await store.remove(PortalKeys::password);
    // The kept photos (a minor's among them) do not outlive the session on a shared computer.
    co_await ImageNetworkFactory::forgetAll();
    if (self)
        emit changed();
}
