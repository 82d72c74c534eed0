/*
 * Keeps the pulling count and the loading bookkeeping behind fetch(): each Turn takes the next
 * fetch number, and with the indicator it keeps loading on until the last fetch with the indicator
 * ends.
 */
#include "screens/list_screen.h"

#include "services/refresh_tick.h"

#include <QScopeGuard>

ListScreen::ListScreen(QObject *parent) : QObject(parent) {}

void ListScreen::followRefresh(RefreshTick &tick) {
    connect(&tick, &RefreshTick::changed, this, [this] { _load(); });
}

void ListScreen::pull() {
    _pull();
}

QCoro::Task<> ListScreen::_pull() {
    QPointer self(this);
    if (m_pulls++ == 0)
        emit pullingChanged();
    // Runs on every way out of the coroutine; the QPointer check skips a screen destroyed while
    // _load was awaited.
    const auto done = qScopeGuard([self] {
        if (self && --self->m_pulls == 0)
            emit self->pullingChanged();
    });
    co_await _load();
}

void ListScreen::_setLoading(bool loading) {
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

ListScreen::Turn::Turn(ListScreen *screen, bool indicator)
    : screen(screen), number(++screen->m_started), indicator(indicator) {
    if (indicator) {
        ++screen->m_indicated;
        screen->_setLoading(true);
    }
}

ListScreen::Turn::~Turn() {
    if (!screen)
        return;
    if (indicator)
        --screen->m_indicated;
    // A quiet fetch (a cached copy) that found nothing leaves the state to the fetch that follows it.
    if (applied || (indicator && screen->m_indicated == 0))
        screen->_setLoading(false);
}
