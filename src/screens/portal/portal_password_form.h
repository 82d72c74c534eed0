#pragma once

#include "utils/fuerza_password.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

class PortalAuthService;

// The portal's "Cambiar contraseña" dialog: the current password, the new one (at least 8, with its
// strength) and its repetition, sent as typed through the portal action "password".
class PortalPasswordForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the account section")
    Q_PROPERTY(QString actual READ actual WRITE setActual NOTIFY camposChanged)
    Q_PROPERTY(QString nueva READ nueva WRITE setNueva NOTIFY camposChanged)
    Q_PROPERTY(QString repetida READ repetida WRITE setRepetida NOTIFY camposChanged)
    // One toggle shows or hides all three.
    Q_PROPERTY(bool visibles READ visibles WRITE setVisibles NOTIFY camposChanged)
    Q_PROPERTY(bool fuerzaVisible READ fuerzaVisible NOTIFY camposChanged)
    Q_PROPERTY(qreal fuerzaValor READ fuerzaValor NOTIFY camposChanged)
    Q_PROPERTY(QString fuerzaTexto READ fuerzaTexto NOTIFY camposChanged)
    Q_PROPERTY(QColor fuerzaColor READ fuerzaColor NOTIFY camposChanged)
    Q_PROPERTY(QString error READ error NOTIFY estadoChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY estadoChanged)

public:
    explicit PortalPasswordForm(PortalAuthService *portal, QObject *parent = nullptr);

    QString actual() const { return m_actual; }
    void setActual(const QString &v);
    QString nueva() const { return m_nueva; }
    void setNueva(const QString &v);
    QString repetida() const { return m_repetida; }
    void setRepetida(const QString &v);
    bool visibles() const { return m_visibles; }
    void setVisibles(bool v);
    bool fuerzaVisible() const { return !m_nueva.isEmpty(); }
    qreal fuerzaValor() const { return m_fuerza.valor; }
    QString fuerzaTexto() const { return fuerzaVisible() ? m_fuerza.etiqueta : QString(); }
    QColor fuerzaColor() const { return m_fuerza.color; }
    QString error() const { return m_error; }
    bool saving() const { return m_saving; }

    // The dialog is gone: a late answer changes nothing.
    void cerrada() { m_abierta = false; }

    Q_INVOKABLE void guardar();
    Q_INVOKABLE void cancelar();

signals:
    void camposChanged();
    void estadoChanged();

private:
    QCoro::Task<> _guardar();
    void _setEstado(bool saving, const QString &error);

    QPointer<PortalAuthService> m_portal;
    QString m_actual;
    QString m_nueva;
    QString m_repetida;
    bool m_visibles = false;
    FuerzaPassword m_fuerza = FuerzaPassword::porLongitud(QString());
    QString m_error;
    bool m_saving = false;
    bool m_abierta = true;
};
