#pragma once

#include "widgets/cambio_password.h"

#include <QtQml/qqmlregistration.h>

class AuthService;

// The "Cambiar contraseña" sheet of the settings. The passwords are sent as typed. An accepted change
// empties the sheet; a refused one keeps what was typed except the password the server turned down.
// An answer that comes after the sheet went away only empties it.
class AjustesPasswordForm : public CambioPassword {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the settings screen")
    Q_PROPERTY(bool actualOculta READ actualOculta WRITE setActualOculta NOTIFY ocultasChanged)
    // Governs both the new password and its confirmation.
    Q_PROPERTY(bool nuevaOculta READ nuevaOculta WRITE setNuevaOculta NOTIFY ocultasChanged)

public:
    explicit AjustesPasswordForm(AuthService *auth, QObject *parent = nullptr);

    bool actualOculta() const { return m_actualOculta; }
    void setActualOculta(bool v);
    bool nuevaOculta() const { return m_nuevaOculta; }
    void setNuevaOculta(bool v);

    // The password a refusal names, read from the server's wording (its only sign of it).
    enum class Rechazada { Ninguna, Actual, Nueva };
    static Rechazada rechazada(const QString &error);

signals:
    void ocultasChanged();
    void cambiada();

private:
    QString _revisar() const override;
    void _enviar() override;
    void answered(const QVariantMap &answer) override;

    bool m_actualOculta = true;
    bool m_nuevaOculta = true;
};
