#pragma once

#include "screens/sheet_form.h"
#include "utils/fuerza_password.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AuthService;

// What the two "Cambiar contraseña" dialogs (settings and portal) hold alike: the current password,
// the new one with its strength, its repetition, and the sending on the sheet-form base. Each dialog
// checks, sends and reads the answer in its own way.
class CambioPassword : public SheetForm {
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
    Q_PROPERTY(bool saving READ busy NOTIFY busyChanged)

public:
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
    bool saving() const { return busy(); }

    // Checks, then sends; one sending at a time.
    Q_INVOKABLE void guardar();

signals:
    void camposChanged();

protected:
    CambioPassword(AuthService *auth, QObject *parent);

    // The first failing check's message, or "".
    virtual QString _revisar() const = 0;
    // Sends the passwords as typed.
    virtual void _enviar() = 0;
    // Empties the three passwords.
    void _vaciar();

private:
    QString m_actual;
    QString m_nueva;
    QString m_repetida;
    FuerzaPassword m_fuerza = FuerzaPassword::porLongitud(QString());
};
