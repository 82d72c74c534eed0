#pragma once

#include "screens/list_screen.h"
#include "screens/lista_en_camino.h"
#include "screens/personas/paquete_polaroid.h"
#include "screens/personas/personas_lista_modelo.h"
#include "screens/personas/personas_seleccion.h"
#include "services/view_registry.h"
#include "utils/personas_filtro.h"
#include "utils/personas_indice.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class AuthService;
class RefreshTick;

// "Personas": every person in one grid, loaded once (cache first, then the server), searched,
// filtered and sorted in memory; detail, form, delete and group sheets are opened from here. A kept
// list opens with its first rows; a search, filter or order, "Todos", an export, the filter panel or
// a selection action asked before the whole list is there waits for it and is then applied to it.
class PersonasScreen : public ListScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool esAdmin READ esAdmin NOTIFY esAdminChanged)
    Q_PROPERTY(PersonasListaModelo *modelo READ modelo CONSTANT)
    Q_PROPERTY(PersonasSeleccion *seleccion READ seleccion CONSTANT)
    // The polaroid package of the selected people, with its progress.
    Q_PROPERTY(PaquetePolaroid *paquete READ paquete CONSTANT)
    Q_PROPERTY(QString busqueda READ busqueda NOTIFY busquedaChanged)
    Q_PROPERTY(int total READ total NOTIFY vistaChanged)
    Q_PROPERTY(int mostradas READ mostradas NOTIFY vistaChanged)
    // The header and the filter bar show once the list is there.
    Q_PROPERTY(bool conPersonas READ conPersonas NOTIFY vistaChanged)
    Q_PROPERTY(QString lineaConteo READ lineaConteo NOTIFY vistaChanged)
    Q_PROPERTY(bool vacia READ vacia NOTIFY vistaChanged)
    // The body shows the progress indicator: nothing to show yet, or what was asked needs the whole
    // list, still on its way.
    Q_PROPERTY(bool esperando READ esperando NOTIFY vistaChanged)
    Q_PROPERTY(QString mensajeVacio READ mensajeVacio NOTIFY vistaChanged)
    Q_PROPERTY(QString accionVacio READ accionVacio NOTIFY vistaChanged)
    Q_PROPERTY(int filtrosActivos READ filtrosActivos NOTIFY filtroChanged)
    // Labels of the removable chips of the filter bar.
    Q_PROPERTY(QStringList chipsFiltro READ chipsFiltro NOTIFY filtroChanged)
    Q_PROPERTY(QString ordenEtiqueta READ ordenEtiqueta NOTIFY filtroChanged)
    Q_PROPERTY(bool ordenDesc READ ordenDesc NOTIFY filtroChanged)
    // The sort menu: {etiqueta, actual, desc, marca ("(desc)"/"(asc)" on the current order)}.
    Q_PROPERTY(QVariantList ordenes READ ordenes NOTIFY filtroChanged)
    Q_PROPERTY(bool eliminando READ eliminando NOTIFY eliminandoChanged)
    Q_PROPERTY(QString nombreExportacion READ nombreExportacion CONSTANT)

public:
    static constexpr const char *kEndpoint = "/desktop/api/listar_personas.php";
    static constexpr const char *kGruposEndpoint = "/desktop/api/listar_grupos.php";
    static constexpr const char *kEliminarEndpoint = "/desktop/api/eliminar_persona.php";
    static constexpr const char *kCache = "personas";

    explicit PersonasScreen(QObject *parent = nullptr);
    explicit PersonasScreen(AuthService *auth, QObject *parent = nullptr);
    ~PersonasScreen() override;

    static RefreshTick &refreshTick();
    static void requestRefresh();

    bool esAdmin() const;
    PersonasListaModelo *modelo() const { return m_modelo; }
    PersonasSeleccion *seleccion() const { return m_seleccion; }
    PaquetePolaroid *paquete() const { return m_paquete; }
    QString busqueda() const { return m_filtro.texto(); }
    int total() const { return int(m_enCamino.parcial() ? m_enCamino.previstas() : m_indice->size()); }
    int mostradas() const { return m_modelo->rowCount(); }
    bool conPersonas() const { return !loading() && total() > 0; }
    QString lineaConteo() const;
    bool vacia() const { return !esperando() && mostradas() == 0; }
    bool esperando() const;
    QString mensajeVacio() const;
    QString accionVacio() const;
    int filtrosActivos() const { return m_filtro.activos(); }
    QStringList chipsFiltro() const;
    QString ordenEtiqueta() const;
    bool ordenDesc() const { return m_filtro.desc(); }
    QVariantList ordenes() const;
    bool eliminando() const { return m_eliminando; }
    QString nombreExportacion() const;

    const PersonasFiltro &filtro() const { return m_filtro; }
    const QVariantList &grupos() const { return m_grupos; }
    std::shared_ptr<const PersonasIndice> indice() const { return m_indice; }
    // The selected rows of the whole list (hidden ones included), in list order.
    QVariantList seleccionadas() const;

    // The search hint: the wide bar also names groups.
    Q_INVOKABLE QString pistaBusqueda(bool ancho) const;

    Q_INVOKABLE void buscar(const QString &texto);
    Q_INVOKABLE void abrirFiltros();
    Q_INVOKABLE void quitarChip(int i);
    // The bar's "Limpiar": every filter off, the search text and the order stay.
    Q_INVOKABLE void limpiarFiltros();
    Q_INVOKABLE void elegirOrden(int orden);
    // The empty state's button: reload, or clear the search, the filters and the order.
    Q_INVOKABLE void accionEstadoVacio();

    // A card tapped: toggles it in selection mode, otherwise opens the detail.
    Q_INVOKABLE void tocar(int fila);
    // A card long-pressed (or Space): an administrator toggles it and enters selection mode.
    Q_INVOKABLE void alternar(int fila);
    // The administrator's card menu: "asignar", "retirar", "edit", "delete", for the person with that
    // id in the loaded list (the first one for 0, the id of records without one); nothing when that
    // person is gone.
    Q_INVOKABLE void opcion(qint64 id, const QString &valor);
    // The card menu's entries for that person, each carrying its `id`; empty for anybody but an
    // administrator.
    Q_INVOKABLE QVariantList opcionesDe(qint64 id) const;
    Q_INVOKABLE void entrarSeleccion();
    Q_INVOKABLE void salirSeleccion();
    // "Todos" / "Quitar todos".
    Q_INVOKABLE void todosONinguno();
    Q_INVOKABLE void asignarSeleccionadas();
    Q_INVOKABLE void retirarSeleccionadas();
    // "Polaroids (PDF)": one file with the sheets of every selected person, hidden by a filter or not.
    Q_INVOKABLE void polaroidsSeleccionadas();
    Q_INVOKABLE void nuevaPersona();
    // Escape: leaves selection mode, else empties the search; false when there was nothing to undo.
    Q_INVOKABLE bool escape();
    // Writes the shown rows, in their order, to a CSV file (administrators only).
    Q_INVOKABLE void exportar(const QUrl &destino);

    QCoro::Task<> _load() override;
    QCoro::Task<> _abrirFiltros();
    QCoro::Task<> _openForm(QVariantMap persona);
    QCoro::Task<> _abrirDetalle(QVariantMap persona);
    QCoro::Task<> _confirmDelete(QVariantMap persona);
    QCoro::Task<> _asignar(QVariantList personas);
    QCoro::Task<> _retirar(QVariantList personas);
    QCoro::Task<> _exportar(QUrl destino);
    void _setFiltro(const PersonasFiltro &filtro);

signals:
    void esAdminChanged();
    void busquedaChanged();
    void vistaChanged();
    // The filters or the order changed (not the search text): chips, counts and the sort menu.
    void filtroChanged();
    // Another question was asked of the list: the grid starts again from its top.
    void consultaCambiada();
    void eliminandoChanged();

private:
    QCoro::Task<> _loadCachedThenFresh();
    QCoro::Task<> _loadGrupos();
    QCoro::Task<> _grupoSheet(bool asignar, QVariantList personas);
    void _aplicar(std::shared_ptr<const PersonasIndice> indice);
    // The first rows of a kept list of `total` records, shown while the whole list is decoded.
    void _aplicarPrimeras(std::shared_ptr<const PersonasIndice> primeras, qint64 total);
    // Whose list this is, for its snapshot.
    QString _dueno() const;
    void _applyFilters();
    // Only the first rows are shown and the current question needs the whole list.
    bool _consultaEnEspera() const;
    // Runs `accion` now, or once the whole list is shown when only its first rows are.
    void _cuandoCompleta(std::function<void()> accion);
    void _seleccionVisible();
    QHash<qint64, QString> _nombresGrupo() const;
    std::optional<QVariantMap> _personaConId(qint64 id) const;

    QPointer<AuthService> m_auth;
    PersonasListaModelo *m_modelo;
    PersonasSeleccion *m_seleccion;
    PaquetePolaroid *m_paquete;
    std::shared_ptr<const PersonasIndice> m_indice;
    PersonasFiltro m_filtro;
    QVariantList m_grupos;
    bool m_eliminando = false;
    ListaEnCamino m_enCamino;
    QPointer<QObject> m_panel;
};
