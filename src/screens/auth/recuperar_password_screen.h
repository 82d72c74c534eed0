#pragma once

#include "screens/auth/countdown.h"
#include "utils/fuerza_password.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

// A new password with a six-digit code sent by e-mail, in three steps (e-mail, code, new password),
// for staff accounts (public recovery endpoint) and portal accounts. In invitation mode a new staff
// member starts at the code step with the code of the invitation e-mail. On success the screen
// closes itself and hands back the e-mail address it used.
class RecuperarPasswordScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool portal READ portal WRITE setPortal NOTIFY modoChanged)
    // Setting it also puts the screen on its first step (the code step in invitation mode).
    Q_PROPERTY(bool invitacion READ invitacion WRITE setInvitacion NOTIFY modoChanged)
    Q_PROPERTY(QString titulo READ titulo NOTIFY modoChanged)
    Q_PROPERTY(int paso READ paso NOTIFY pasoChanged)
    Q_PROPERTY(QString tituloPaso READ tituloPaso NOTIFY estadoChanged)
    Q_PROPERTY(QString textoPaso READ textoPaso NOTIFY estadoChanged)

    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(bool emailValido READ emailValido NOTIFY emailChanged)
    // Digits only, six at most; the sixth digit checks the code at once.
    Q_PROPERTY(QString codigo READ codigo WRITE setCodigo NOTIFY codigoChanged)
    Q_PROPERTY(QString nueva READ nueva WRITE setNueva NOTIFY passwordsChanged)
    Q_PROPERTY(QString repetida READ repetida WRITE setRepetida NOTIFY passwordsChanged)
    Q_PROPERTY(
        bool passwordsHidden READ passwordsHidden WRITE setPasswordsHidden NOTIFY passwordsHiddenChanged)

    Q_PROPERTY(bool busy READ busy NOTIFY estadoChanged)
    // The request running now ("enviar", "reenviar", "validar", "guardar"), so that only the button
    // that started it shows the progress indicator; "" while idle.
    Q_PROPERTY(QString enCurso READ enCurso NOTIFY estadoChanged)
    Q_PROPERTY(QString error READ error NOTIFY estadoChanged)
    Q_PROPERTY(QString info READ info NOTIFY estadoChanged)
    Q_PROPERTY(int cuenta READ cuenta NOTIFY estadoChanged)
    Q_PROPERTY(QString reenviarTexto READ reenviarTexto NOTIFY estadoChanged)
    Q_PROPERTY(bool reenviarHabilitado READ reenviarHabilitado NOTIFY estadoChanged)

    // The repeated password's own message while it differs from the new one.
    Q_PROPERTY(QString noCoincide READ noCoincide NOTIFY passwordsChanged)
    Q_PROPERTY(bool fuerzaVisible READ fuerzaVisible NOTIFY passwordsChanged)
    Q_PROPERTY(qreal fuerzaValor READ fuerzaValor NOTIFY passwordsChanged)
    Q_PROPERTY(QString fuerzaTexto READ fuerzaTexto NOTIFY passwordsChanged)
    Q_PROPERTY(QColor fuerzaColor READ fuerzaColor NOTIFY passwordsChanged)

public:
    static constexpr int kEsperaSegundos = 60;
    static constexpr int kDigitos = 6;

    // The e-mail of every request: trimmed and in lower case.
    static QString normalizarEmail(const QString &email);
    static bool esEmailValido(const QString &email);
    // What the code field keeps of a typed or pasted text: its digits 0-9, six at most.
    static QString soloDigitos(const QString &text);

    explicit RecuperarPasswordScreen(QObject *parent = nullptr);

    bool portal() const { return m_portal; }
    void setPortal(bool portal);
    bool invitacion() const { return m_invitacion; }
    void setInvitacion(bool invitacion);
    QString titulo() const;
    int paso() const { return m_paso; }
    QString tituloPaso() const;
    QString textoPaso() const;

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    // `_email`
    QString emailNormalizado() const { return normalizarEmail(m_email); }
    bool emailValido() const { return esEmailValido(emailNormalizado()); }
    QString codigo() const { return m_codigo; }
    void setCodigo(const QString &codigo);
    QString nueva() const { return m_nueva; }
    void setNueva(const QString &nueva);
    QString repetida() const { return m_repetida; }
    void setRepetida(const QString &repetida);
    bool passwordsHidden() const { return m_passwordsHidden; }
    void setPasswordsHidden(bool hidden);

    bool busy() const { return !m_enCurso.isEmpty(); }
    QString enCurso() const { return m_enCurso; }
    QString error() const { return m_error; }
    QString info() const { return m_info; }
    int cuenta() const { return m_cuenta.remaining(); }
    QString reenviarTexto() const;
    bool reenviarHabilitado() const;

    QString noCoincide() const;
    bool fuerzaVisible() const { return !m_nueva.isEmpty(); }
    qreal fuerzaValor() const { return m_fuerza.valor; }
    QString fuerzaTexto() const { return fuerzaVisible() ? m_fuerza.etiqueta : QString(); }
    QColor fuerzaColor() const { return m_fuerza.color; }

    // The clock of the wait before a new code (tests drive it).
    Countdown &countdown() { return m_cuenta; }

    // "Enviarme el código", Enter in the e-mail field, and the resend button (reenvio true).
    Q_INVOKABLE void enviarCodigo(bool reenvio = false);
    // "Continuar", Enter or the sixth digit in the code field.
    Q_INVOKABLE void validarCodigo();
    // "Guardar contraseña" and Enter in the repeated password.
    Q_INVOKABLE void guardar();
    // "Cambiar correo": back to the e-mail step; the wait keeps running.
    Q_INVOKABLE void cambiarCorreo();

signals:
    void modoChanged();
    void pasoChanged();
    void estadoChanged();
    void emailChanged();
    void codigoChanged();
    void passwordsChanged();
    void passwordsHiddenChanged();

private:
    QCoro::Task<> _enviarCodigo(bool reenvio);
    QCoro::Task<> _validarCodigo();
    QCoro::Task<> _guardar();
    // The three requests, staff or portal.
    QCoro::Task<QVariantMap> _solicitar(QString email);
    QCoro::Task<QVariantMap> _verificar(QString email, QString codigo);
    QCoro::Task<QVariantMap> _cambiar(QString email, QString codigo, QString password);
    void _iniciarCuenta();
    void _setPaso(int paso);
    void _setEnCurso(const QString &accion);
    void _setMensajes(const QString &error, const QString &info);

    bool m_portal = false;
    bool m_invitacion = false;
    int m_paso = 0;
    QString m_email;
    QString m_codigo;
    QString m_nueva;
    QString m_repetida;
    bool m_passwordsHidden = true;
    QString m_enCurso;
    QString m_error;
    QString m_info;
    FuerzaPassword m_fuerza = FuerzaPassword::de(QString());
    Countdown m_cuenta;
};
