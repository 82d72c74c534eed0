#pragma once

#include "services/view_registry.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <coroutine>
#include <functional>

class QQmlEngine;
class QJSEngine;

// What a C++ flow asks of the window: push a screen and wait for its result, open a sheet or a
// confirmation and wait for the answer, show a message bar, replace the whole stack. The window
// (qml/Main.qml) carries the requests out; tests answer them from a script. Flows therefore run as one
// coroutine in C++ without a window.
class Ui : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Tone { Neutral, Success, Danger, Warning };
    Q_ENUM(Tone)
    enum SheetKind { BottomSheet, SidePanel };
    Q_ENUM(SheetKind)

    static Ui &instance();
    static Ui *create(QQmlEngine *, QJSEngine *);

    // `view` is the registered view to open (the window gets its name), `args` become its initial
    // properties. Each resumes with what the view closed with
    // (an invalid QVariant when it was dismissed, e.g. with Escape).
    QCoro::Task<QVariant> push(View view, const QVariantMap &args = {});
    QCoro::Task<QVariant> sheet(View view, const QVariantMap &args = {}, SheetKind kind = BottomSheet);
    // True when the action was chosen, false on cancel or dismissal.
    QCoro::Task<bool> confirm(const QString &title, const QString &text, const QString &cancelLabel,
                              const QString &actionLabel, bool danger = false);
    // The platform's picker for one picture: its local path, or "" when nothing was chosen.
    QCoro::Task<QString> pickImage();
    // `iconName`: a Material icon shown before the text, none when empty.
    void message(const QString &text, Tone tone = Neutral, int durationMs = 4000,
                 const QString &actionLabel = {}, std::function<void()> action = {},
                 const QString &iconName = {});
    void replaceAll(View view, const QVariantMap &args = {});

    // Message bar colours.
    static QString toneColor(Tone tone);

    // Called by the window when a request ends (a screen popped, a sheet closed, a dialog answered).
    Q_INVOKABLE void finish(int requestId, const QVariant &result);
    // Called by a view that closes itself with a result: the window closes the top-most request.
    Q_INVOKABLE void closeTop(const QVariant &result = {});
    Q_INVOKABLE void triggerMessageAction(int actionId);

signals:
    void pushRequested(int requestId, const QString &view, const QVariantMap &args);
    void sheetRequested(int requestId, const QString &view, const QVariantMap &args, int kind);
    void confirmRequested(int requestId, const QString &title, const QString &text,
                          const QString &cancelLabel, const QString &actionLabel, bool danger);
    void pickImageRequested(int requestId);
    void messageRequested(const QString &text, const QString &color, int durationMs,
                          const QString &actionLabel, int actionId, const QString &iconName);
    void replaceRequested(const QString &view, const QVariantMap &args);
    void closeTopRequested(const QVariant &result);
    void finished(int requestId);

private:
    Ui() = default;

    // Suspends a flow until its request is finished; the answer may already be there.
    struct ResultAwaiter {
        Ui *ui;
        int requestId;
        bool await_ready() const { return ui->m_results.contains(requestId); }
        void await_suspend(std::coroutine_handle<> handle) { ui->m_waiting.insert(requestId, handle); }
        QVariant await_resume() { return ui->m_results.take(requestId); }
    };
    ResultAwaiter awaitResult(int requestId) { return {this, requestId}; }

    int m_nextId = 1;
    QHash<int, QVariant> m_results;
    QHash<int, std::coroutine_handle<>> m_waiting;
    QHash<int, std::function<void()>> m_actions;
};
