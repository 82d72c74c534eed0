#pragma once

#include "services/view_registry.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class AuthService;

// "Ajustes": the signed-in staff member's account card and picture, profile and password sheets, the
// colour mode, the section opened at start, the way to the users section for administrators, sign-out
// and the program's version.
class AjustesScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString nombre READ nombre NOTIFY cuentaChanged)
    Q_PROPERTY(QString email READ email NOTIFY cuentaChanged)
    // The role in capitals, "" without one (no badge then).
    Q_PROPERTY(QString rol READ rol NOTIFY cuentaChanged)
    Q_PROPERTY(QString monograma READ monograma NOTIFY cuentaChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY cuentaChanged)
    Q_PROPERTY(bool esAdmin READ esAdmin NOTIFY cuentaChanged)
    Q_PROPERTY(bool oscuro READ oscuro NOTIFY cuentaChanged)
    Q_PROPERTY(QString telefono READ telefono NOTIFY telefonoChanged)
    Q_PROPERTY(bool uploading READ uploading NOTIFY uploadingChanged)
    // The start choices {valor, label}: "Inicio", "Personas", "Grupos", "Castings".
    Q_PROPERTY(QVariantList opcionesInicio READ opcionesInicio CONSTANT)
    Q_PROPERTY(int startSection READ startSection NOTIFY startSectionChanged)
    // The start section's place among the choices.
    Q_PROPERTY(int startChoice READ startChoice NOTIFY startSectionChanged)
    // "v" and the version label.
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    static constexpr const char *kPerfil = "/desktop/api/mi_perfil.php";
    static constexpr const char *kStartKey = "start_tab_all_index";
    // Avatars: the centred square, at most this many pixels a side, JPEG of this quality.
    static constexpr int kAvatarLado = 600;
    static constexpr int kAvatarCalidad = 85;

    explicit AjustesScreen(QObject *parent = nullptr);
    explicit AjustesScreen(AuthService *auth, QObject *parent = nullptr);

    QString nombre() const;
    QString email() const;
    QString rol() const;
    QString monograma() const;
    QString avatarUrl() const;
    bool esAdmin() const;
    bool oscuro() const;
    QString telefono() const { return m_telefono; }
    bool uploading() const { return m_uploading; }
    static QVariantList opcionesInicio();
    int startSection() const { return m_startSection; }
    int startChoice() const;
    static QString version();
    int guardadosPerfil() const { return m_guardadosPerfil; }

    // A stored start section as the settings show it: one of 0, 1, 2, 4, else 0.
    static int startSectionOf(const QVariant &stored);
    static QString monogramaDe(const QString &nombre);

    // The picture: its sheet, then the picker and the upload (not while one runs).
    Q_INVOKABLE void abrirFoto();
    // The profile sheet, once the profile has loaded (loaded now when it has not; a message when that
    // fails). Not while it is being opened or shown.
    Q_INVOKABLE void abrirPerfil();
    Q_INVOKABLE void abrirPassword();
    Q_INVOKABLE void setOscuro(bool oscuro);
    // A start choice by its section index; stored at once.
    Q_INVOKABLE void elegirInicio(int valor);
    Q_INVOKABLE void irAUsuarios();
    Q_INVOKABLE void cerrarSesion();

    QCoro::Task<> _loadPerfil();
    QCoro::Task<> _subirAvatar();

signals:
    void cuentaChanged();
    void telefonoChanged();
    void uploadingChanged();
    void startSectionChanged();

private:
    QCoro::Task<> _abrirFoto();
    QCoro::Task<> _abrirPerfil();
    QCoro::Task<> _abrirPassword();
    void _loadPrefs();
    void _setUploading(bool uploading);
    void _setTelefono(const QString &telefono);
    void _perfilGuardado(const QString &telefono);
    static void _passwordCambiada();
    static void _avisoSubida(const QVariantMap &answer);

    QPointer<AuthService> m_auth;
    QString m_telefono;
    // A profile answer (or a save) has given the telephone.
    bool m_perfilCargado = false;
    bool m_abriendoPerfil = false;
    int m_startSection = 0;
    int m_guardadosPerfil = 0;
    bool m_uploading = false;
};
