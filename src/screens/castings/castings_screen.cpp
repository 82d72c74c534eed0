/*
 * Runs the castings board. _load fetches the list through AuthService and keeps it whole in
 * m_castings. _filter applies the tab and the search, rebuilds m_filtrados and resets the
 * CastingsLista model. Changing tab or search refilters locally, without a new request. Detail,
 * actions, form and delete open as sheets awaited in coroutines; each holds a QPointer to the
 * screen and stops if the screen is gone when the sheet returns. Edit, delete and new require
 * esAdmin, and a successful save or delete reloads the board.
 */
#include "screens/castings/castings_screen.h"

#include "screens/castings/casting_form.h"
#include "screens/castings/casting_reglas.h"
#include "services/auth_service.h"
#include "services/failure.h"
#include "services/ui.h"
#include "utils/record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

// The answer's castings, or nothing unless it is a 200 with a JSON object whose ok is true.
std::optional<QVariantList> castingsDe(const std::optional<HttpResponse> &response) {
    // A missing response or any non-200 status yields no list, which leaves the shown castings in
    // place.
    if (!response || response->status != 200)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(response->body);
    // ok must be the JSON boolean true: an ok of 1 or "true" compares unequal and counts as a
    // failure.
    if (!doc.isObject() || doc.object().value("ok"_L1) != QJsonValue(true))
        return std::nullopt;
    const QJsonValue castings = doc.object().value("castings"_L1);
    // A success without a castings array gives an empty list, which does clear the board.
    return castings.isArray() ? castings.toArray().toVariantList() : QVariantList();
}

QCoro::Task<std::optional<QVariantList>> pedirCastings(QPointer<AuthService> auth) {
    // Without an auth service there is nothing to ask, so the load counts as failed.
    if (!auth)
        co_return std::nullopt;
    const QString path = QString::fromLatin1(CastingsScreen::kEndpoint);
    const std::optional<HttpResponse> response = co_await auth->get(path);
    co_return castingsDe(response);
}

QVariantMap argumento(const char *clave, const QVariant &valor) {
    return {{QString::fromLatin1(clave), valor}};
}

} // namespace

CastingsScreen::CastingsScreen(QObject *parent) : CastingsScreen(&AuthService::instance(), parent) {}

CastingsScreen::CastingsScreen(AuthService *auth, QObject *parent) : ListScreen(parent), m_auth(auth) {
    // Admin rights can change with the session, so esAdminChanged is re-signalled on every auth
    // change.
    if (m_auth)
        connect(m_auth, &AuthService::changed, this, &CastingsScreen::esAdminChanged);
    _load();
}

QStringList CastingsScreen::pestanas() const {
    QStringList etiquetas;
    for (const auto &pestana : CastingReglas::kPestanas)
        etiquetas << QString::fromLatin1(pestana.etiqueta);
    return etiquetas;
}

void CastingsScreen::setPestana(int pestana) {
    // Out-of-range and unchanged tabs are ignored, so there is no refilter and no signal.
    if (pestana < 0 || pestana >= CastingReglas::kNumPestanas || pestana == m_pestana)
        return;
    m_pestana = pestana;
    emit pestanaChanged();
    _filter();
}

void CastingsScreen::setBusqueda(const QString &busqueda) {
    if (busqueda == m_busqueda)
        return;
    m_busqueda = busqueda;
    emit busquedaChanged();
    _filter();
}

QString CastingsScreen::contador() const {
    return CastingReglas::contador(cuantos());
}

bool CastingsScreen::esAdmin() const {
    return m_auth && m_auth->esAdmin();
}

void CastingsScreen::recargar() {
    _load();
}

QCoro::Task<> CastingsScreen::_load() {
    // A failed load is silent and keeps what was there.
    QCoro::Task<std::optional<QVariantList>> pedido = pedirCastings(m_auth);
    const auto aplicar = [this](std::optional<QVariantList> castings) {
        m_castings = std::move(*castings);
        _filter();
    };
    co_await fetch(std::move(pedido), aplicar, true);
}

void CastingsScreen::_filter() {
    m_filtrados = CastingReglas::filtrar(m_castings, CastingReglas::filtroDePestana(m_pestana), m_busqueda);
    m_lista.setCastings(m_filtrados);
    emit filtradosChanged();
}

void CastingsScreen::abrirDetalle(int fila) {
    const QVariantMap casting = m_lista.casting(fila);
    // An empty map means the row is out of range.
    if (casting.isEmpty())
        return;
    Ui::instance().sheet(View::CastingDetalle, argumento("detalle", CastingReglas::detalle(casting)));
}

void CastingsScreen::abrirAcciones(int fila) {
    const QVariantMap casting = m_lista.casting(fila);
    // Non-admins get no action sheet, even if the view calls this.
    if (!esAdmin() || casting.isEmpty())
        return;
    _showAcciones(casting);
}

void CastingsScreen::nuevo() {
    if (esAdmin())
        _showCastingForm({}, false);
}

QCoro::Task<> CastingsScreen::_showAcciones(QVariantMap casting) {
    QPointer self(this);
    const View view = View::CastingAcciones;
    const QVariantMap args = argumento("titulo", CastingReglas::tituloTarjeta(casting));
    const QVariant elegida = co_await Ui::instance().sheet(view, args);
    if (!self)
        co_return;
    // The sheet has closed before either goes on.
    const QString accion = elegida.toString();
    if (accion == "editar"_L1)
        _showCastingForm(casting, true);
    else if (accion == "eliminar"_L1)
        _confirmDelete(casting);
}

QCoro::Task<> CastingsScreen::_showCastingForm(QVariantMap casting, bool editando) {
    QPointer self(this);
    // The form is a child of the screen; the QPointer lets the code after the sheet notice if the
    // form was deleted in the meantime.
    QPointer form(new CastingForm(m_auth, casting, editando, this));
    // Reloads on a successful save whenever that answer arrives, even after the sheet has closed.
    connect(form, &CastingForm::guardado, this, [this] { _load(); });
    const View view = View::CastingForm;
    const QVariantMap args = argumento("form", QVariant::fromValue(form.data()));
    co_await Ui::instance().sheet(view, args);
    if (!self || !form)
        co_return;
    form->sheetClosed();
}

QCoro::Task<> CastingsScreen::_confirmDelete(QVariantMap casting) {
    QPointer self(this);
    const QString titulo = u"Eliminar casting"_s;
    const QString texto = CastingReglas::textoEliminar(casting);
    const QString cancelar = u"Cancelar"_s;
    const QString eliminar = u"Eliminar"_s;
    const bool confirmado = co_await Ui::instance().confirm(titulo, texto, cancelar, eliminar, true);
    if (!self || !confirmado)
        co_return;
    co_await _eliminar(casting);
}

QCoro::Task<> CastingsScreen::_eliminar(QVariantMap casting) {
    QPointer self(this);
    // The busy flag goes up before the request and comes down in _eliminado, whatever the outcome.
    m_eliminando = true;
    emit eliminandoChanged();
    // Preset to an auth failure, so without an auth service nothing is sent and _eliminado reports
    // that failure.
    QVariantMap answer = failureAnswer(FailureKind::Auth, describe(FailureKind::Auth));
    if (m_auth) {
        const QString path = QString::fromLatin1(kEliminar);
        Http::Fields fields;
        fields.append({u"id"_s, CastingReglas::idTexto(casting)});
        answer = co_await m_auth->post(path, fields);
    }
    // If the screen was destroyed during the request, the answer is dropped and nothing further
    // runs.
    if (!self)
        co_return;
    _eliminado(answer);
}

void CastingsScreen::_eliminado(const QVariantMap &answer) {
    m_eliminando = false;
    emit eliminandoChanged();
    if (AuthService::isOk(answer)) {
        Ui::instance().message(u"Casting eliminado"_s, Ui::Success);
        _load();
        return;
    }
    const QString error = record::texto(answer, u"error"_s);
    // The server's error text is shown, or a bare "Error" when it sends none.
    Ui::instance().message(error.isEmpty() ? u"Error"_s : error, Ui::Danger);
}
