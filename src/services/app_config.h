#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The few settings of the program: the server base address, the academy's contact e-mail and website,
// and the public profile prefixes of Instagram and TikTok. Compiled-in defaults, overridden by a per-user
// file. The base address must be https (plain http only for loopback); any other value is refused and
// no request may be sent.
class AppConfig : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString baseAddress READ baseAddress NOTIFY changed)
    Q_PROPERTY(QString host READ host NOTIFY changed)
    Q_PROPERTY(bool valid READ isValid NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString contactEmail READ contactEmail NOTIFY changed)
    Q_PROPERTY(QString website READ website NOTIFY changed)

public:
    static AppConfig &instance();
    static AppConfig *create(QQmlEngine *, QJSEngine *);

    // The per-user settings file: <config folder>/Velmora/settings.ini.
    static QString filePath();
    // Reads the settings file (a missing or unreadable one gives the defaults).
    void load();
    void loadFrom(const QString &path);

    // Validates and sets the base address; used by load and by tests that point at a local server.
    void setBaseAddress(const QString &address);
    void setSocialPrefixes(const QString &instagram, const QString &tiktok);

    // Empty while the configured address is refused.
    QString baseAddress() const { return m_valid ? m_baseAddress : QString(); }
    QString host() const;
    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }
    QString contactEmail() const { return m_contactEmail; }
    QString website() const { return m_website; }
    QString instagramPrefix() const { return m_instagramPrefix; }
    QString tiktokPrefix() const { return m_tiktokPrefix; }

    // True when the address has the scheme, host and port of the base address: only such
    // requests may carry session headers.
    bool isServerOrigin(const QUrl &url) const;
    // Same scheme, host and port (default ports filled in).
    static bool sameOrigin(const QUrl &a, const QUrl &b);

    // The rule for a base address: https, or http on a loopback host. Returns the refusal text or "".
    static QString checkBaseAddress(const QString &address);

signals:
    void changed();

private:
    AppConfig() = default;

    QString m_baseAddress;
    bool m_valid = false;
    QString m_error;
    QString m_contactEmail;
    QString m_website;
    QString m_instagramPrefix;
    QString m_tiktokPrefix;
};
