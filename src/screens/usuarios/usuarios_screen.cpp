/*
 * Keeps the users screen's state, gated on the signed-in role. The constructor runs _onUser once
 * and again on every AuthService change. The first time the user is an administrator, a stored
 * copy is shown and then a fresh list is loaded. Every applied list passes through _aplicar and
 * _onSearch, which filter it by the search into m_filtrados and the model and emit listaChanged.
 * Row actions index m_filtrados, not m_usuarios. Each action checks m_esAdmin again. Saving the
 * form, or a successful delete, reloads the list.
 */
#include "screens/usuarios/usuarios_screen.h"

#include "screens/usuarios/usuarios_reglas.h"
#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/ui.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

namespace {

using Lista = std::optional<UsuariosReglas::Lista>;

// Reads the copy stored under kCache. No entry gives none; otherwise leerCache decides, and it
// also gives none when the entry is not an object.
QCoro::Task<Lista> leerCopia() {
    const QString clave = QString::fromLatin1(UsuariosScreen::kCache);
    const std::optional<QVariant> entrada = co_await DataCache::load(clave);
    if (!entrada)
        co_return std::nullopt;
    co_return UsuariosReglas::leerCache(*entrada);
}

// A service that has been destroyed gives none without sending anything. leerRespuesta turns
// anything but a 200 JSON object with ok true into none.
QCoro::Task<Lista> pedirUsuarios(QPointer<AuthService> auth) {
    if (!auth)
        co_return std::nullopt;
    const QString path = QString::fromLatin1(UsuariosScreen::kEndpoint);
    const std::optional<HttpResponse> respuesta = co_await auth->get(path);
    co_return UsuariosReglas::leerRespuesta(respuesta);
}

} // namespace

UsuariosScreen::UsuariosScreen(QObject *parent) : UsuariosScreen(&AuthService::instance(), parent) {}

// _onUser runs at once, so a session that is already an administrator starts loading from the
// constructor; any other session waits for AuthService::changed.
UsuariosScreen::UsuariosScreen(AuthService *auth, QObject *parent) : ListScreen(parent), m_auth(auth) {
    if (m_auth)
        connect(m_auth, &AuthService::changed, this, &UsuariosScreen::_onUser);
    _onUser();
}

bool UsuariosScreen::esAdmin() const {
    return m_esAdmin;
}

// m_started limits the cache-then-server load to once per object, however often changed fires;
// later loads come only from recargar, the form or a delete.
void UsuariosScreen::_onUser() {
    const bool admin = m_auth && m_auth->esAdmin();
    if (admin != m_esAdmin) {
        m_esAdmin = admin;
        emit esAdminChanged();
    }
    // The staff list is for administrators only: another role's program neither asks for it nor
    // writes it to disk. A role that becomes admin later loads it then.
    if (admin && !m_started) {
        m_started = true;
        _loadCachedThenFresh();
    }
}

// Equal text returns early, so neither busquedaChanged nor a refilter happens when QML writes back
// the same value.
void UsuariosScreen::setBusqueda(const QString &busqueda) {
    if (busqueda == m_busqueda)
        return;
    m_busqueda = busqueda;
    emit busquedaChanged();
    _onSearch();
}

// Counts the filtered rows: when 3 of 10 accounts match the search, this reads "3 USUARIOS".
QString UsuariosScreen::contador() const {
    return QString::number(m_filtrados.size()) + u" USUARIOS"_s;
}

QString UsuariosScreen::vacioTitulo() const {
    return m_busqueda.isEmpty() ? u"Sin usuarios"_s : u"Sin resultados"_s;
}

QString UsuariosScreen::vacioAccion() const {
    return m_busqueda.isEmpty() ? u"Recargar"_s : u"Limpiar"_s;
}

// Static so QML can call it without an instance. Following the rule's stated 340-unit width, 1000
// wide gives 2 columns and 2000 is capped at 4.
int UsuariosScreen::columnas(double ancho, bool amplio) {
    return UsuariosReglas::columnas(ancho, amplio);
}

void UsuariosScreen::nuevo() {
    if (m_esAdmin)
        _openForm({});
}

// row is a position in the filtered list, the one the model shows. Out-of-range rows and unknown
// values do nothing. The map is copied, and each task takes it by value, so a refilter during the
// task does not change it.
void UsuariosScreen::accion(int row, const QString &valor) {
    if (!m_esAdmin || row < 0 || row >= m_filtrados.size())
        return;
    const QVariantMap usuario = m_filtrados.at(row).toMap();
    if (valor == "edit"_L1)
        _openForm(usuario);
    else if (valor == "invitar"_L1)
        _reenviarInvitacion(usuario);
    else if (valor == "delete"_L1)
        _confirmDelete(usuario);
}

void UsuariosScreen::accionVacio() {
    if (!m_busqueda.isEmpty())
        setBusqueda(QString());
    else
        recargar();
}

void UsuariosScreen::recargar() {
    if (m_esAdmin)
        _load();
}

// self guards the second step: when the screen is destroyed while the copy is read, no server
// request follows.
QCoro::Task<> UsuariosScreen::_loadCachedThenFresh() {
    QPointer self(this);
    QCoro::Task<Lista> copia = leerCopia();
    const auto aplicar = [this](Lista lista) { _aplicar(lista->usuarios, lista->roles); };
    co_await fetch(std::move(copia), aplicar, false);
    if (self)
        co_await _load();
}

// The server answer is always fetched after the cached copy, so the fresh list replaces the stored
// one on screen.
QCoro::Task<> UsuariosScreen::_load() {
    if (!m_esAdmin)
        co_return;
    Lista guardar;
    // A failed load keeps what is shown, without a message.
    QCoro::Task<Lista> pedido = pedirUsuarios(m_auth);
    // guardar is captured by reference, so the list that was shown is the one written to the cache
    // below.
    const auto aplicar = [this, &guardar](Lista lista) {
        _aplicar(lista->usuarios, lista->roles);
        guardar = std::move(lista);
    };
    const bool aplicada = co_await fetch(std::move(pedido), aplicar, m_usuarios.isEmpty());
    // Not when the role was lost while the list was on its way.
    if (!aplicada || !m_esAdmin)
        co_return;
    const QString clave = QString::fromLatin1(kCache);
    const QVariantMap entrada = UsuariosReglas::entradaCache(*guardar);
    co_await DataCache::save(clave, entrada);
}

// Both lists are replaced together and refiltered at once, so the model never shows accounts from
// one answer with roles from another.
void UsuariosScreen::_aplicar(const QVariantList &usuarios, const QVariantList &roles) {
    m_usuarios = usuarios;
    m_roles = roles;
    _onSearch();
}

// m_filtrados and the model get the same list, which keeps the rows QML reports to accion aligned
// with m_filtrados.
void UsuariosScreen::_onSearch() {
    m_filtrados = UsuariosReglas::filtrar(m_usuarios, m_busqueda);
    m_model.setUsuarios(m_filtrados);
    emit listaChanged();
}

void UsuariosScreen::_avisar(bool exito, const QString &texto) {
    Ui::instance().message(texto, exito ? Ui::Success : Ui::Danger);
}

// The form gets the current role table. Only a true result, meaning the form saved, triggers a
// reload, and only while the screen still exists.
QCoro::Task<> UsuariosScreen::_openForm(QVariantMap usuario) {
    QPointer self(this);
    const QVariantMap args = UsuariosReglas::argumentosFormulario(usuario, m_roles);
    const QVariant result = co_await Ui::instance().push(View::UsuarioForm, args);
    if (!self)
        co_return;
    if (result.toBool())
        co_await _load();
}

// self is checked after the post because the screen may be destroyed while the request is pending.
QCoro::Task<> UsuariosScreen::_reenviarInvitacion(QVariantMap usuario) {
    QPointer self(this);
    if (!m_auth)
        co_return;
    const Http::Fields fields = UsuariosReglas::camposInvitar(usuario);
    const QVariantMap answer = co_await m_auth->post(QString::fromLatin1(kInvitar), fields);
    if (!self)
        co_return;
    const UsuariosReglas::Aviso aviso = UsuariosReglas::avisoInvitacion(answer);
    _avisar(aviso.exito, aviso.texto);
}

// Order: confirm first, then check that the screen, the answer and the service are all still
// there, then post, show the notice, and reload only on success.
QCoro::Task<> UsuariosScreen::_confirmDelete(QVariantMap usuario) {
    QPointer self(this);
    const Confirmacion pregunta = _preguntaEliminar(usuario);
    const bool si = co_await Ui::instance().confirm(pregunta.titulo, pregunta.texto, pregunta.cancelar,
                                                    pregunta.accion, true);
    if (!self || !si || !m_auth)
        co_return;
    const Http::Fields fields = UsuariosReglas::camposEliminar(usuario);
    const QVariantMap answer = co_await m_auth->post(QString::fromLatin1(kEliminar), fields);
    if (!self)
        co_return;
    const UsuariosReglas::Aviso aviso = UsuariosReglas::avisoEliminar(answer);
    _avisar(aviso.exito, aviso.texto);
    if (aviso.exito)
        co_await _load();
}

// An empty name makes textoEliminar say "este usuario" instead of quoting a name.
UsuariosScreen::Confirmacion UsuariosScreen::_preguntaEliminar(const QVariantMap &usuario) {
    return {u"Eliminar usuario"_s, UsuariosReglas::textoEliminar(record::texto(usuario, u"nombre"_s)),
            u"Cancelar"_s, u"Eliminar"_s};
}
