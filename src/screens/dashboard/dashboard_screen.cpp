#include "screens/dashboard/dashboard_screen.h"

#include "screens/dashboard/dashboard_rules.h"
#include "services/auth_service.h"
#include "services/nav_bus.h"
#include "services/refresh_tick.h"
#include "services/ui.h"

#include <QTime>

DashboardScreen::DashboardScreen(QObject *parent) : DashboardScreen(&AuthService::instance(), parent) {}

DashboardScreen::DashboardScreen(AuthService *auth, QObject *parent) : QObject(parent), m_auth(auth) {
    connect(&refreshTick(), &RefreshTick::changed, this, [this] { _load(); });
    // The greeting and the links follow the user record (name, role).
    connect(m_auth, &AuthService::changed, this, &DashboardScreen::contentChanged);
    _load();
}

RefreshTick &DashboardScreen::refreshTick() {
    return *RefreshTick::forSection(0);
}

void DashboardScreen::requestRefresh() {
    refreshTick().request();
}

QString DashboardScreen::greeting() const {
    return DashboardRules::greeting(QTime::currentTime().hour(), m_auth ? m_auth->nombre() : QString());
}

QVariantList DashboardScreen::counters() const {
    return DashboardRules::counters(m_stats);
}

QVariantList DashboardScreen::hoy() const {
    QVariantList rows;
    for (const QVariant &entry : DashboardRules::splitAgenda(m_stats.value(QStringLiteral("agenda"))).hoy)
        rows << DashboardRules::row(entry.toMap(), false);
    return rows;
}

QVariantList DashboardScreen::proximos() const {
    QVariantList rows;
    for (const QVariant &entry :
         DashboardRules::splitAgenda(m_stats.value(QStringLiteral("agenda"))).proximos)
        rows << DashboardRules::row(entry.toMap(), true);
    return rows;
}

QVariantList DashboardScreen::quickLinks() const {
    return DashboardRules::quickLinks(m_auth && m_auth->esAdmin());
}

void DashboardScreen::pull() {
    _pull();
}

QCoro::Task<> DashboardScreen::_pull() {
    QPointer self(this);
    m_pulling = true;
    emit pullingChanged();
    co_await _load();
    if (!self)
        co_return;
    m_pulling = false;
    emit pullingChanged();
}

QCoro::Task<> DashboardScreen::_load() {
    QPointer self(this);
    // The indicator replaces the content only while there is nothing to show.
    if (m_stats.isEmpty())
        _setLoading(true);
    if (!m_auth) {
        _setLoading(false);
        co_return;
    }
    const auto response = co_await m_auth->get(QString::fromLatin1(kEndpoint));
    if (!self)
        co_return;
    // A failed or refused answer keeps what is shown, without a message.
    if (const auto stats = DashboardRules::acceptAnswer(response)) {
        m_stats = *stats;
        emit contentChanged();
    }
    _setLoading(false);
}

void DashboardScreen::openGroup(const QVariant &grupoId, const QString &grupo) {
    const QVariantMap group{{QStringLiteral("id"), grupoId}, {QStringLiteral("nombre"), grupo}};
    Ui::instance().push(QString::fromLatin1(kGroupView), {{QStringLiteral("grupo"), group}});
}

void DashboardScreen::openQuickLink(int destino) {
    NavBus::goTo(destino);
}

void DashboardScreen::_setLoading(bool loading) {
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}
