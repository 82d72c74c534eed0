#pragma once

#include "utils/fuerza_password.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

// What the two "Cambiar contraseña" dialogs (settings and portal) hold alike: the current password,
// the new one with its strength, its repetition, and the sending state. Each dialog checks and sends
// in its own way.
class CambioPassword : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A password dialog")
    Q_PROPERTY(QString actual READ actual WRITE setActual NOTIFY camposChanged)
    Q_PROPERTY(QString nueva READ nueva WRITE setNueva NOTIFY camposChanged)
    Q_PROPERTY(QString repetida READ repetida WRITE setRepetida NOTIFY camposChanged)
    Q_PROPERTY(bool fuerzaVisible READ fuerzaVisible NOTIFY camposChanged)
    Q_PROPERTY(qreal fuerzaValor READ fuerzaValor NOTIFY camposChanged)
    Q_PROPERTY(QString fuerzaTexto READ fuerzaTexto NOTIFY camposChanged)
    Q_PROPERTY(QColor fuerzaColor READ fuerzaColor NOTIFY camposChanged)
    Q_PROPERTY(QString error READ error NOTIFY estadoChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY estadoChanged)

public:
    using QObject::QObject;
    ~CambioPassword() override;

    QString actual() const { return m_actual; }
    void setActual(const QString &v);
    QString nueva() const { return m_nueva; }
    void setNueva(const QString &v);
    QString repetida() const { return m_repetida; }
    void setRepetida(const QString &v);
    bool fuerzaVisible() const { return !m_nueva.isEmpty(); }
    qreal fuerzaValor() const { return m_fuerza.valor; }
    QString fuerzaTexto() const { return fuerzaVisible() ? m_fuerza.etiqueta : QString(); }
    QColor fuerzaColor() const { return m_fuerza.color; }
    QString error() const { return m_error; }
    bool saving() const { return m_saving; }

    // The dialog is gone: a late answer changes nothing.
    void cerrada() { m_abierta = false; }
    bool abierta() const { return m_abierta; }

    // One sending at a time.
    Q_INVOKABLE void guardar();

signals:
    void camposChanged();
    void estadoChanged();

protected:
    virtual QCoro::Task<> _guardar() = 0;
    void _setEstado(bool saving, const QString &error);
    // Empties the three passwords.
    void _vaciar();

private:
    QString m_actual;
    QString m_nueva;
    QString m_repetida;
    FuerzaPassword m_fuerza = FuerzaPassword::porLongitud(QString());
    QString m_error;
    bool m_saving = false;
    bool m_abierta = true;
};
