#pragma once

#include "screens/list_screen.h"
#include "screens/lista_en_camino.h"
#include "screens/modelos/modelos_catalogo.h"
#include "screens/modelos/modelos_lista_modelo.h"
#include "screens/personas/paquete_polaroid.h"
#include "services/view_registry.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

class AuthService;
class RefreshTick;

// "Modelos": the agency's portfolio, every person with the role "modelo" as a photo grid, loaded
// once (cache first, then the server), with quick filters and a name search done in memory. A kept
// list opens with its first models; a search or quick filter asked before the whole list is there
// waits for it and is then applied to it.
class ModelosScreen : public ListScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool esAdmin READ esAdmin NOTIFY esAdminChanged)
    Q_PROPERTY(ModelosListaModelo *modelo READ modelo CONSTANT)
    Q_PROPERTY(QString filtro READ filtro NOTIFY vistaChanged)
    Q_PROPERTY(QString busqueda READ busqueda NOTIFY vistaChanged)
    Q_PROPERTY(int total READ total NOTIFY vistaChanged)
    Q_PROPERTY(int mostrados READ mostrados NOTIFY vistaChanged)
    // "N modelos" under the overline; "N MODELOS" above the grid.
    Q_PROPERTY(QString encabezado READ encabezado NOTIFY vistaChanged)
    Q_PROPERTY(QString contador READ contador NOTIFY vistaChanged)
    // The quick-filter chips: {etiqueta, valor, icono, cuenta, elegido}; shown once models are loaded.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY vistaChanged)
    Q_PROPERTY(bool conChips READ conChips NOTIFY vistaChanged)
    Q_PROPERTY(bool vacio READ vacio NOTIFY vistaChanged)
    // The body shows the progress indicator: nothing to show yet, or the search or filter needs the
    // whole list, still on its way.
    Q_PROPERTY(bool esperando READ esperando NOTIFY vistaChanged)
    Q_PROPERTY(QString tituloVacio READ tituloVacio NOTIFY vistaChanged)
    Q_PROPERTY(QString accionVacio READ accionVacio NOTIFY vistaChanged)
    // "Polaroids (PDF)": the sheets of the models shown, in one file (administrators, once some are shown).
    Q_PROPERTY(bool conPolaroids READ conPolaroids NOTIFY vistaChanged)
    Q_PROPERTY(PaquetePolaroid *paquete READ paquete CONSTANT)

public:
    static constexpr const char *kEndpoint = "/desktop/api/listar_personas.php";
    static constexpr const char *kCache = "modelos_personas";

    explicit ModelosScreen(QObject *parent = nullptr);
    explicit ModelosScreen(AuthService *auth, QObject *parent = nullptr);

    static RefreshTick &refreshTick();
    static void requestRefresh();
    // Grid columns for a grid this wide.
    Q_INVOKABLE static int columnas(double ancho);

    bool esAdmin() const;
    ModelosListaModelo *modelo() const { return m_modelo; }
    QString filtro() const { return ModelosCatalogo::valorDe(m_filtro); }
    QString busqueda() const { return m_busqueda; }
    int total() const { return int(m_enCamino.parcial() ? m_enCamino.previstas() : m_catalogo->total()); }
    int mostrados() const { return m_modelo->rowCount(); }
    QString encabezado() const;
    QString contador() const;
    QVariantList chips() const;
    // The chips count the whole list: they wait for it.
    bool conChips() const { return !loading() && total() > 0 && !m_enCamino.parcial(); }
    bool vacio() const { return !esperando() && mostrados() == 0; }
    bool esperando() const { return loading() || _consultaEnEspera(); }
    QString tituloVacio() const;
    QString accionVacio() const;
    bool conPolaroids() const { return esAdmin() && !loading() && !m_enCamino.parcial() && mostrados() > 0; }
    PaquetePolaroid *paquete() const { return m_paquete; }

    // A chip: choosing the chosen one again goes back to "todos"; "todos" always sets "todos".
    Q_INVOKABLE void setFiltro(const QString &valor);
    Q_INVOKABLE void buscar(const QString &texto);
    // The empty state's button: clears the search, or reloads.
    Q_INVOKABLE void accionEstadoVacio();
    Q_INVOKABLE void recargar();
    Q_INVOKABLE void abrir(int fila);
    Q_INVOKABLE void crearModelo();
    // The package of the models shown, in the grid's order.
    Q_INVOKABLE void polaroids();

    QCoro::Task<> _load() override;
    QCoro::Task<> _abrirDetalle(QVariantMap persona);
    QCoro::Task<> _crearModelo();

signals:
    void esAdminChanged();
    void vistaChanged();

private:
    QCoro::Task<> _loadCachedThenFresh();
    void _setData(std::shared_ptr<const ModelosCatalogo> catalogo);
    // The snapshot's first models, shown before the whole list is decoded.
    void _aplicarPrimeras(std::shared_ptr<const ModelosCatalogo> primeras, qint64 total);
    // Whose kept list this is: this server and the signed-in user.
    QString _dueno() const;
    void _applyFilters();
    // Only the first models are shown and the search or filter needs the whole list.
    bool _consultaEnEspera() const;

    QPointer<AuthService> m_auth;
    ModelosListaModelo *m_modelo;
    PaquetePolaroid *m_paquete;
    std::shared_ptr<const ModelosCatalogo> m_catalogo;
    ModelosCatalogo::Filtro m_filtro = ModelosCatalogo::Filtro::todos;
    QString m_busqueda;
    ListaEnCamino m_enCamino;
};
