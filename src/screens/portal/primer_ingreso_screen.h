#pragma once

#include "utils/fuerza_password.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

class PortalAuthService;

// First portal access of a student or model the academy registered: they find themselves by
// identity document, confirm the record is theirs, confirm or type the e-mail that becomes their
// user name and choose a password; the account is then active and signed in, and the portal
// replaces every screen. Pages: 0 document, 1 "¿Eres tú?", 2 e-mail, 3 password, 4 done.
// The document lives only in this screen: it is never stored, and it is forgotten on success.
class PrimerIngresoScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int paso READ paso NOTIFY pasoChanged)
    Q_PROPERTY(QString etiquetaPaso READ etiquetaPaso NOTIFY pasoChanged)
    Q_PROPERTY(QString tituloPaso READ tituloPaso NOTIFY textosChanged)
    Q_PROPERTY(QString textoPaso READ textoPaso NOTIFY textosChanged)
    Q_PROPERTY(QString boton READ boton NOTIFY textosChanged)
    // The texts of every page (etiqueta, titulo, texto, boton), so that a page sliding out keeps its own.
    Q_PROPERTY(QVariantList paginas READ paginas NOTIFY textosChanged)

    Q_PROPERTY(QString documento READ documento WRITE setDocumento NOTIFY documentoChanged)
    Q_PROPERTY(QString correo READ correo WRITE setCorreo NOTIFY correoChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString confirmacion READ confirmacion WRITE setConfirmacion NOTIFY passwordChanged)
    Q_PROPERTY(
        bool mostrarPassword READ mostrarPassword WRITE setMostrarPassword NOTIFY mostrarPasswordChanged)

    Q_PROPERTY(QString nombre READ nombre NOTIFY personaChanged)
    Q_PROPERTY(QString nombreMayusculas READ nombreMayusculas NOTIFY personaChanged)
    Q_PROPERTY(QString inicial READ inicial NOTIFY personaChanged)
    Q_PROPERTY(QStringList roles READ roles NOTIFY personaChanged)
    Q_PROPERTY(bool tieneCorreo READ tieneCorreo NOTIFY personaChanged)
    // The address on the "¿Eres tú?" card exactly as the look-up sent it (masked when the server
    // masks it); "" when it sent none.
    Q_PROPERTY(QString correoTarjeta READ correoTarjeta NOTIFY personaChanged)

    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

    Q_PROPERTY(bool fuerzaVisible READ fuerzaVisible NOTIFY passwordChanged)
    Q_PROPERTY(qreal fuerzaValor READ fuerzaValor NOTIFY passwordChanged)
    Q_PROPERTY(QString fuerzaTexto READ fuerzaTexto NOTIFY passwordChanged)
    Q_PROPERTY(QColor fuerzaColor READ fuerzaColor NOTIFY passwordChanged)

public:
    static constexpr int kMinDocumento = 5;
    static constexpr int kMinPassword = 8;
    static constexpr int kEsperaEntradaMs = 1600;

    static bool esCorreoValido(const QString &correo);

    explicit PrimerIngresoScreen(QObject *parent = nullptr);
    // For tests: a screen over another portal session.
    explicit PrimerIngresoScreen(PortalAuthService *portal, QObject *parent = nullptr);

    int paso() const { return m_paso; }
    QString etiquetaPaso() const { return etiquetaDe(m_paso); }
    QString tituloPaso() const { return tituloDe(m_paso); }
    QString textoPaso() const { return textoDe(m_paso); }
    QString boton() const { return botonDe(m_paso); }
    QString etiquetaDe(int paso) const;
    QString tituloDe(int paso) const;
    QString textoDe(int paso) const;
    QString botonDe(int paso) const;
    QVariantList paginas() const;

    QString documento() const { return m_documento; }
    void setDocumento(const QString &documento);
    QString correo() const { return m_correo; }
    void setCorreo(const QString &correo);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    QString confirmacion() const { return m_confirmacion; }
    void setConfirmacion(const QString &confirmacion);
    bool mostrarPassword() const { return m_mostrarPassword; }
    void setMostrarPassword(bool mostrar);

    QString nombre() const { return m_nombre; }
    QString nombreMayusculas() const { return m_nombre.toUpper(); }
    QString inicial() const;
    QStringList roles() const { return m_roles; }
    bool tieneCorreo() const { return m_tieneCorreo; }
    QString correoTarjeta() const { return m_correoTarjeta; }

    bool busy() const { return m_busy; }
    QString error() const { return m_error; }

    bool fuerzaVisible() const { return !m_password.isEmpty(); }
    qreal fuerzaValor() const { return m_fuerza.valor; }
    QString fuerzaTexto() const { return fuerzaVisible() ? m_fuerza.etiqueta : QString(); }
    QColor fuerzaColor() const { return m_fuerza.color; }

    // The pause on the success page before the portal opens (tests shorten it).
    void setEsperaEntradaMs(int ms) { m_esperaEntradaMs = ms; }

    // The main button of the page shown (and Enter in its last field).
    Q_INVOKABLE void continuar();
    // "Buscarme"
    Q_INVOKABLE void consultarDocumento();
    // "Sí, soy yo"
    Q_INVOKABLE void siSoyYo();
    // "No soy yo": the document is emptied and the look-up starts again.
    Q_INVOKABLE void noSoyYo();
    // "Confirmar correo" / "Continuar"
    Q_INVOKABLE void confirmarCorreo();
    // "Activar mi cuenta"
    Q_INVOKABLE void activar();
    // The app bar's back arrow on pages 1 to 3: one page back.
    Q_INVOKABLE void atras();
    // Whether the app bar's arrow leaves the screen (pages 0 and 4) or goes one page back.
    Q_INVOKABLE bool atrasSale() const { return m_paso == 0 || m_paso == 4; }

signals:
    void pasoChanged();
    void textosChanged();
    void documentoChanged();
    void correoChanged();
    void passwordChanged();
    void mostrarPasswordChanged();
    void personaChanged();
    void busyChanged();
    void errorChanged();

private:
    QCoro::Task<> _consultarDocumento();
    QCoro::Task<> _activar();
    void _irA(int paso);
    void _setBusy(bool busy);
    void _setError(const QString &error);
    // After success nothing of what was typed is needed any more.
    void _olvidarSecretos();

    QPointer<PortalAuthService> m_portal;
    int m_paso = 0;
    QString m_documento;
    QString m_correo;
    QString m_password;
    QString m_confirmacion;
    bool m_mostrarPassword = false;
    QString m_nombre;
    QStringList m_roles;
    bool m_tieneCorreo = false;
    QString m_correoTarjeta;
    bool m_busy = false;
    QString m_error;
    FuerzaPassword m_fuerza = FuerzaPassword::porLongitud(QString());
    int m_esperaEntradaMs = kEsperaEntradaMs;
};
