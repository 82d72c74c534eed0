#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

class PortalAuthService;

// "Confirma con tu contraseña": the last step of deleting the portal access. While the request is on
// its way the dialog cannot be closed; once the server has taken it, nothing of the portal session
// stays on this computer (secure store, preferences, the kept copies of the portal's photos), even if
// the dialog went away meanwhile, and the sign-in screen replaces everything.
class PortalEliminarForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the account section")
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString error READ error NOTIFY estadoChanged)
    Q_PROPERTY(bool deleting READ deleting NOTIFY estadoChanged)

public:
    explicit PortalEliminarForm(PortalAuthService *portal, QObject *parent = nullptr);

    QString password() const { return m_password; }
    void setPassword(const QString &v);
    QString error() const { return m_error; }
    bool deleting() const { return m_deleting; }

    void cerrada() { m_abierta = false; }

    Q_INVOKABLE void eliminar();
    // A deletion on its way cannot be taken back: the dialog stays (Escape, a press outside, "Cancelar")
    // until the server has answered.
    Q_INVOKABLE bool puedeCerrar() const { return !m_deleting; }
    Q_INVOKABLE void cancelar();

signals:
    void passwordChanged();
    void estadoChanged();

private:
    QCoro::Task<> _eliminar();
    // What follows the server's yes; it runs even when the dialog is gone, so it holds nothing of it.
    static QCoro::Task<> borrarSesionLocal(QPointer<PortalAuthService> portal, QString msg);
    void _setEstado(bool deleting, const QString &error);

    QPointer<PortalAuthService> m_portal;
    QString m_password;
    QString m_error;
    bool m_deleting = false;
    bool m_abierta = true;
};
