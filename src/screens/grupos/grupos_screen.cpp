/*
 * Drives the groups list. It fetches the list, splits it into active and graduated tiles, and
 * reloads it on the section's refresh tick, when a pushed detail view returns, when a form reports
 * a save, and after a delete. Each tile keeps its record under "grupo", so the header works from
 * the same maps the actions receive. Edit and delete check esAdmin themselves, and _abrir and
 * _confirmDelete check a QPointer to the screen after each await.
 */
#include "screens/grupos/grupos_screen.h"

#include "screens/grupos/grupo_form.h"
#include "screens/grupos/grupo_reglas.h"
#include "services/auth_service.h"
#include "services/refresh_tick.h"
#include "services/ui.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

namespace {
QVariantList tiles(const QVariantList &grupos) {
    QVariantList out;
    out.reserve(grupos.size());
    for (const QVariant &g : grupos)
        out << GrupoReglas::tile(g.toMap());
    return out;
}

QCoro::Task<std::optional<QVariantList>> pedirGrupos(QPointer<AuthService> auth) {
    // Without an auth service no request is made, and the result is the same empty optional as a
    // failed request.
    if (!auth)
        co_return std::nullopt;
    const QString path = QString::fromLatin1(GruposScreen::kListar);
    const std::optional<HttpResponse> response = co_await auth->get(path);
    co_return GrupoReglas::aceptarLista(response);
}
} // namespace

GruposScreen::GruposScreen(QObject *parent) : GruposScreen(&AuthService::instance(), parent) {}

GruposScreen::GruposScreen(AuthService *auth, QObject *parent) : ListScreen(parent), m_auth(auth) {
    // requestRefresh asks this same Grupos tick for a refresh.
    followRefresh(refreshTick());
    // Any change in the auth service re-emits adminChanged, so esAdmin is read again.
    connect(m_auth, &AuthService::changed, this, &GruposScreen::adminChanged);
    _load();
}

RefreshTick &GruposScreen::refreshTick() {
    return *RefreshTick::forSection(Section::Grupos);
}

void GruposScreen::requestRefresh() {
    refreshTick().request();
}

QString GruposScreen::encabezado() const {
    QVariantList records;
    // The header counts from the records stored in the active tiles, so it matches the active
    // tab's count.
    for (const QVariant &t : m_activos)
        records << t.toMap().value(u"grupo"_s);
    return GrupoReglas::encabezado(records);
}

QString GruposScreen::tabActivos() const {
    return u"Activos ("_s + QString::number(m_activos.size()) + u")"_s;
}

QString GruposScreen::tabGraduados() const {
    return u"Graduados ("_s + QString::number(m_graduados.size()) + u")"_s;
}

bool GruposScreen::esAdmin() const {
    return m_auth && m_auth->esAdmin();
}

int GruposScreen::columnas(double anchoGrid, bool estrecho) {
    return GrupoReglas::columnas(anchoGrid, estrecho);
}

QCoro::Task<> GruposScreen::_load() {
    // The spinner only while there is nothing to show; otherwise the lists stay during the request.
    // Any failure keeps the previous lists, without a message.
    QCoro::Task<std::optional<QVariantList>> pedido = pedirGrupos(m_auth);
    const auto aplicar = [this](std::optional<QVariantList> grupos) {
        const GrupoReglas::Listas listas = GrupoReglas::separar(*grupos);
        m_activos = tiles(listas.activos);
        m_graduados = tiles(listas.graduados);
        emit listsChanged();
    };
    co_await fetch(std::move(pedido), aplicar, m_activos.isEmpty() && m_graduados.isEmpty());
}

void GruposScreen::abrir(const QVariantMap &grupo) {
    _abrir(grupo);
}

QCoro::Task<> GruposScreen::_abrir(QVariantMap grupo) {
    QPointer self(this);
    const View view = View::GrupoDetalle;
    QVariantMap args;
    args.insert(u"grupo"_s, grupo);
    co_await Ui::instance().push(view, args);
    // The screen may be gone by the time the pushed detail view returns; only a live screen
    // reloads.
    if (!self)
        co_return;
    _load();
}

void GruposScreen::nuevo() {
    _showGrupoForm({}, false);
}

void GruposScreen::editar(const QVariantMap &grupo) {
    // The admin check is repeated here, so a call from the view alone does not open the form.
    if (esAdmin())
        _showGrupoForm(grupo, true);
}

QCoro::Task<> GruposScreen::_showGrupoForm(QVariantMap grupo, bool editing) {
    QPointer self(this);
    // The form is parented to the screen and held through a QPointer, so it is checked before
    // sheetClosed in case it was deleted while the sheet was open.
    QPointer form(new GrupoForm(m_auth, grupo, editing, this));
    // The reload is tied to the form rather than the sheet, so it still runs when the sheet was
    // dismissed before the answer arrived.
    connect(form, &GrupoForm::saved, this, [this] { _load(); });
    const View view = View::GrupoForm;
    QVariantMap args;
    args.insert(u"form"_s, QVariant::fromValue(form.data()));
    co_await Ui::instance().sheet(view, args);
    if (form)
        form->sheetClosed();
}

void GruposScreen::eliminar(const QVariantMap &grupo) {
    if (esAdmin())
        _confirmDelete(grupo);
}

QCoro::Task<> GruposScreen::_confirmDelete(QVariantMap grupo) {
    QPointer self(this);
    const QString titulo = u"Eliminar grupo"_s;
    const QString pregunta = GrupoReglas::preguntaEliminar(GrupoReglas::nombreParaEliminar(grupo));
    const QString cancelar = u"Cancelar"_s;
    const QString accion = u"Eliminar"_s;
    const bool confirmado = co_await Ui::instance().confirm(titulo, pregunta, cancelar, accion, true);
    // Stops when the screen is gone, the user cancelled, or there is no auth service; nothing is
    // sent in those cases.
    if (!self || !confirmado || !m_auth)
        co_return;
    const QString path = QString::fromLatin1(kEliminar);
    const Http::Fields fields = GrupoReglas::camposId(grupo);
    const QVariantMap answer = co_await m_auth->post(path, fields);
    // Checked again after the request, since the screen can be destroyed while it waits.
    if (!self)
        co_return;
    const bool ok = AuthService::isOk(answer);
    Ui::instance().message(ok ? u"Grupo eliminado"_s : GrupoReglas::textoError(answer),
                           ok ? Ui::Success : Ui::Danger);
    // Only a successful delete reloads; a failure shows the server's error, or "Error".
    if (ok)
        _load();
}
