#pragma once

#include "screens/castings/castings_lista.h"
#include "screens/list_screen.h"
#include "services/view_registry.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class AuthService;
class CastingForm;

// "Castings": the agency's calls for models under four tabs with a search; every staff member browses
// them and opens a casting's detail, administrators also create, edit and delete them.
// Every load shows the indicator; the board then shows only that.
class CastingsScreen : public ListScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList pestanas READ pestanas CONSTANT)
    Q_PROPERTY(int pestana READ pestana WRITE setPestana NOTIFY pestanaChanged)
    Q_PROPERTY(QString busqueda READ busqueda WRITE setBusqueda NOTIFY busquedaChanged)
    Q_PROPERTY(CastingsLista *castings READ castings CONSTANT)
    Q_PROPERTY(int cuantos READ cuantos NOTIFY filtradosChanged)
    Q_PROPERTY(QString contador READ contador NOTIFY filtradosChanged)
    Q_PROPERTY(bool esAdmin READ esAdmin NOTIFY esAdminChanged)
    // True while a delete runs.
    Q_PROPERTY(bool eliminando READ eliminando NOTIFY eliminandoChanged)

public:
    static constexpr const char *kEndpoint = "/desktop/api/castings.php";
    static constexpr const char *kEliminar = "/desktop/api/eliminar_casting.php";

    explicit CastingsScreen(QObject *parent = nullptr);
    explicit CastingsScreen(AuthService *auth, QObject *parent = nullptr);

    QStringList pestanas() const;
    int pestana() const { return m_pestana; }
    void setPestana(int pestana);
    QString busqueda() const { return m_busqueda; }
    void setBusqueda(const QString &busqueda);
    CastingsLista *castings() { return &m_lista; }
    int cuantos() const { return int(m_filtrados.size()); }
    QString contador() const;
    bool esAdmin() const;
    bool eliminando() const { return m_eliminando; }
    QVariantList castingsCargados() const { return m_castings; }
    QVariantList filtrados() const { return m_filtrados; }

    // Pull or "Recargar".
    Q_INVOKABLE void recargar();
    // A card's tap: the detail sheet.
    Q_INVOKABLE void abrirDetalle(int fila);
    // A card's long press: for administrators, the sheet with "Editar" and "Eliminar".
    Q_INVOKABLE void abrirAcciones(int fila);
    // The add button: the form for a new casting (administrators only).
    Q_INVOKABLE void nuevo();

    QCoro::Task<> _load() override;
    // The form sheet, for `casting` when editing (else a new one).
    QCoro::Task<> _showCastingForm(QVariantMap casting, bool editando);
    QCoro::Task<> _confirmDelete(QVariantMap casting);

signals:
    void pestanaChanged();
    void busquedaChanged();
    void filtradosChanged();
    void esAdminChanged();
    void eliminandoChanged();

private:
    QCoro::Task<> _showAcciones(QVariantMap casting);
    QCoro::Task<> _eliminar(QVariantMap casting);
    void _filter();
    void _eliminado(const QVariantMap &answer);

    QPointer<AuthService> m_auth;
    int m_pestana = 0;
    QString m_busqueda;
    QVariantList m_castings;  // as loaded
    QVariantList m_filtrados; // shown
    CastingsLista m_lista{this};
    bool m_eliminando = false;
};
