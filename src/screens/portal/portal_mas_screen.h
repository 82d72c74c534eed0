#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

class PortalAuthService;
class PortalShell;

// "Más" of the portal: the colour mode, the password change, help with the academy's e-mail and
// website, deleting the portal access (a warning, then the password) and signing out.
class PortalMasScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("screens/portal/portal_shell.h")
    // The shell signs out and knows the photos whose kept copies go with a deleted account.
    Q_PROPERTY(PortalShell *shell READ shell WRITE setShell NOTIFY shellChanged)
    Q_PROPERTY(bool oscuro READ oscuro NOTIFY temaChanged)
    // "v" + the version label.
    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    Q_PROPERTY(QString correoAcademia READ correoAcademia CONSTANT)
    Q_PROPERTY(QString sitioWeb READ sitioWeb CONSTANT)
    Q_PROPERTY(QString olvidoTexto READ olvidoTexto CONSTANT)

public:
    explicit PortalMasScreen(QObject *parent = nullptr);
    // For tests: another portal session.
    explicit PortalMasScreen(PortalAuthService *portal, QObject *parent = nullptr);

    PortalShell *shell() const;
    void setShell(PortalShell *shell);
    bool oscuro() const;
    QString version() const;
    QString correoAcademia() const;
    QString sitioWeb() const;
    static QString olvidoTexto();
    // The three paragraphs of the first deletion dialog.
    static QString avisoEliminar(const QString &correoAcademia);

    // The mail composer's address for the academy: "mailto:" + address with the subject
    // "Ayuda app Velmora"; empty for anything that is not one plain e-mail address.
    static QUrl enlaceCorreo(const QString &correo);
    // The academy's website: only https addresses (one without a scheme gets https); else empty.
    static QUrl enlaceWeb(const QString &sitio);

    Q_INVOKABLE void elegirTema(bool oscuro);
    Q_INVOKABLE void cambiarPassword();
    Q_INVOKABLE void ayuda();
    Q_INVOKABLE void abrirCorreo();
    Q_INVOKABLE void abrirWeb();
    Q_INVOKABLE void eliminarCuenta();
    Q_INVOKABLE void cerrarSesion();

    QCoro::Task<> _cambiarPassword();
    QCoro::Task<> _eliminarCuenta();

signals:
    void shellChanged();
    void temaChanged();
    void versionChanged();

private:
    QPointer<PortalAuthService> m_portal;
    QPointer<PortalShell> m_shell;
};
