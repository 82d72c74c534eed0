/*
 * Holds the version and build number stamped in at build time and gives them to QML as one shared
 * object. setSource may replace the stamped values before cargar copies them, trimmed, into the
 * published properties and the application version.
 */
#include "utils/app_info.h"

#include <QCoreApplication>
#include <QQmlEngine>

using namespace Qt::StringLiterals;

AppInfo::AppInfo()
    : m_sourceVersion(QStringLiteral(VELMORA_VERSION)), m_sourceBuild(QStringLiteral(VELMORA_BUILD_NUMBER)) {}

AppInfo &AppInfo::instance() {
    static AppInfo *info = new AppInfo;
    return *info;
}

AppInfo *AppInfo::create(QQmlEngine *, QJSEngine *) {
    // The engine must not delete an object that instance() keeps for the whole run.
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

void AppInfo::setSource(QString version, QString buildNumber) {
    m_sourceVersion = std::move(version);
    m_sourceBuild = std::move(buildNumber);
}

QCoro::Task<> AppInfo::cargar() {
    // A blank version leaves m_version (initially "0.0.0"), the build number and the application
    // version as they were, and emits nothing.
    if (m_sourceVersion.trimmed().isEmpty())
        co_return;
    m_version = m_sourceVersion.trimmed();
    m_buildNumber = m_sourceBuild.trimmed();
    QCoreApplication::setApplicationVersion(m_version);
    emit changed();
    co_return;
}

QString AppInfo::etiqueta(const QString &version, const QString &buildNumber) {
    // ("1.2.0", "45") gives "1.2.0 (45)"; ("1.2.0", "") gives "1.2.0".
    return buildNumber.isEmpty() ? version : version + u" ("_s + buildNumber + QLatin1Char(')');
}
