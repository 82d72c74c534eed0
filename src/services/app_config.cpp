/*
 * Holds the program's settings in one process-wide instance, filled first with compiled defaults
 * and then from a per-user INI file. loadFrom reads each key trimmed and falls back to its default
 * when the key is missing or blank. It then passes the server address to setBaseAddress, which
 * strips trailing slashes, validates it with checkBaseAddress and records both the verdict and the
 * refusal text. Every setter emits changed. isServerOrigin combines that verdict with sameOrigin
 * to decide whether a URL belongs to the configured server.
 */
#include "services/app_config.h"

#include <QHostAddress>
#include <QQmlEngine>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {
const char *const kDefaultBase = "https://app.velmora.co";
const char *const kDefaultEmail = "contacto@velmora.co";
const char *const kDefaultWebsite = "https://velmora.co";
const char *const kDefaultInstagram = "https://www.instagram.com/";
const char *const kDefaultTiktok = "https://www.tiktok.com/@";

// "localhost" matches in any letter case. Any other host counts only when it parses as a literal
// IP address that is loopback, so other host names are false.
bool isLoopbackHost(const QString &host) {
    if (host.compare("localhost"_L1, Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}
} // namespace

AppConfig &AppConfig::instance() {
    // Built on first use and never deleted. Loading from an empty path puts the defaults in place
    // before load() reads the real file.
    static AppConfig *config = [] {
        auto *c = new AppConfig;
        c->loadFrom(QString()); // defaults until load() reads the file
        return c;
    }();
    return *config;
}

// C++ ownership stops the QML engine from deleting the shared instance it is handed.
AppConfig *AppConfig::create(QQmlEngine *, QJSEngine *) {
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

QString AppConfig::filePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/Velmora/settings.ini"_s;
}

void AppConfig::load() {
    loadFrom(filePath());
}

void AppConfig::loadFrom(const QString &path) {
    // An empty path is replaced by a fixed file path. When nothing is there, every value reads
    // empty and takes its default.
    QSettings file(path.isEmpty() ? u"/nonexistent"_s : path, QSettings::IniFormat);
    // Trimming first means a value of only spaces counts as missing and gets the default.
    auto value = [&file](const char *key, const char *fallback) {
        const QString text = file.value(QLatin1String(key)).toString().trimmed();
        return text.isEmpty() ? QString::fromUtf8(fallback) : text;
    };
    m_contactEmail = value("academia/correo", kDefaultEmail);
    m_website = value("academia/sitio_web", kDefaultWebsite);
    m_instagramPrefix = value("redes/instagram", kDefaultInstagram);
    m_tiktokPrefix = value("redes/tiktok", kDefaultTiktok);
    // The address goes last and through setBaseAddress, so it is validated and changed is emitted.
    setBaseAddress(value("servidor/direccion", kDefaultBase));
}

void AppConfig::setBaseAddress(const QString &address) {
    QString trimmed = address.trimmed();
    // Every trailing slash is removed, so a value ending in "//" loses both slashes.
    while (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    m_error = checkBaseAddress(trimmed);
    m_valid = m_error.isEmpty();
    // The address is stored even when refused. baseAddress() hides it while invalid, but host()
    // still reads it.
    m_baseAddress = trimmed;
    emit changed();
}

void AppConfig::setSocialPrefixes(const QString &instagram, const QString &tiktok) {
    m_instagramPrefix = instagram;
    m_tiktokPrefix = tiktok;
    emit changed();
}

QString AppConfig::host() const {
    return QUrl(m_baseAddress).host();
}

// StrictMode parsing, plus no query, fragment or user info, and a non-empty host. Then https
// passes for any host, and http passes only for loopback; plain http to any other host returns the
// refusal text.
QString AppConfig::checkBaseAddress(const QString &address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool wellFormed = url.isValid() && !url.host().isEmpty() && url.query().isEmpty() &&
                            url.fragment().isEmpty() && url.userInfo().isEmpty();
    if (wellFormed && (scheme == "https"_L1 || (scheme == "http"_L1 && isLoopbackHost(url.host()))))
        return QString();
    return u"La dirección del servidor «%1» no es válida (ajuste servidor/direccion del "
           "archivo de configuración): debe empezar por https://; http:// solo se admite "
           "para 127.0.0.1, ::1 o localhost."_s.arg(address);
}

// Always false while the configured address is refused, whatever the URL.
bool AppConfig::isServerOrigin(const QUrl &url) const {
    return m_valid && sameOrigin(url, QUrl(m_baseAddress));
}

bool AppConfig::sameOrigin(const QUrl &a, const QUrl &b) {
    // Fills in the default port when none is given: 443 for https and 80 for anything else. So an
    // explicit :443 on an https URL matches the same URL without a port.
    const auto defaultPort = [](const QUrl &url) {
        return url.scheme().compare("https"_L1, Qt::CaseInsensitive) == 0 ? 443 : 80;
    };
    // A URL without a host never matches, even when compared with another hostless URL.
    return !a.host().isEmpty() && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort(a)) == b.port(defaultPort(b));
}
