#pragma once

#include "utils/fuerza_password.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class AuthService;

// The "Cambiar contraseña" sheet of the settings. The three passwords are sent as typed and are
// cleared once the server has answered, whether it took the change or not.
class AjustesPasswordForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the settings screen")
    Q_PROPERTY(QString actual READ actual WRITE setActual NOTIFY camposChanged)
    Q_PROPERTY(QString nueva READ nueva WRITE setNueva NOTIFY camposChanged)
    Q_PROPERTY(QString repetida READ repetida WRITE setRepetida NOTIFY camposChanged)
    Q_PROPERTY(bool actualOculta READ actualOculta WRITE setActualOculta NOTIFY camposChanged)
    // Governs both the new password and its confirmation.
    Q_PROPERTY(bool nuevaOculta READ nuevaOculta WRITE setNuevaOculta NOTIFY camposChanged)
    Q_PROPERTY(bool fuerzaVisible READ fuerzaVisible NOTIFY camposChanged)
    Q_PROPERTY(qreal fuerzaValor READ fuerzaValor NOTIFY camposChanged)
    Q_PROPERTY(QString fuerzaTexto READ fuerzaTexto NOTIFY camposChanged)
    Q_PROPERTY(QColor fuerzaColor READ fuerzaColor NOTIFY camposChanged)
    Q_PROPERTY(QString error READ error NOTIFY estadoChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY estadoChanged)

public:
    explicit AjustesPasswordForm(AuthService *auth, QObject *parent = nullptr);
    ~AjustesPasswordForm() override;

    QString actual() const { return m_actual; }
    void setActual(const QString &v);
    QString nueva() const { return m_nueva; }
    void setNueva(const QString &v);
    QString repetida() const { return m_repetida; }
    void setRepetida(const QString &v);
    bool actualOculta() const { return m_actualOculta; }
    void setActualOculta(bool v);
    bool nuevaOculta() const { return m_nuevaOculta; }
    void setNuevaOculta(bool v);
    bool fuerzaVisible() const { return !m_nueva.isEmpty(); }
    qreal fuerzaValor() const { return m_fuerza.valor; }
    QString fuerzaTexto() const { return fuerzaVisible() ? m_fuerza.etiqueta : QString(); }
    QColor fuerzaColor() const { return m_fuerza.color; }
    QString error() const { return m_error; }
    bool saving() const { return m_saving; }

    void cerrada() { m_abierta = false; }

    Q_INVOKABLE void guardar();
    Q_INVOKABLE void cancelar();

signals:
    void camposChanged();
    void estadoChanged();
    void cambiada();

private:
    QCoro::Task<> _guardar();
    QString _revisar() const;
    void _setEstado(bool saving, const QString &error);
    void _vaciar();

    QPointer<AuthService> m_auth;
    QString m_actual;
    QString m_nueva;
    QString m_repetida;
    bool m_actualOculta = true;
    bool m_nuevaOculta = true;
    FuerzaPassword m_fuerza = FuerzaPassword::porLongitud(QString());
    QString m_error;
    bool m_saving = false;
    bool m_abierta = true;
};
