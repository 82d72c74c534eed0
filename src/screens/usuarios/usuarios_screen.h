#pragma once

#include "screens/list_screen.h"
#include "screens/usuarios/usuarios_lista_modelo.h"
#include "services/view_registry.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class AuthService;

// "Usuarios": the staff accounts of the back office with search, the user form, resending an
// invitation and deleting an account. Only administrators use it; any other role gets the locked
// notice, and its program neither asks the server for the staff list nor keeps a copy of it.
class UsuariosScreen : public ListScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool esAdmin READ esAdmin NOTIFY esAdminChanged)
    Q_PROPERTY(UsuariosListaModelo *model READ model CONSTANT)
    Q_PROPERTY(QString busqueda READ busqueda WRITE setBusqueda NOTIFY busquedaChanged)
    // "<n> USUARIOS" of the shown accounts.
    Q_PROPERTY(QString contador READ contador NOTIFY listaChanged)
    Q_PROPERTY(bool vacio READ vacio NOTIFY listaChanged)
    // The empty state: "Sin resultados" / "Limpiar" while searching, else "Sin usuarios" / "Recargar".
    Q_PROPERTY(QString vacioTitulo READ vacioTitulo NOTIFY listaChanged)
    Q_PROPERTY(QString vacioAccion READ vacioAccion NOTIFY listaChanged)

public:
    static constexpr const char *kEndpoint = "/desktop/api/listar_usuarios.php";
    static constexpr const char *kInvitar = "/desktop/api/invitar_usuario.php";
    static constexpr const char *kEliminar = "/desktop/usuarios/api/eliminar_usuario.php";
    static constexpr const char *kCache = "usuarios";

    explicit UsuariosScreen(QObject *parent = nullptr);
    explicit UsuariosScreen(AuthService *auth, QObject *parent = nullptr);

    bool esAdmin() const;
    UsuariosListaModelo *model() { return &m_model; }
    QString busqueda() const { return m_busqueda; }
    void setBusqueda(const QString &busqueda);
    QString contador() const;
    bool vacio() const { return m_filtrados.isEmpty(); }
    QString vacioTitulo() const;
    QString vacioAccion() const;
    QVariantList usuarios() const { return m_usuarios; }
    QVariantList filtrados() const { return m_filtrados; }
    QVariantList roles() const { return m_roles; }

    Q_INVOKABLE static int columnas(double ancho, bool amplio);

    // "Nuevo usuario".
    Q_INVOKABLE void nuevo();
    // A card's menu entry ("edit", "invitar", "delete"); a tap on the card is "edit".
    Q_INVOKABLE void accion(int row, const QString &valor);
    // The empty state's button: clears the search, or reloads.
    Q_INVOKABLE void accionVacio();
    // Pull to reload.
    Q_INVOKABLE void recargar();

    // Nothing for anybody but an administrator.
    QCoro::Task<> _load() override;

signals:
    void esAdminChanged();
    void busquedaChanged();
    void listaChanged();

private:
    QCoro::Task<> _loadCachedThenFresh();
    QCoro::Task<> _openForm(QVariantMap usuario);
    QCoro::Task<> _reenviarInvitacion(QVariantMap usuario);
    QCoro::Task<> _confirmDelete(QVariantMap usuario);
    void _aplicar(const QVariantList &usuarios, const QVariantList &roles);
    void _onSearch();
    void _onUser();
    static void _avisar(bool exito, const QString &texto);
    struct Confirmacion {
        QString titulo, texto, cancelar, accion;
    };
    static Confirmacion _preguntaEliminar(const QVariantMap &usuario);

    QPointer<AuthService> m_auth;
    UsuariosListaModelo m_model;
    QVariantList m_usuarios;
    QVariantList m_filtrados;
    QVariantList m_roles;
    QString m_busqueda;
    bool m_started = false;
    bool m_esAdmin = false;
};
