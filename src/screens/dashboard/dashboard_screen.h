#pragma once

#include "screens/list_screen.h"
#include "services/view_registry.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class AuthService;
class RefreshTick;

// "Inicio": greeting, four counters, today's and the coming week's classes, quick links. Loaded at
// creation, on a pull, and whenever the frame moves the refresh counter.
class DashboardScreen : public ListScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString greeting READ greeting NOTIFY contentChanged)
    Q_PROPERTY(QVariantList counters READ counters NOTIFY contentChanged)
    Q_PROPERTY(QVariantList hoy READ hoy NOTIFY contentChanged)
    Q_PROPERTY(QVariantList proximos READ proximos NOTIFY contentChanged)
    Q_PROPERTY(QVariantList quickLinks READ quickLinks NOTIFY contentChanged)

public:
    static constexpr const char *kEndpoint = "/desktop/api/dashboard_stats.php";

    explicit DashboardScreen(QObject *parent = nullptr);
    explicit DashboardScreen(AuthService *auth, QObject *parent = nullptr);

    static RefreshTick &refreshTick();
    static void requestRefresh();

    QString greeting() const;
    QVariantList counters() const;
    QVariantList hoy() const;
    QVariantList proximos() const;
    QVariantList quickLinks() const;
    QVariantMap stats() const { return m_stats; }

    // A class row: opens its group's detail.
    Q_INVOKABLE void openGroup(const QVariant &grupoId, const QString &grupo);
    Q_INVOKABLE void openQuickLink(int destino);

    QCoro::Task<> _load() override;

signals:
    void contentChanged();

private:
    QPointer<AuthService> m_auth;
    QVariantMap m_stats;
};
