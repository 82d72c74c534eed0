#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

class QQmlEngine;
class QJSEngine;

// The program's version and build number, read once at start-up.
class AppInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString version READ version NOTIFY changed)
    Q_PROPERTY(QString buildNumber READ buildNumber NOTIFY changed)
    Q_PROPERTY(QString etiqueta READ etiqueta NOTIFY changed)

public:
    static AppInfo &instance();
    static AppInfo *create(QQmlEngine *, QJSEngine *);

    // Reads the values the build stamped into the program; an empty version keeps the previous values.
    QCoro::Task<> cargar();

    QString version() const { return m_version; }
    QString buildNumber() const { return m_buildNumber; }
    QString etiqueta() const { return etiqueta(m_version, m_buildNumber); }
    static QString etiqueta(const QString &version, const QString &buildNumber);

    // What cargar reads; tests replace it.
    void setSource(QString version, QString buildNumber);

signals:
    void changed();

private:
    AppInfo();

    QString m_version = QStringLiteral("0.0.0");
    QString m_buildNumber;
    QString m_sourceVersion;
    QString m_sourceBuild;
};
