/*
 * Holds the shared lifetime and busy state of sheet forms. send() runs one request at a time and
 * hands its answer to answered(). It then deletes the form if sheetClosed() arrived meanwhile.
 * Otherwise sheetClosed() deletes the form itself once no request is running.
 */
#include "screens/sheet_form.h"

#include "services/auth_service.h"
#include "services/failure.h"
#include "services/ui.h"

#include <QScopeGuard>

SheetForm::SheetForm(AuthService *auth, QObject *parent) : QObject(parent), m_auth(auth) {}

AuthService *SheetForm::auth() const {
    return m_auth;
}

void SheetForm::sheetClosed() {
    m_sheetOpen = false;
    if (!m_busy)
        deleteLater();
}

void SheetForm::cancelar() {
    if (!m_busy)
        Ui::instance().closeTop(false);
}

QCoro::Task<> SheetForm::send(QPointer<const QObject> service, Request request) {
    if (m_busy)
        co_return;
    QPointer self(this);
    // This failure answer stands when `service` is null, so answered() still receives an answer
    // object.
    QVariantMap answer = failureAnswer(FailureKind::Auth, describe(FailureKind::Auth));
    {
        _setBusy(true);
        // The guard turns busy off when the inner scope is left, whichever way that happens, and
        // only if the form still exists.
        const auto done = qScopeGuard([self] {
            if (self)
                self->_setBusy(false);
        });
        if (service)
            answer = co_await request();
    }
    // Gone only with the screen that owns it: there is nobody left to tell.
    if (!self)
        co_return;
    answered(answer);
    // self is checked again because answered() runs the derived form's code before the sheet state
    // is read.
    if (self && !m_sheetOpen)
        deleteLater();
}

QCoro::Task<> SheetForm::post(QString path, Http::Fields fields) {
    QPointer<AuthService> auth = m_auth;
    return send(auth.data(), [auth, path, fields] { return auth->post(path, fields); });
}

void SheetForm::closeSheet(bool ok) {
    if (m_sheetOpen)
        emit closeRequested(ok);
}

void SheetForm::tell(const QString &text, bool ok) {
    Ui::instance().message(text, ok ? Ui::Success : Ui::Danger);
}

void SheetForm::setError(const QString &error) {
    if (error == m_error)
        return;
    m_error = error;
    emit errorChanged();
}

void SheetForm::_setBusy(bool busy) {
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}
