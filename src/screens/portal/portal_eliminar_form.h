#pragma once

#include "screens/sheet_form.h"
#include "services/http.h"

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

class PortalAuthService;

// "Confirma con tu contraseña": the last step of deleting the portal access. While the request is on
// its way the dialog cannot be closed; once the server has taken it, nothing of the portal session
// stays on this computer (secure store, preferences, the kept copies of the portal's photos), even if
// the dialog went away meanwhile, and the sign-in screen replaces everything.
class PortalEliminarForm : public SheetForm {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the account section")
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool deleting READ busy NOTIFY busyChanged)

public:
    explicit PortalEliminarForm(PortalAuthService *portal, QObject *parent = nullptr);

    QString password() const { return m_password; }
    void setPassword(const QString &v);
    bool deleting() const { return busy(); }

    // A deletion on its way cannot be taken back: the dialog stays (Escape, a press outside, "Cancelar")
    // until the server has answered.
    Q_INVOKABLE void eliminar();

signals:
    void passwordChanged();

private:
    void answered(const QVariantMap &answer) override;
    // The request and what follows the server's yes; it runs to its end even when the dialog is gone,
    // so it holds nothing of it.
    static QCoro::Task<QVariantMap> eliminarYOlvidar(QPointer<PortalAuthService> portal, Http::Fields fields);

    QPointer<PortalAuthService> m_portal;
    QString m_password;
};
