/*
 * Backs the dashboard view. It loads the stats answer through the auth service, keeps the accepted
 * map in m_stats, and derives greeting, counters, agenda rows and quick links from it through
 * DashboardReglas on each read. All five properties share contentChanged, so one emit after a load
 * or an auth change refreshes them together. Taps on rows and links navigate through Ui and
 * NavBus.
 */
#include "screens/dashboard/dashboard_screen.h"

#include "screens/dashboard/dashboard_reglas.h"
#include "services/auth_service.h"
#include "services/nav_bus.h"
#include "services/refresh_tick.h"
#include "services/ui.h"

#include <QTime>

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<std::optional<QVariantMap>> pedirResumen(QPointer<AuthService> auth) {
    // If the auth service has been destroyed, this gives the same empty result as a refused
    // answer.
    if (!auth)
        co_return std::nullopt;
    const QString path = QString::fromLatin1(DashboardScreen::kEndpoint);
    const std::optional<HttpResponse> response = co_await auth->get(path);
    co_return DashboardReglas::acceptAnswer(response);
}

} // namespace

DashboardScreen::DashboardScreen(QObject *parent) : DashboardScreen(&AuthService::instance(), parent) {}

DashboardScreen::DashboardScreen(AuthService *auth, QObject *parent) : ListScreen(parent), m_auth(auth) {
    followRefresh(refreshTick());
    // The greeting and the links follow the user record (name, role).
    connect(m_auth, &AuthService::changed, this, &DashboardScreen::contentChanged);
    // Starts the first load right away without awaiting it; the view fills in when contentChanged
    // fires.
    _load();
}

RefreshTick &DashboardScreen::refreshTick() {
    return *RefreshTick::forSection(Section::Dashboard);
}

void DashboardScreen::requestRefresh() {
    refreshTick().request();
}

QString DashboardScreen::greeting() const {
    // The hour is read from the local clock at read time, but it only updates when contentChanged
    // is emitted, so the greeting can lag an hour boundary until the next load.
    return DashboardReglas::greeting(QTime::currentTime().hour(), m_auth ? m_auth->nombre() : QString());
}

QVariantList DashboardScreen::counters() const {
    return DashboardReglas::counters(m_stats);
}

QVariantList DashboardScreen::hoy() const {
    QVariantList rows;
    // The agenda is split again on every read. Today's rows pass false, so they carry no day
    // column.
    for (const QVariant &entry : DashboardReglas::splitAgenda(m_stats.value(u"agenda"_s)).hoy)
        rows << DashboardReglas::row(entry.toMap(), false);
    return rows;
}

QVariantList DashboardScreen::proximos() const {
    QVariantList rows;
    for (const QVariant &entry : DashboardReglas::splitAgenda(m_stats.value(u"agenda"_s)).proximos)
        rows << DashboardReglas::row(entry.toMap(), true);
    return rows;
}

QVariantList DashboardScreen::quickLinks() const {
    return DashboardReglas::quickLinks(m_auth && m_auth->esAdmin());
}

QCoro::Task<> DashboardScreen::_load() {
    // The indicator replaces the content only while there is nothing to show. A failed or refused
    // answer keeps what is shown, without a message.
    QCoro::Task<std::optional<QVariantMap>> pedido = pedirResumen(m_auth);
    const auto aplicar = [this](std::optional<QVariantMap> stats) {
        m_stats = std::move(*stats);
        emit contentChanged();
    };
    co_await fetch(std::move(pedido), aplicar, m_stats.isEmpty());
}

void DashboardScreen::openGroup(const QVariant &grupoId, const QString &grupo) {
    // The group detail receives a minimal map with only id and nombre, built from the row's own
    // fields.
    const QVariantMap group{{u"id"_s, grupoId}, {u"nombre"_s, grupo}};
    Ui::instance().push(View::GrupoDetalle, {{u"grupo"_s, group}});
}

void DashboardScreen::openQuickLink(int destino) {
    // Navigates only when sectionAt maps the index to a section; otherwise the tap does nothing.
    if (const std::optional<Section> section = sectionAt(destino))
        NavBus::goTo(*section);
}
