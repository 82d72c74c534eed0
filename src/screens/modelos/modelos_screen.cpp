#include "screens/modelos/modelos_screen.h"

#include "screens/personas/personas_carga.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/http_client.h"
#include "services/list_snapshot.h"
#include "services/lista_guardada.h"
#include "services/refresh_tick.h"
#include "services/ui.h"

#include <QCoroFuture>
#include <QtConcurrent>

using namespace Qt::StringLiterals;

namespace {

using Catalogo = std::shared_ptr<const ModelosCatalogo>;

// The catalogue of a list's records (as the kept list is read back, on any thread).
Catalogo catalogar(QJsonArray personas) {
    return std::make_shared<const ModelosCatalogo>(personas);
}

// The catalogue of the server's answer (none when the answer is refused): decoding 20,000 people
// takes longer than a frame, so it happens on a worker thread too.
QCoro::Task<Catalogo> prepararRespuesta(std::optional<HttpResponse> respuesta) {
    if (!respuesta)
        co_return Catalogo();
    const QFuture<Catalogo> hecho = QtConcurrent::run([status = respuesta->status, body = respuesta->body] {
        const std::optional<QJsonArray> personas = PersonasCarga::leerRespuesta(status, body);
        return personas ? std::make_shared<const ModelosCatalogo>(*personas) : Catalogo();
    });
    Catalogo catalogo = co_await hecho;
    co_return catalogo;
}

QCoro::Task<Catalogo> pedirCatalogo(QPointer<AuthService> auth) {
    if (!auth)
        co_return Catalogo();
    const QString path = QString::fromLatin1(ModelosScreen::kEndpoint);
    std::optional<HttpResponse> respuesta = co_await auth->get(path);
    Catalogo catalogo = co_await prepararRespuesta(std::move(respuesta));
    co_return catalogo;
}

struct Chip {
    ModelosCatalogo::Filtro filtro;
    const char *etiqueta;
    const char *icono;
};
constexpr std::array<Chip, 4> kChips{{{ModelosCatalogo::Filtro::todos, "Todos", "apps"},
                                      {ModelosCatalogo::Filtro::con_foto, "Con foto", "photo_camera"},
                                      {ModelosCatalogo::Filtro::sin_foto, "Sin foto", "no_photography"},
                                      {ModelosCatalogo::Filtro::menores, "Menores", "child_care"}}};

} // namespace

ModelosScreen::ModelosScreen(QObject *parent) : ModelosScreen(&AuthService::instance(), parent) {}

ModelosScreen::ModelosScreen(AuthService *auth, QObject *parent)
    : ListScreen(parent), m_auth(auth), m_modelo(new ModelosListaModelo(this)),
      m_paquete(new PaquetePolaroid(auth, this)), m_catalogo(std::make_shared<const ModelosCatalogo>()) {
    m_modelo->setBase(QUrl(AppConfig::instance().baseAddress()));
    connect(&AppConfig::instance(), &AppConfig::changed, this,
            [this] { m_modelo->setBase(QUrl(AppConfig::instance().baseAddress())); });
    followRefresh(refreshTick());
    // The chips, the grid and the empty state show once loading is over.
    connect(this, &ListScreen::loadingChanged, this, &ModelosScreen::vistaChanged);
    if (m_auth)
        connect(m_auth, &AuthService::changed, this, [this] {
            emit esAdminChanged();
            emit vistaChanged();
        });
    _loadCachedThenFresh();
}

RefreshTick &ModelosScreen::refreshTick() {
    return *RefreshTick::forSection(Section::Modelos);
}

void ModelosScreen::requestRefresh() {
    refreshTick().request();
}

int ModelosScreen::columnas(double ancho) {
    constexpr std::array<std::pair<double, int>, 5> kDesde{
        {{1400, 6}, {1100, 5}, {850, 4}, {600, 3}, {380, 2}}};
    for (const auto &[desde, columnas] : kDesde)
        if (ancho >= desde)
            return columnas;
    return 1;
}

bool ModelosScreen::esAdmin() const {
    return m_auth && m_auth->esAdmin();
}

QString ModelosScreen::encabezado() const {
    return u"%1 modelos"_s.arg(total());
}

QString ModelosScreen::contador() const {
    // A search or filter that waits for the whole list has no count yet; without one, the grid is
    // going to show every model.
    if (_consultaEnEspera())
        return {};
    return u"%1 MODELOS"_s.arg(m_enCamino.parcial() ? total() : mostrados());
}

QVariantList ModelosScreen::chips() const {
    QVariantList chips;
    for (const Chip &c : kChips)
        chips.append(QVariantMap{{u"etiqueta"_s, QString::fromUtf8(c.etiqueta)},
                                 {u"valor"_s, ModelosCatalogo::valorDe(c.filtro)},
                                 {u"icono"_s, QString::fromLatin1(c.icono)},
                                 {u"cuenta"_s, m_catalogo->cuenta(c.filtro)},
                                 {u"elegido"_s, c.filtro == m_filtro}});
    return chips;
}

QString ModelosScreen::tituloVacio() const {
    return m_busqueda.isEmpty() ? u"Sin modelos"_s : u"Sin resultados"_s;
}

QString ModelosScreen::accionVacio() const {
    return m_busqueda.isEmpty() ? u"Recargar"_s : u"Limpiar"_s;
}

void ModelosScreen::setFiltro(const QString &valor) {
    const ModelosCatalogo::Filtro elegido = ModelosCatalogo::filtroDe(valor);
    m_filtro = elegido == m_filtro ? ModelosCatalogo::Filtro::todos : elegido;
    _applyFilters();
}

void ModelosScreen::buscar(const QString &texto) {
    if (texto == m_busqueda)
        return;
    m_busqueda = texto;
    _applyFilters();
}

void ModelosScreen::accionEstadoVacio() {
    if (m_busqueda.isEmpty())
        _load();
    else
        buscar(QString());
}

void ModelosScreen::recargar() {
    _load();
}

void ModelosScreen::abrir(int fila) {
    const QVariantMap persona = m_modelo->persona(fila);
    if (!persona.isEmpty())
        _abrirDetalle(persona);
}

void ModelosScreen::crearModelo() {
    if (esAdmin())
        _crearModelo();
}

void ModelosScreen::polaroids() {
    if (!conPolaroids())
        return;
    QList<QVariantMap> personas;
    for (int fila = 0; fila < mostrados(); ++fila)
        personas.append(m_modelo->persona(fila));
    m_paquete->ofrecer(personas);
}

// ---- loading

QCoro::Task<> ModelosScreen::_loadCachedThenFresh() {
    QPointer self(this);
    // The kept list counts as the first request: an answer of the server shown before it stays. Its
    // first models show at once while the whole list is decoded.
    const ListaGuardada::Primeras<ModelosCatalogo> primeras = [this, self](Catalogo cabeza, qint64 total) {
        if (self)
            _aplicarPrimeras(std::move(cabeza), total);
    };
    QCoro::Task<Catalogo> copia = ListaGuardada::leer<ModelosCatalogo>(
        QString::fromLatin1(kCache), _dueno(), catalogar,
        ListaGuardada::decodificando<ModelosCatalogo>(catalogar), primeras);
    const auto aplicar = [this](Catalogo catalogo) { _setData(std::move(catalogo)); };
    co_await fetch(std::move(copia), aplicar, false);
    if (self)
        co_await _load();
}

QCoro::Task<> ModelosScreen::_load() {
    Catalogo guardar;
    // A refresh over a filled grid shows no spinner; a failed load is silent: the grid keeps what it
    // shows.
    QCoro::Task<Catalogo> pedido = pedirCatalogo(m_auth);
    const auto aplicar = [this, &guardar](Catalogo catalogo) {
        guardar = catalogo;
        _setData(std::move(catalogo));
    };
    const bool aplicado = co_await fetch(std::move(pedido), aplicar, total() == 0);
    if (aplicado) {
        DataCache::saveJson(QString::fromLatin1(kCache), guardar->personas());
        DataCache::saveSnapshot(QString::fromLatin1(kCache), _dueno(),
                                [guardar] { return guardar->instantanea(); });
    }
}

void ModelosScreen::_setData(std::shared_ptr<const ModelosCatalogo> catalogo) {
    m_enCamino.completa();
    m_catalogo = std::move(catalogo);
    _applyFilters();
}

void ModelosScreen::_aplicarPrimeras(std::shared_ptr<const ModelosCatalogo> primeras, qint64 total) {
    // Only before anything is shown: a list that came first is newer than the kept one.
    if (!loading())
        return;
    m_catalogo = std::move(primeras);
    m_enCamino.primeras(std::max<qint64>(total, m_catalogo->total()));
    _applyFilters();
    shownAhead();
}

QString ModelosScreen::_dueno() const {
    return ListSnapshot::owner(AppConfig::instance().baseAddress(), m_auth);
}

void ModelosScreen::_applyFilters() {
    // The first models are every model in list order: a search or filter shows nothing until it can
    // be answered over the whole list.
    m_modelo->mostrar(m_catalogo,
                      _consultaEnEspera() ? QList<int>() : m_catalogo->filtrar(m_filtro, m_busqueda));
    emit vistaChanged();
}

bool ModelosScreen::_consultaEnEspera() const {
    return m_enCamino.parcial() && (m_filtro != ModelosCatalogo::Filtro::todos || !m_busqueda.isEmpty());
}

// ---- flows

QCoro::Task<> ModelosScreen::_abrirDetalle(QVariantMap persona) {
    QPointer self(this);
    const QVariantMap args{{u"persona"_s, persona}};
    co_await Ui::instance().push(View::PersonaDetalle, args);
    if (!self)
        co_return;
    co_await _load();
}

QCoro::Task<> ModelosScreen::_crearModelo() {
    QPointer self(this);
    const QVariantMap inicial{{u"roles"_s, QStringList{u"modelo"_s}}};
    const QVariantMap args{{u"persona"_s, inicial}};
    const QVariant guardada = co_await Ui::instance().push(View::PersonaForm, args);
    if (!self || guardada != QVariant(true))
        co_return;
    co_await _load();
}
