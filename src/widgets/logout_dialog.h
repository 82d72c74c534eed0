#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>

// The sign-out sheet's state. Confirming runs the sign-out action once (the sheet shows progress
// meanwhile), closes the sheet when it is still open, then runs the follow-up.
class LogoutDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by showLogoutDialog")
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using Action = std::function<QCoro::Task<>()>;

    LogoutDialog(Action signOut, std::function<void()> followUp, QObject *parent = nullptr);

    bool busy() const { return m_busy; }
    Q_INVOKABLE void confirm();

signals:
    void busyChanged();
    // The sign-out has finished: a sheet still showing closes itself now.
    void signedOut();

private:
    friend QCoro::Task<> showLogoutDialog(LogoutDialog::Action, std::function<void()>);
    QCoro::Task<> _run();
    void _sheetClosed();

    Action m_signOut;
    std::function<void()> m_followUp;
    bool m_busy = false;
    bool m_sheetOpen = true;
    bool m_finished = false;
};

// Opens the sign-out sheet over the current screen.
QCoro::Task<> showLogoutDialog(LogoutDialog::Action signOut, std::function<void()> followUp);

class AuthService;
// The staff sign-out of the frame and of the settings: the sheet with the session's logout, then,
// while `screen` is still there, the sign-in screen replaces everything.
void showStaffLogout(AuthService *auth, QObject *screen);
