#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

class PortalAuthService;

// "Confirma con tu contraseña": the last step of deleting the portal access. After the server has
// taken it, nothing of the portal session stays on this computer (secure store, preferences, the
// kept copies of the portal's photos) and the sign-in screen replaces everything.
class PortalEliminarForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the account section")
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString error READ error NOTIFY estadoChanged)
    Q_PROPERTY(bool deleting READ deleting NOTIFY estadoChanged)

public:
    // `fotos`: the photos the portal has shown, whose kept copies go with the session.
    PortalEliminarForm(PortalAuthService *portal, QList<QUrl> fotos, QObject *parent = nullptr);

    QString password() const { return m_password; }
    void setPassword(const QString &v);
    QString error() const { return m_error; }
    bool deleting() const { return m_deleting; }

    void cerrada() { m_abierta = false; }

    Q_INVOKABLE void eliminar();
    Q_INVOKABLE void cancelar();

signals:
    void passwordChanged();
    void estadoChanged();

private:
    QCoro::Task<> _eliminar();
    void _setEstado(bool deleting, const QString &error);

    QPointer<PortalAuthService> m_portal;
    QList<QUrl> m_fotos;
    QString m_password;
    QString m_error;
    bool m_deleting = false;
    bool m_abierta = true;
};
