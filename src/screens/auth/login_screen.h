#pragma once

#include "services/view_registry.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

// The one sign-in screen of both audiences: staff ("EQUIPO", the back office) and students and
// models (the portal). It checks the fields, signs in through the audience's session service and
// leads to password recovery, staff invitations and, for the portal, first-time activation.
class LoginScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    // false: staff; true: students and models.
    Q_PROPERTY(bool portal READ portal WRITE setPortal NOTIFY portalChanged)
    Q_PROPERTY(bool passwordHidden READ passwordHidden WRITE setPasswordHidden NOTIFY passwordHiddenChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The error box; "" while none is shown.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString overline READ overline NOTIFY portalChanged)
    // Set by the view when the screen was put on top of others: a sign-in then replaces the whole
    // stack by the shell. As the root screen it is replaced by the root's own choice.
    Q_PROPERTY(bool shownOnTop READ shownOnTop WRITE setShownOnTop NOTIFY shownOnTopChanged)

public:
    struct FieldErrors {
        QString email;
        QString password;
        bool ok() const { return email.isEmpty() && password.isEmpty(); }
    };
    // The checks made before a request: an e-mail with an "@" and a password.
    static FieldErrors check(const QString &email, const QString &password);

    explicit LoginScreen(QObject *parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    bool portal() const { return m_portal; }
    void setPortal(bool portal);
    bool passwordHidden() const { return m_passwordHidden; }
    void setPasswordHidden(bool hidden);
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    QString emailError() const { return m_fieldErrors.email; }
    QString passwordError() const { return m_fieldErrors.password; }
    QString overline() const;
    bool shownOnTop() const { return m_shownOnTop; }
    void setShownOnTop(bool shownOnTop);

    // A tab of the audience toggle: sets the audience and clears the error (also for the tab
    // already chosen).
    Q_INVOKABLE void elegirAudiencia(bool portal);
    // "Entrar" and Enter in the password field.
    Q_INVOKABLE void login();
    // "¿Olvidaste tu contraseña?" (invitation false) and "Tengo un código de invitación" (true).
    Q_INVOKABLE void abrirRecuperar(bool invitacion);
    Q_INVOKABLE void abrirActivacion();

signals:
    void emailChanged();
    void passwordChanged();
    void portalChanged();
    void passwordHiddenChanged();
    void busyChanged();
    void errorChanged();
    void fieldErrorsChanged();
    void shownOnTopChanged();

private:
    QCoro::Task<> _login();
    QCoro::Task<> _abrirRecuperar(bool invitacion);
    void _signedIn(bool portal);
    void _setBusy(bool busy);
    void _setError(const QString &error);
    void _setFieldErrors(const FieldErrors &errors);

    QString m_email;
    QString m_password;
    bool m_portal = false;
    bool m_passwordHidden = true;
    bool m_busy = false;
    QString m_error;
    FieldErrors m_fieldErrors;
    bool m_shownOnTop = false;
};
