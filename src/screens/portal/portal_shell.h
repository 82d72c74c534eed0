#pragma once

#include "screens/list_screen.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

class PortalAuthService;
class PortalPerfilScreen;

// The portal of a signed-in student or model: five sections behind the bottom bar (Inicio,
// Polaroids, Castings, Perfil, Más), all fed by one load of four requests made together, which
// every section can run again by pulling. The home adapts to who the person is: a student, a model
// or, with neither role, a welcome.
class PortalShell : public ListScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("screens/portal/portal_perfil_screen.h")
    Q_PROPERTY(int seccion READ seccion NOTIFY seccionChanged)
    Q_PROPERTY(QString titulo READ titulo NOTIFY seccionChanged)
    // label and icon of each section, for the bottom bar.
    Q_PROPERTY(QVariantList secciones READ secciones CONSTANT)
    // Loading is on until the first load has finished; later reloads keep the sections as they are.
    // The pulling state under the portal's name.
    Q_PROPERTY(bool recargando READ recargando NOTIFY pullingChanged)

    Q_PROPERTY(QVariantMap persona READ persona NOTIFY datosChanged)
    Q_PROPERTY(QVariantMap academico READ academico NOTIFY datosChanged)
    Q_PROPERTY(QVariantList polaroids READ polaroids NOTIFY datosChanged)
    Q_PROPERTY(QVariantList book READ book NOTIFY datosChanged)
    Q_PROPERTY(bool esEstudiante READ esEstudiante NOTIFY datosChanged)
    Q_PROPERTY(bool esModelo READ esModelo NOTIFY datosChanged)
    // What the home shows: "estudiante", "modelo" or "bienvenida".
    Q_PROPERTY(QString inicio READ inicio NOTIFY datosChanged)
    // The galleries' tiles (url, principal, posicion) and their counts ("07").
    Q_PROPERTY(QVariantList fotosPolaroid READ fotosPolaroid NOTIFY datosChanged)
    Q_PROPERTY(QVariantList fotosBook READ fotosBook NOTIFY datosChanged)
    Q_PROPERTY(QString conteoPolaroid READ conteoPolaroid NOTIFY datosChanged)
    Q_PROPERTY(QString conteoBook READ conteoBook NOTIFY datosChanged)
    // The model home's overline: the trimmed first names.
    Q_PROPERTY(QString nombres READ nombres NOTIFY datosChanged)
    // The profile editor: signing out with unsaved edits asks first.
    Q_PROPERTY(PortalPerfilScreen *perfil READ perfil WRITE setPerfil NOTIFY perfilChanged)

public:
    enum Seccion { Inicio = 0, Polaroids = 1, Castings = 2, Perfil = 3, Mas = 4 };
    Q_ENUM(Seccion)
    static constexpr int kSecciones = 5;

    explicit PortalShell(QObject *parent = nullptr);
    // For tests: a shell over another portal session.
    explicit PortalShell(PortalAuthService *portal, QObject *parent = nullptr);

    static QString tituloDe(int seccion);

    int seccion() const { return m_seccion; }
    QString titulo() const { return tituloDe(m_seccion); }
    static QVariantList secciones();
    bool recargando() const { return pulling(); }

    QVariantMap persona() const { return m_persona; }
    QVariantMap academico() const { return m_academico; }
    QVariantList polaroids() const { return m_polaroids; }
    QVariantList book() const { return m_book; }
    bool esEstudiante() const;
    bool esModelo() const;
    QString inicio() const;
    QVariantList fotosPolaroid() const;
    QVariantList fotosBook() const;
    QString conteoPolaroid() const;
    QString conteoBook() const;
    QString nombres() const;
    PortalPerfilScreen *perfil() const;
    void setPerfil(PortalPerfilScreen *perfil);

    // A section of the bottom bar (anything outside 0..4 is ignored). The sections stay alive, so
    // unsaved profile edits wait in theirs.
    Q_INVOKABLE void elegir(int seccion);
    // "Completa tu perfil" and the profile card.
    Q_INVOKABLE void irAPerfil() { elegir(Perfil); }
    // Pull to reload, from any section.
    Q_INVOKABLE void recargar();
    // Opens a photo in the full-screen viewer; an empty address does nothing.
    Q_INVOKABLE void verFotoPortal(const QString &url);
    // Opens the sign-out sheet; after signing out the sign-in screen replaces the portal. Unsaved
    // profile edits ask "¿Descartar los cambios?" first, and a no stays.
    Q_INVOKABLE void cerrarSesion();

    QCoro::Task<> _loadAll();
    QCoro::Task<> _load() override { return _loadAll(); }
    QCoro::Task<> _cerrarSesion();

signals:
    void seccionChanged();
    void datosChanged();
    void perfilChanged();

private:
    bool _tieneRol(const QString &rol) const;

    QPointer<PortalAuthService> m_portal;
    QPointer<PortalPerfilScreen> m_perfil;
    bool m_preguntando = false;
    int m_seccion = Inicio;
    QVariantMap m_persona;
    QVariantMap m_academico;
    QVariantList m_polaroids;
    QVariantList m_book;
};
