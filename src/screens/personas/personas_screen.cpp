#include "screens/personas/personas_screen.h"

#include "screens/personas/personas_carga.h"
#include "screens/personas/personas_csv.h"
#include "screens/personas/personas_filtros_panel.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/refresh_tick.h"
#include "services/ui.h"
#include "utils/record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

struct Orden {
    OrdenPersonas orden;
    const char *etiqueta;
};
constexpr std::array<Orden, 6> kOrdenes{{{OrdenPersonas::apellido, "Apellido"},
                                         {OrdenPersonas::nombre, "Nombre"},
                                         {OrdenPersonas::edad, "Edad"},
                                         {OrdenPersonas::estatura, "Estatura"},
                                         {OrdenPersonas::registro, "Registro"},
                                         {OrdenPersonas::grupo, "Grupo"}}};

using Indice = std::shared_ptr<const PersonasIndice>;

QCoro::Task<Indice> pedirLista(QPointer<AuthService> auth) {
    if (!auth)
        co_return Indice();
    const QString path = QString::fromLatin1(PersonasScreen::kEndpoint);
    std::optional<HttpResponse> respuesta = co_await auth->get(path);
    Indice indice = co_await PersonasCarga::prepararRespuesta(std::move(respuesta));
    co_return indice;
}

} // namespace

PersonasScreen::PersonasScreen(QObject *parent) : PersonasScreen(&AuthService::instance(), parent) {}

PersonasScreen::PersonasScreen(AuthService *auth, QObject *parent)
    : ListScreen(parent), m_auth(auth), m_modelo(new PersonasListaModelo(this)),
      m_seleccion(new PersonasSeleccion(this)), m_paquete(new PaquetePolaroid(auth, this)),
      m_indice(std::make_shared<const PersonasIndice>()) {
    m_modelo->setBase(QUrl(AppConfig::instance().baseAddress()));
    connect(&AppConfig::instance(), &AppConfig::changed, this,
            [this] { m_modelo->setBase(QUrl(AppConfig::instance().baseAddress())); });
    connect(m_seleccion, &PersonasSeleccion::changed, this, [this] {
        m_modelo->setSeleccion(m_seleccion->ids());
        // A "Todos" that waits for the whole list shows the progress indicator.
        if (m_enCamino.parcial())
            emit vistaChanged();
    });
    m_seleccion->setFuente([this] {
        QList<qint64> ids;
        ids.reserve(m_modelo->posiciones().size());
        for (int posicion : m_modelo->posiciones())
            ids.append(m_indice->id(posicion));
        return ids;
    });
    followRefresh(refreshTick());
    // The header, the count line and the empty state show once loading is over.
    connect(this, &ListScreen::loadingChanged, this, &PersonasScreen::vistaChanged);
    if (m_auth)
        connect(m_auth, &AuthService::changed, this, [this] {
            // A role that loses the administrator's rights loses selection mode with them.
            if (!esAdmin())
                m_seleccion->salir();
            emit esAdminChanged();
        });
    _loadCachedThenFresh();
    _loadGrupos();
}

PersonasScreen::~PersonasScreen() = default;

RefreshTick &PersonasScreen::refreshTick() {
    return *RefreshTick::forSection(Section::Personas);
}

void PersonasScreen::requestRefresh() {
    refreshTick().request();
}

bool PersonasScreen::esAdmin() const {
    return m_auth && m_auth->esAdmin();
}

// ---- loading

QCoro::Task<> PersonasScreen::_loadCachedThenFresh() {
    QPointer self(this);
    // The kept list counts as the first request: a list of the server shown before it stays. Its
    // first rows show at once while the whole list is decoded.
    const PersonasCarga::Primeras primeras = [this, self](Indice cabeza, qint64 total) {
        if (self)
            _aplicarPrimeras(std::move(cabeza), total);
    };
    QCoro::Task<Indice> copia = PersonasCarga::leerGuardada(QString::fromLatin1(kCache), _dueno(), primeras);
    const auto aplicar = [this](Indice indice) { _aplicar(std::move(indice)); };
    co_await fetch(std::move(copia), aplicar, false);
    if (self)
        co_await _load();
}

QCoro::Task<> PersonasScreen::_load() {
    Indice guardar;
    // A reload over a visible list shows no indicator; a failed request keeps the rows shown so far,
    // without a message. After a delete, a slow earlier answer would bring the deleted person back:
    // the fetch drops it.
    QCoro::Task<Indice> pedido = pedirLista(m_auth);
    const auto aplicar = [this, &guardar](Indice indice) {
        guardar = indice;
        _aplicar(std::move(indice));
    };
    const bool aplicada = co_await fetch(std::move(pedido), aplicar, m_indice->size() == 0);
    if (aplicada)
        PersonasCarga::guardar(QString::fromLatin1(kCache), _dueno(), guardar);
}

void PersonasScreen::_aplicar(std::shared_ptr<const PersonasIndice> indice) {
    const QList<std::function<void()>> pendientes = m_enCamino.completa();
    m_indice = std::move(indice);
    _applyFilters();
    for (const std::function<void()> &accion : pendientes)
        accion();
    if (!pendientes.isEmpty())
        emit vistaChanged();
}

void PersonasScreen::_aplicarPrimeras(std::shared_ptr<const PersonasIndice> primeras, qint64 total) {
    // Only before anything is shown: a list that came first is newer than the kept one.
    if (!loading())
        return;
    m_indice = std::move(primeras);
    m_enCamino.primeras(std::max<qint64>(total, m_indice->size()));
    _applyFilters();
    shownAhead();
}

QString PersonasScreen::_dueno() const {
    return ListSnapshot::owner(AppConfig::instance().baseAddress(), m_auth);
}

QCoro::Task<> PersonasScreen::_loadGrupos() {
    QPointer self(this);
    if (!m_auth)
        co_return;
    const auto respuesta = co_await m_auth->get(QString::fromLatin1(kGruposEndpoint));
    if (!self || !respuesta || respuesta->status != 200)
        co_return;
    const QJsonDocument doc = QJsonDocument::fromJson(respuesta->body);
    const QJsonObject answer = doc.object();
    if (answer.value("ok"_L1) != QJsonValue(true) || !answer.value("grupos"_L1).isArray())
        co_return;
    m_grupos = answer.value("grupos"_L1).toArray().toVariantList();
    emit filtroChanged(); // the chips name their groups now
}

// ---- filter, search, order

void PersonasScreen::_applyFilters() {
    // The first rows are those of the first order without a filter: any other question shows nothing
    // until it can be answered over the whole list.
    const bool espera = _consultaEnEspera();
    m_modelo->mostrar(m_indice, espera ? QList<int>() : m_indice->aplicar(m_filtro));
    _seleccionVisible();
    emit vistaChanged();
}

bool PersonasScreen::_consultaEnEspera() const {
    return m_enCamino.parcial() && !(m_filtro == PersonasFiltro());
}

bool PersonasScreen::esperando() const {
    return loading() || _consultaEnEspera() || m_enCamino.esperan() || m_seleccion->todosEnEspera();
}

void PersonasScreen::_seleccionVisible() {
    if (!m_enCamino.parcial())
        m_seleccion->visiblesCambiaron();
    else
        m_seleccion->visiblesEnCamino(_consultaEnEspera() ? -1 : int(m_enCamino.previstas()));
}

void PersonasScreen::_setFiltro(const PersonasFiltro &filtro) {
    const bool otroTexto = filtro.texto() != m_filtro.texto();
    // Chips and the sort menu are rebuilt only when something besides the text changed.
    const bool otroFiltro = !(filtro.copyWith({.texto = m_filtro.texto()}) == m_filtro);
    m_filtro = filtro;
    _applyFilters();
    if (otroTexto)
        emit busquedaChanged();
    if (otroFiltro)
        emit filtroChanged();
    emit consultaCambiada();
}

void PersonasScreen::buscar(const QString &texto) {
    if (texto == m_filtro.texto())
        return;
    _setFiltro(m_filtro.copyWith({.texto = texto}));
}

QString PersonasScreen::pistaBusqueda(bool ancho) const {
    return ancho ? u"Buscar por nombre, correo, documento o grupo…"_s
                 : u"Buscar por nombre, correo o documento…"_s;
}

QString PersonasScreen::lineaConteo() const {
    // A question that waits for the whole list has no count yet.
    if (_consultaEnEspera())
        return {};
    const bool filtrada = m_filtro.activos() > 0 || !m_filtro.texto().isEmpty();
    // Until the whole list is decoded, the unfiltered count is the one it will show.
    const QString n = QString::number(m_enCamino.parcial() && !filtrada ? total() : mostradas());
    if (filtrada)
        return n + u" de "_s + QString::number(total()) + u" personas"_s;
    return n + u" personas"_s;
}

QString PersonasScreen::mensajeVacio() const {
    return m_filtro.activos() > 0 || !m_filtro.texto().isEmpty() ? u"Sin resultados con estos filtros"_s
                                                                 : u"Sin personas"_s;
}

QString PersonasScreen::accionVacio() const {
    return m_filtro.activos() > 0 || !m_filtro.texto().isEmpty() ? u"Limpiar filtros"_s : u"Recargar"_s;
}

void PersonasScreen::accionEstadoVacio() {
    if (m_filtro.activos() == 0 && m_filtro.texto().isEmpty()) {
        _load();
        return;
    }
    // Unlike the bar's "Limpiar", this also empties the search and resets the order.
    _setFiltro(PersonasFiltro());
}

QHash<qint64, QString> PersonasScreen::_nombresGrupo() const {
    QHash<qint64, QString> nombres;
    for (const QVariant &g : m_grupos) {
        const QVariantMap grupo = g.toMap();
        if (const auto id = record::entero(grupo, u"id"_s))
            nombres.insert(*id, record::texto(grupo, u"nombre"_s));
    }
    return nombres;
}

QStringList PersonasScreen::chipsFiltro() const {
    QStringList etiquetas;
    for (const FiltroActivo &chip : m_filtro.resumen(_nombresGrupo()))
        etiquetas << chip.etiqueta;
    return etiquetas;
}

void PersonasScreen::quitarChip(int i) {
    const QList<FiltroActivo> chips = m_filtro.resumen(_nombresGrupo());
    if (i >= 0 && i < chips.size())
        _setFiltro(chips.at(i).quitar());
}

void PersonasScreen::limpiarFiltros() {
    _setFiltro(m_filtro.limpiar());
}

QString PersonasScreen::ordenEtiqueta() const {
    for (const Orden &o : kOrdenes)
        if (o.orden == m_filtro.orden())
            return QString::fromLatin1(o.etiqueta);
    return {};
}

QVariantList PersonasScreen::ordenes() const {
    QVariantList lista;
    for (const Orden &o : kOrdenes) {
        const bool actual = o.orden == m_filtro.orden();
        lista << QVariantMap{{u"etiqueta"_s, QString::fromLatin1(o.etiqueta)},
                             {u"actual"_s, actual},
                             {u"marca"_s, actual ? (m_filtro.desc() ? u"(desc)"_s : u"(asc)"_s) : QString()}};
    }
    return lista;
}

void PersonasScreen::elegirOrden(int orden) {
    if (orden < 0 || orden >= int(kOrdenes.size()))
        return;
    _setFiltro(m_filtro.elegirOrden(kOrdenes[size_t(orden)].orden));
}

void PersonasScreen::abrirFiltros() {
    // The panel counts over the whole list.
    _cuandoCompleta([this] { _abrirFiltros(); });
}

void PersonasScreen::_cuandoCompleta(std::function<void()> accion) {
    m_enCamino.cuandoCompleta(std::move(accion));
    if (m_enCamino.esperan())
        emit vistaChanged(); // the progress indicator shows meanwhile
}

QCoro::Task<> PersonasScreen::_abrirFiltros() {
    QPointer self(this);
    // The previous panel's view is long gone by now.
    if (m_panel)
        m_panel->deleteLater();
    auto *panel = new PersonasFiltrosPanel(m_filtro, m_indice, m_grupos, this);
    m_panel = panel;
    const std::optional<PersonasFiltro> elegido = co_await PersonasFiltrosPanel::mostrar(panel);
    if (!self)
        co_return;
    if (elegido)
        _setFiltro(*elegido);
}

bool PersonasScreen::escape() {
    if (m_seleccion->activa()) {
        salirSeleccion();
        return true;
    }
    if (!m_filtro.texto().isEmpty()) {
        buscar(QString());
        return true;
    }
    return false;
}
