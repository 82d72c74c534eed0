/*
 * Turns each window request into a numbered round trip. A call takes a fresh id from m_nextId,
 * emits the matching signal for the window or a script to handle, then suspends on ResultAwaiter.
 * finish() later stores the answer under that id. If no coroutine has suspended yet, the awaiter
 * takes the answer at once through await_ready; otherwise the waiting coroutine is resumed from
 * the event loop. Message-bar actions are kept by id until triggered or never.
 */
#include "services/ui.h"

#include "services/view_registry.h"
#include "theme/app_theme.h"

#include <QQmlEngine>

#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

Ui &Ui::instance() {
    static Ui *ui = new Ui;
    return *ui;
}

// The engine gets the C++-owned singleton, so QML never destroys it.
Ui *Ui::create(QQmlEngine *, QJSEngine *) {
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

QCoro::Task<QVariant> Ui::push(View view, const QVariantMap &args) {
    // The id is taken before the emit. A script may answer inside the emit, and the awaiter then
    // finds the result already stored.
    const int id = m_nextId++;
    emit pushRequested(id, ViewRegistry::name(view), args);
    co_return co_await awaitResult(id);
}

QCoro::Task<QVariant> Ui::sheet(View view, const QVariantMap &args, SheetKind kind) {
    const int id = m_nextId++;
    emit sheetRequested(id, ViewRegistry::name(view), args, kind);
    co_return co_await awaitResult(id);
}

QCoro::Task<bool> Ui::confirm(const QString &title, const QString &text, const QString &cancelLabel,
                              const QString &actionLabel, bool danger) {
    const int id = m_nextId++;
    emit confirmRequested(id, title, text, cancelLabel, actionLabel, danger);
    const QVariant answer = co_await awaitResult(id);
    co_return answer.toBool();
}

QCoro::Task<QString> Ui::pickImage() {
    const int id = m_nextId++;
    emit pickImageRequested(id);
    const QVariant answer = co_await awaitResult(id);
    // The window answers with a file URL, a script with a plain path.
    if (answer.typeId() == QMetaType::QUrl)
        co_return answer.toUrl().toLocalFile();
    co_return answer.toString();
}

void Ui::message(const QString &text, Tone tone, int durationMs, const QString &actionLabel,
                 std::function<void()> action, const QString &iconName) {
    int actionId = 0;
    // An action id of 0 means the bar has no action. A label without a callable, or a callable
    // without a label, shows no button.
    if (!actionLabel.isEmpty() && action) {
        actionId = m_nextId++;
        m_actions.insert(actionId, std::move(action));
    }
    emit messageRequested(text, toneColor(tone), durationMs, actionId ? actionLabel : QString(), actionId,
                          iconName);
}

void Ui::replaceAll(View view, const QVariantMap &args) {
    emit replaceRequested(ViewRegistry::name(view), args);
}

QString Ui::toneColor(Tone tone) {
    switch (tone) {
    case Success:
        return u"#22C55E"_s;
    case Danger:
        return u"#EF4444"_s;
    case Warning:
        return u"#F59E0B"_s;
    case Neutral:
        break;
    }
    // The neutral bar follows the colour mode.
    return AppTheme::instance().messageBar().name();
}

void Ui::finish(int requestId, const QVariant &result) {
    // Ignores ids never handed out and ids already answered whose result is still unclaimed. For
    // example, with m_nextId at 5, finish(7) and finish(0) do nothing.
    if (requestId <= 0 || requestId >= m_nextId || m_results.contains(requestId))
        return;
    m_results.insert(requestId, result);
    emit finished(requestId);
    // The flow goes on from the event loop, not from inside the window's handler that answered.
    if (const auto handle = m_waiting.take(requestId))
        QTimer::singleShot(0, this, [handle] { handle.resume(); });
}

void Ui::closeTop(const QVariant &result) {
    emit closeTopRequested(result);
}

void Ui::triggerMessageAction(int actionId) {
    // take() removes the action, so each runs at most once. An unknown id yields an empty
    // function, which is skipped.
    const auto action = m_actions.take(actionId);
    if (action)
        action();
}
