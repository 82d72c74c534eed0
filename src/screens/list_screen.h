#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <utility>

class RefreshTick;

// What every list screen shares: the loading and pulling states, pulling to reload, reloading when
// its section's refresh counter moves, and one way to fetch. A fetch shows its answer only while the
// screen exists and no answer of a fetch started later is shown already: after a save and reload, a
// slow answer to the earlier request would bring old rows back.
class ListScreen : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // True while a load runs and there is nothing to show yet.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // True while a reload started by pulling the list runs.
    Q_PROPERTY(bool pulling READ pulling NOTIFY pullingChanged)

public:
    bool loading() const { return m_loading; }
    bool pulling() const { return m_pulls > 0; }

    Q_INVOKABLE void pull();

    // Fetches the list (through fetch()).
    virtual QCoro::Task<> _load() = 0;

signals:
    void loadingChanged();
    void pullingChanged();

protected:
    explicit ListScreen(QObject *parent = nullptr);

    // Reloads whenever `tick` moves, for as long as the screen exists.
    void followRefresh(RefreshTick &tick);

    // Awaits `answer` and hands it to `apply` unless it is empty (a failure keeps what is shown), the
    // screen is gone, or an answer of a later fetch was applied already; true when applied. With
    // `indicator` the loading state is on meanwhile. Whichever way the fetch ends, loading goes off
    // unless another fetch with the indicator still runs. Callers hand over a named task and a named
    // callable: GCC 12 can destroy temporaries of a co_await expression twice.
    template <typename T, typename Apply>
    QCoro::Task<bool> fetch(QCoro::Task<T> answer, Apply apply, bool indicator);
    // The first part of a quiet fetch's answer is on screen before the rest: loading ends now.
    void shownAhead() { _setLoading(false); }

private:
    // Loading bookkeeping of one fetch, kept across every way out of it (exceptions included).
    class Turn {
    public:
        Turn(ListScreen *screen, bool indicator);
        ~Turn();
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;

        QPointer<ListScreen> screen;
        const int number;
        const bool indicator;
        bool applied = false;
    };

    QCoro::Task<> _pull();
    void _setLoading(bool loading);

    bool m_loading = true;
    int m_pulls = 0;
    int m_started = 0;   // fetches started
    int m_applied = 0;   // the fetch whose answer is shown
    int m_indicated = 0; // fetches with the indicator still running
};

template <typename T, typename Apply>
QCoro::Task<bool> ListScreen::fetch(QCoro::Task<T> answer, Apply apply, bool indicator) {
    Turn turn(this, indicator);
    T value = co_await std::move(answer);
    if (!turn.screen || !value || turn.number < m_applied)
        co_return false;
    m_applied = turn.number;
    apply(std::move(value));
    turn.applied = true;
    co_return true;
}
