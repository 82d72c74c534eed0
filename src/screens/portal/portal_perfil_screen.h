#pragma once

#include "screens/portal/portal_perfil_datos.h"
#include "widgets/formulario.h"

#include <QMap>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>

class PortalAuthService;
class PortalShell;

// "Mi Perfil" of the portal: the signed-in student or model edits their own record. Every edit is
// compared with the snapshot taken when the record was filled in, so the save bar shows only while
// something really differs; a save goes through the portal's "perfil" action and, after a success,
// the shell reloads and hands in the fresh record. A failed save keeps every edit.
class PortalPerfilScreen : public Formulario {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("screens/portal/portal_shell.h")
    Q_PROPERTY(QVariantMap persona READ persona WRITE setPersona NOTIFY personaChanged)
    // The shell whose full reload follows a successful save.
    Q_PROPERTY(PortalShell *shell READ shell WRITE setShell NOTIFY personaChanged)
    // Header: the initial in the circle, the name in capitals, role and group badges, the e-mail.
    Q_PROPERTY(QString inicial READ inicial NOTIFY camposChanged)
    Q_PROPERTY(QString nombreCompleto READ nombreCompleto NOTIFY camposChanged)
    Q_PROPERTY(QStringList insignias READ insignias NOTIFY personaChanged)
    Q_PROPERTY(QString correo READ correo NOTIFY personaChanged)
    // The birth date in words ("5 marzo 2001"), "" for none; the picker's range and start.
    Q_PROPERTY(QString fechaTexto READ fechaTexto NOTIFY camposChanged)
    Q_PROPERTY(QString fechaIso READ fechaIso NOTIFY camposChanged)
    Q_PROPERTY(QString fechaMinima READ fechaMinima CONSTANT)
    Q_PROPERTY(QString fechaMaxima READ fechaMaxima CONSTANT)
    Q_PROPERTY(QString fechaInicio READ fechaInicio NOTIFY camposChanged)
    Q_PROPERTY(QStringList tiempoEntradas READ tiempoEntradas CONSTANT)
    Q_PROPERTY(int tiempoIndex READ tiempoIndex NOTIFY camposChanged)
    Q_PROPERTY(bool dispViajar READ dispViajar WRITE setDispViajar NOTIFY camposChanged)
    Q_PROPERTY(bool rest READ rest WRITE setRest NOTIFY camposChanged)
    Q_PROPERTY(bool aler READ aler WRITE setAler NOTIFY camposChanged)
    // Language chips: {nombre, elegido}.
    Q_PROPERTY(QVariantList idiomas READ idiomas NOTIFY camposChanged)
    Q_PROPERTY(bool esMenor READ esMenor NOTIFY camposChanged)
    Q_PROPERTY(bool dirty READ dirty NOTIFY dirtyChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(QString textoGuardar READ textoGuardar NOTIFY savingChanged)

public:
    using Recarga = std::function<QCoro::Task<>()>;

    explicit PortalPerfilScreen(QObject *parent = nullptr);
    // For tests: another portal session and the reload to run after a save.
    PortalPerfilScreen(PortalAuthService *portal, Recarga recargar, QObject *parent = nullptr);

    QVariantMap persona() const { return m_persona; }
    // A different record (the shell reloaded) fills everything again; while edits are unsaved it
    // waits until they are discarded or undone.
    void setPersona(const QVariantMap &persona);
    PortalShell *shell() const { return m_shell; }
    void setShell(PortalShell *shell);

    QVariantMap valores() const override;
    QVariantMap opciones() const override;
    void setTexto(const QString &clave, const QString &valor) override;
    void elegirOpcion(const QString &clave, int index) override;

    QString inicial() const;
    QString nombreCompleto() const;
    QStringList insignias() const;
    QString correo() const;
    QString fechaTexto() const;
    QString fechaIso() const;
    static QString fechaMinima() { return QStringLiteral("1940-01-01"); }
    static QString fechaMaxima();
    QString fechaInicio() const;
    static QStringList tiempoEntradas();
    int tiempoIndex() const;
    bool dispViajar() const { return m_datos.dispViajar; }
    void setDispViajar(bool v);
    bool rest() const { return m_datos.rest; }
    void setRest(bool v);
    bool aler() const { return m_datos.aler; }
    void setAler(bool v);
    QVariantList idiomas() const;
    bool esMenor() const { return m_datos.esMenor(); }
    bool dirty() const { return m_dirty; }
    bool saving() const { return m_saving; }
    // The save button's label: it says that a save is running.
    QString textoGuardar() const;

    const PortalPerfilDatos &datos() const { return m_datos; }

    // A picked day ("yyyy-MM-dd"); anything else is ignored.
    Q_INVOKABLE void setFecha(const QString &iso);
    Q_INVOKABLE void elegirTiempo(int index);
    Q_INVOKABLE void alternarIdioma(const QString &idioma);
    // Leaving the height and weight fields.
    Q_INVOKABLE void aplicarEstatura();
    Q_INVOKABLE void aplicarPeso();
    Q_INVOKABLE void guardar();
    Q_INVOKABLE void descartar();
    // The window asks before it closes: true when nothing is unsaved; otherwise the question
    // "¿Descartar los cambios?" opens and `salidaAceptada` follows a yes.
    Q_INVOKABLE bool puedeCerrar();
    // Before the profile goes (signing out): true when the edits may go (none, or the person chose to
    // discard them, which restores the record's values).
    QCoro::Task<bool> confirmarSalida();

    QCoro::Task<> _guardar();

signals:
    void personaChanged();
    void dirtyChanged();
    void savingChanged();
    void salidaAceptada();

private:
    void _populate();
    void _checkDirty();
    void _formatear(const QString &clave);
    QCoro::Task<> _preguntarCierre();

    QPointer<PortalAuthService> m_portal;
    QPointer<PortalShell> m_shell;
    Recarga m_recargar;
    QVariantMap m_persona;
    PortalPerfilDatos m_datos;
    QMap<QString, QString> m_baseline;
    bool m_dirty = false;
    // A newer record came in while edits were unsaved.
    bool m_pendiente = false;
    bool m_saving = false;
    bool m_preguntando = false;
    bool m_cerrando = false;
};
