#pragma once

#include "services/http.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class AuthService;

// Creates a staff account (an invitation e-mail by default, or a password chosen here) or edits one.
// Closes with true after a save. The chosen password lives only in this form: it is sent once and
// dropped when the save succeeds or the form goes away.
class UsuarioFormScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The record being edited; empty for a new account. Fills the fields when set.
    Q_PROPERTY(QVariantMap usuario READ usuario WRITE setUsuario NOTIFY modoChanged)
    // The role table from the users list: {codigo, label} in the server's order.
    Q_PROPERTY(QVariantList roles READ roles WRITE setRoles NOTIFY modoChanged)
    Q_PROPERTY(bool editando READ editando NOTIFY modoChanged)
    Q_PROPERTY(QString titulo READ titulo NOTIFY modoChanged)
    // The drop-down: {codigo, label} in table order.
    Q_PROPERTY(QVariantList opcionesRol READ opcionesRol NOTIFY modoChanged)
    Q_PROPERTY(int rolIndex READ rolIndex NOTIFY camposChanged)

    Q_PROPERTY(QString nombre READ nombre WRITE setNombre NOTIFY camposChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY camposChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY camposChanged)
    Q_PROPERTY(QString rol READ rol WRITE setRol NOTIFY camposChanged)
    Q_PROPERTY(bool invitar READ invitar WRITE setInvitar NOTIFY camposChanged)
    Q_PROPERTY(bool obscure READ obscure WRITE setObscure NOTIFY camposChanged)

    Q_PROPERTY(bool mostrarInvitar READ mostrarInvitar NOTIFY modoChanged)
    Q_PROPERTY(QString invitarSubtitulo READ invitarSubtitulo NOTIFY camposChanged)
    Q_PROPERTY(bool mostrarPassword READ mostrarPassword NOTIFY camposChanged)
    Q_PROPERTY(QString passwordLabel READ passwordLabel NOTIFY modoChanged)
    Q_PROPERTY(QString botonTexto READ botonTexto NOTIFY modoChanged)
    Q_PROPERTY(QString nota READ nota NOTIFY camposChanged)

    Q_PROPERTY(QString nombreError READ nombreError NOTIFY erroresChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY erroresChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY erroresChanged)
    Q_PROPERTY(QString error READ error NOTIFY erroresChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    static constexpr const char *kCrear = "/desktop/usuarios/api/crear_usuario.php";
    static constexpr const char *kEditar = "/desktop/usuarios/api/editar_usuario.php";

    explicit UsuarioFormScreen(QObject *parent = nullptr);
    explicit UsuarioFormScreen(AuthService *auth, QObject *parent = nullptr);
    ~UsuarioFormScreen() override;

    QVariantMap usuario() const { return m_usuario; }
    void setUsuario(const QVariantMap &usuario);
    QVariantList roles() const { return m_roles; }
    void setRoles(const QVariantList &roles);
    bool editando() const { return !m_usuario.isEmpty(); }
    QString titulo() const;
    QVariantList opcionesRol() const;
    int rolIndex() const;

    QString nombre() const { return m_nombre; }
    void setNombre(const QString &v);
    QString email() const { return m_email; }
    void setEmail(const QString &v);
    QString password() const { return m_password; }
    void setPassword(const QString &v);
    QString rol() const { return m_rol; }
    void setRol(const QString &v);
    bool invitar() const { return m_invitar; }
    void setInvitar(bool v);
    bool obscure() const { return m_obscure; }
    void setObscure(bool v);

    bool mostrarInvitar() const { return !editando(); }
    QString invitarSubtitulo() const;
    bool mostrarPassword() const { return editando() || !m_invitar; }
    QString passwordLabel() const;
    QString botonTexto() const;
    QString nota() const;

    QString nombreError() const { return m_nombreError; }
    QString emailError() const { return m_emailError; }
    QString passwordError() const { return m_passwordError; }
    QString error() const { return m_error; }
    bool saving() const { return m_saving; }

    // The request of a save as it would go out now: path and fields in order.
    QString ruta() const;
    Http::Fields campos() const;

    // "Guardar", the bottom button and Enter in the password field.
    Q_INVOKABLE void guardar();
    // The banner's close button.
    Q_INVOKABLE void limpiarError();

signals:
    void modoChanged();
    void camposChanged();
    void erroresChanged();
    void savingChanged();

private:
    QCoro::Task<> _save();
    // Field checks; true when every field passes.
    bool _validar();
    void _setError(const QString &error);
    void _setSaving(bool saving);
    void _olvidarPassword();
    // The message bar after a good answer: text and whether it is the amber one.
    struct Aviso {
        QString texto;
        bool parcial = false;
    };
    Aviso _avisoGuardado(const QVariantMap &answer) const;
    void _cerrar(const QVariantMap &answer);

    QPointer<AuthService> m_auth;
    QVariantMap m_usuario;
    QVariantList m_roles;
    QString m_nombre;
    QString m_email;
    QString m_password;
    QString m_rol;
    bool m_invitar = true;
    bool m_obscure = true;
    bool m_saving = false;
    QString m_nombreError;
    QString m_emailError;
    QString m_passwordError;
    QString m_error;
};
