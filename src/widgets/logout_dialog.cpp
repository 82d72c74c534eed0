/*
 * LogoutDialog runs the sign-out coroutine and deletes itself. showLogoutDialog creates it, hands
 * it to the sheet and awaits the sheet closing before calling _sheetClosed. The flags m_busy,
 * m_sheetOpen and m_finished decide which of _run and _sheetClosed comes last and calls
 * deleteLater.
 */
#include "widgets/logout_dialog.h"

#include "services/auth_service.h"
#include "services/ui.h"
#include "services/view_registry.h"

#include <QPointer>

using namespace Qt::StringLiterals;

LogoutDialog::LogoutDialog(Action signOut, std::function<void()> followUp, QObject *parent)
    : QObject(parent), m_signOut(std::move(signOut)), m_followUp(std::move(followUp)) {}

void LogoutDialog::confirm() {
    // m_busy is never cleared, so the action runs at most once.
    if (m_busy)
        return;
    m_busy = true;
    emit busyChanged();
    _run();
}

QCoro::Task<> LogoutDialog::_run() {
    QPointer self(this);
    co_await m_signOut();
    if (!self)
        co_return;
    emit signedOut();
    if (m_followUp)
        m_followUp();
    // The follow-up may replace the screens and take the dialog with them.
    if (!self)
        co_return;
    m_finished = true;
    if (!m_sheetOpen)
        deleteLater();
}

// The dialog lives until both the sheet is gone and a started sign-out has finished.
void LogoutDialog::_sheetClosed() {
    m_sheetOpen = false;
    // Not busy means no sign-out was started, so nothing is left to wait for.
    if (!m_busy || m_finished)
        deleteLater();
}

QCoro::Task<> showLogoutDialog(LogoutDialog::Action signOut, std::function<void()> followUp) {
    QPointer dialog(new LogoutDialog(std::move(signOut), std::move(followUp)));
    // Built outside the co_await: GCC 12 mishandles string literals inside a co_await's arguments.
    const View view = View::LogoutSheet;
    QVariantMap args;
    args.insert(u"dialog"_s, QVariant::fromValue(dialog.data()));
    co_await Ui::instance().sheet(view, args);
    if (dialog)
        dialog->_sheetClosed();
}

void showStaffLogout(AuthService *auth, QObject *screen) {
    // Guarded so the lambdas skip a service or screen already destroyed when they run.
    QPointer<AuthService> session(auth);
    QPointer<QObject> shown(screen);
    showLogoutDialog(
        [session]() -> QCoro::Task<> {
            if (session)
                co_await session->logout();
        },
        [shown] {
            if (shown)
                Ui::instance().replaceAll(View::Login);
        });
}
