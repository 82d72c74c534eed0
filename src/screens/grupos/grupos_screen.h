#pragma once

#include "screens/list_screen.h"
#include "services/view_registry.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class AuthService;
class RefreshTick;

// "Grupos": the academy's groups split into active and graduated ones; an administrator creates,
// edits, graduates and deletes them. Opening a group shows its detail; the list reloads after it.
class GruposScreen : public ListScreen {
    Q_OBJECT
    QML_ELEMENT
    // Tiles (GrupoReglas::tile) of each tab, in server order.
    Q_PROPERTY(QVariantList activos READ activos NOTIFY listsChanged)
    Q_PROPERTY(QVariantList graduados READ graduados NOTIFY listsChanged)
    Q_PROPERTY(QString encabezado READ encabezado NOTIFY listsChanged)
    Q_PROPERTY(QString tabActivos READ tabActivos NOTIFY listsChanged)
    Q_PROPERTY(QString tabGraduados READ tabGraduados NOTIFY listsChanged)
    // Create, edit and delete are offered to administrators only.
    Q_PROPERTY(bool esAdmin READ esAdmin NOTIFY adminChanged)

public:
    static constexpr const char *kListar = "/desktop/api/listar_grupos.php";
    static constexpr const char *kEliminar = "/desktop/api/eliminar_grupo.php";

    explicit GruposScreen(QObject *parent = nullptr);
    explicit GruposScreen(AuthService *auth, QObject *parent = nullptr);

    static RefreshTick &refreshTick();
    static void requestRefresh();

    QVariantList activos() const { return m_activos; }
    QVariantList graduados() const { return m_graduados; }
    QString encabezado() const;
    QString tabActivos() const;
    QString tabGraduados() const;
    bool esAdmin() const;

    Q_INVOKABLE static int columnas(double anchoGrid, bool estrecho);

    // A tile: the group's detail on top; the list reloads when it closes.
    Q_INVOKABLE void abrir(const QVariantMap &grupo);
    // The form sheet for a new group (no argument) or for editing `grupo`.
    Q_INVOKABLE void nuevo();
    Q_INVOKABLE void editar(const QVariantMap &grupo);
    Q_INVOKABLE void eliminar(const QVariantMap &grupo);

    QCoro::Task<> _load() override;
    QCoro::Task<> _abrir(QVariantMap grupo);
    QCoro::Task<> _showGrupoForm(QVariantMap grupo, bool editing);
    QCoro::Task<> _confirmDelete(QVariantMap grupo);

signals:
    void listsChanged();
    void adminChanged();

private:
    QPointer<AuthService> m_auth;
    QVariantList m_activos;
    QVariantList m_graduados;
    int m_countActivos = 0;
};
