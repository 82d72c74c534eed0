#pragma once

#include "screens/sheet_form.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

class AuthService;

// The "Editar perfil" sheet of the settings: name, e-mail and telephone; a new e-mail address asks
// for the current password. Closes the sheet after a save the server accepted. A save answered after
// the sheet went away still reaches the settings screen (what the server took must show there), and a
// refusal is then told in the message bar.
class AjustesPerfilForm : public SheetForm {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the settings screen")
    Q_PROPERTY(QString nombre READ nombre WRITE setNombre NOTIFY camposChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY camposChanged)
    Q_PROPERTY(QString telefono READ telefono WRITE setTelefono NOTIFY camposChanged)
    Q_PROPERTY(QString passwordActual READ passwordActual WRITE setPasswordActual NOTIFY camposChanged)
    Q_PROPERTY(bool actualOculta READ actualOculta WRITE setActualOculta NOTIFY camposChanged)
    // The current password is asked for while the address differs from the signed-in one (case aside).
    Q_PROPERTY(bool pideActual READ pideActual NOTIFY camposChanged)
    Q_PROPERTY(bool saving READ busy NOTIFY busyChanged)

public:
    AjustesPerfilForm(AuthService *auth, const QString &telefono, QObject *parent = nullptr);

    QString nombre() const { return m_nombre; }
    void setNombre(const QString &v);
    QString email() const { return m_email; }
    void setEmail(const QString &v);
    QString telefono() const { return m_telefono; }
    void setTelefono(const QString &v);
    QString passwordActual() const { return m_passwordActual; }
    void setPasswordActual(const QString &v);
    bool actualOculta() const { return m_actualOculta; }
    void setActualOculta(bool v);
    bool pideActual() const;
    bool saving() const { return busy(); }

    Q_INVOKABLE void guardar();

signals:
    void camposChanged();
    // The server took the change; the telephone as saved.
    void guardado(const QString &telefono);

private:
    // The first failing check's message, or "".
    QString _revisar() const;
    void answered(const QVariantMap &answer) override;

    QString m_nombre;
    QString m_email;
    QString m_telefono;
    QString m_passwordActual;
    bool m_actualOculta = true;
    // The telephone of the save on its way, as sent.
    QString m_telefonoEnviado;
};
