#include "screens/sheet_form.h"

#include "services/auth_service.h"
#include "services/ui.h"

#include <QScopeGuard>

SheetForm::SheetForm(AuthService *auth, QObject *parent) : QObject(parent), m_auth(auth) {}

void SheetForm::sheetClosed() {
    m_sheetOpen = false;
    if (!m_busy)
        deleteLater();
}

QCoro::Task<> SheetForm::post(QString path, Http::Fields fields) {
    if (m_busy)
        co_return;
    QPointer self(this);
    QVariantMap answer = Http::failure(QString());
    {
        _setBusy(true);
        const auto done = qScopeGuard([self] {
            if (self)
                self->_setBusy(false);
        });
        if (m_auth)
            answer = co_await m_auth->post(path, fields);
    }
    // Gone only with the screen that owns it: there is nobody left to tell.
    if (!self)
        co_return;
    answered(answer);
    if (self && !m_sheetOpen)
        deleteLater();
}

void SheetForm::closeSheet(bool ok) {
    if (m_sheetOpen)
        emit closeRequested(ok);
}

void SheetForm::tell(const QString &text, bool ok) {
    Ui::instance().message(text, ok ? Ui::Success : Ui::Danger);
}

void SheetForm::_setBusy(bool busy) {
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}
