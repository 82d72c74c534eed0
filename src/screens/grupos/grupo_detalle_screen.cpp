/*
 * Drives the group detail screen. It loads the group's detail answer and builds from it the
 * student rows, the group's calendar classes, the grade cards and the attendance tab, and it opens
 * the sheets and screens that act on them. `_recibir` stores the answer and rebuilds the students,
 * calendar and grades, then calls `_calcularClases`. That step recomputes the listed classes,
 * their cards and the attendance tab from the filter and today's date, and it is the only step
 * `setVerTodo` and `setHoy` rerun. Each sheet, screen or confirmation is awaited in a coroutine
 * that checks a `QPointer` to the screen afterwards.
 */
#include "screens/grupos/grupo_detalle_screen.h"

#include "screens/grupos/asistencia_reglas.h"
#include "screens/grupos/clase_form.h"
#include "screens/grupos/clases_calendario.h"
#include "screens/grupos/grupo_reglas.h"
#include "screens/grupos/notas_reglas.h"
#include "screens/grupos/registro_asistencia.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "services/view_registry.h"
#include "utils/record.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

// A missing key or a value that is not a list gives an empty list.
QVariantList lista(const QVariantMap &data, const QString &clave) {
    return data.value(clave).toList();
}

} // namespace

GrupoDetalleScreen::GrupoDetalleScreen(QObject *parent) : QObject(parent), m_auth(&AuthService::instance()) {
    // The admin flag follows the auth service, so the class management controls update when the
    // session changes.
    connect(m_auth, &AuthService::changed, this, &GrupoDetalleScreen::adminChanged);
}

GrupoDetalleScreen::GrupoDetalleScreen(AuthService *auth, const QVariantMap &grupo, QObject *parent)
    : QObject(parent), m_auth(auth), m_grupo(grupo) {
    connect(m_auth, &AuthService::changed, this, &GrupoDetalleScreen::adminChanged);
    m_started = true;
    _load();
}

void GrupoDetalleScreen::componentComplete() {
    if (m_started)
        return;
    m_started = true;
    _load();
}

void GrupoDetalleScreen::setGrupo(const QVariantMap &grupo) {
    // Setting the group does not reload; its id is read by the next `_load` through `_consulta`.
    if (grupo == m_grupo)
        return;
    m_grupo = grupo;
    emit grupoChanged();
}

QString GrupoDetalleScreen::titulo() const {
    const QString nombre = record::texto(m_grupo, u"nombre"_s);
    return nombre.isEmpty() ? u"Grupo"_s : nombre;
}

QString GrupoDetalleScreen::tabEstudiantes() const {
    return u"Estudiantes ("_s + QString::number(m_estudiantes.size()) + u")"_s;
}

QVariantMap GrupoDetalleScreen::grupoActual() const {
    const QVariant g = m_data.value(u"grupo"_s);
    // The group inside the detail answer wins when it is a map. Before the first answer, or when
    // the answer lacks it, the group passed in is used.
    return g.metaType().id() == QMetaType::QVariantMap ? g.toMap() : m_grupo;
}

QVariantList GrupoDetalleScreen::datosGrupo() const {
    const QVariantMap g = grupoActual();
    // Rows come in this fixed order, and a row whose value is empty is left out; a group without a
    // start date shows three rows.
    static const std::pair<const char16_t *, const char16_t *> filas[] = {{u"Calendario", u"calendario"},
                                                                          {u"Semestre", u"semestre"},
                                                                          {u"Días", u"dias_semana"},
                                                                          {u"Inicio", u"fecha_inicio"}};
    QVariantList out;
    for (const auto &[etiqueta, clave] : filas) {
        const QString valor = record::texto(g, QString::fromUtf16(clave));
        if (!valor.isEmpty())
            out << QVariantMap{{u"etiqueta"_s, QString::fromUtf16(etiqueta)}, {u"valor"_s, valor}};
    }
    return out;
}

void GrupoDetalleScreen::setVerTodo(bool v) {
    if (v == m_verTodo)
        return;
    m_verTodo = v;
    // Only the listed classes and the attendance tab are recomputed; no request is sent.
    _calcularClases();
}

QString GrupoDetalleScreen::clasesEncabezado() const {
    return ClasesCalendario::encabezado(m_verTodo, int(m_calendario.size()), int(m_mostradas.size()),
                                        grupoActual());
}

QString GrupoDetalleScreen::verTodoTexto() const {
    return m_verTodo ? u"Solo próximas"_s : u"Ver todo"_s;
}

QString GrupoDetalleScreen::verTodoIcono() const {
    return m_verTodo ? u"filter_list"_s : u"history"_s;
}

QString GrupoDetalleScreen::sinProximas() {
    return u"No hay más clases programadas este semestre.\nUsa \"Ver todo\" para el calendario completo."_s;
}

bool GrupoDetalleScreen::canManageClases() const {
    return m_auth && m_auth->esAdmin();
}

QString GrupoDetalleScreen::hoy() const {
    // `setHoy` fixes today's date; while it is empty, the current system date in yyyy-MM-dd is
    // used.
    return m_hoy.isEmpty() ? QDate::currentDate().toString(u"yyyy-MM-dd"_s) : m_hoy;
}

void GrupoDetalleScreen::setHoy(const QString &hoy) {
    // Setting an empty text returns to the system date; the listed classes are recomputed in
    // either case.
    m_hoy = hoy;
    _calcularClases();
}

QCoro::Task<> GrupoDetalleScreen::_load() {
    QPointer self(this);
    _setLoading(true);
    if (!m_auth) {
        _recibir(std::nullopt);
        co_return;
    }
    const QString path = QString::fromLatin1(kVer);
    const Http::Fields params = _consulta();
    const auto response = co_await m_auth->get(path, params);
    if (!self)
        co_return;
    _recibir(response);
}

// The query of the detail request: the group's id as text, empty when missing.
Http::Fields GrupoDetalleScreen::_consulta() const {
    return {{u"id"_s, record::texto(m_grupo, u"id"_s)}};
}

void GrupoDetalleScreen::_recibir(const std::optional<HttpResponse> &response) {
    std::optional<QVariantMap> answer;
    if (response && response->status == 200) {
        const QJsonDocument doc = QJsonDocument::fromJson(response->body);
        if (doc.isObject())
            answer = doc.object().toVariantMap();
    }
    // Only an ok answer replaces the data, and everything derived from it is rebuilt from the new
    // answer.
    if (answer && AuthService::isOk(*answer)) {
        m_data = *answer;
        m_estudiantes.clear();
        const QVariantList estudiantes = lista(m_data, u"estudiantes"_s);
        m_estudiantes.reserve(estudiantes.size());
        for (int i = 0; i < estudiantes.size(); ++i)
            m_estudiantes << GrupoReglas::filaEstudiante(estudiantes.at(i).toMap(), i + 1,
                                                         int(estudiantes.size()));
        // The calendar is filtered with `grupoActual`, which by now reads the group from the fresh
        // answer.
        m_calendario = ClasesCalendario::delCalendario(lista(m_data, u"clases"_s), grupoActual());
        m_notasTab = NotasReglas::tarjetasGrupo(lista(m_data, u"notas"_s));
        emit dataChanged();
        // Runs last because it reads both the new calendar and the new answer.
        _calcularClases();
    } else {
        // The previous data stay; the user learns why nothing changed (a group deleted meanwhile
        // answers with its own text).
        _showSnack(answer ? GrupoReglas::textoError(*answer) : u"No se pudo cargar el grupo"_s, false);
    }
    _setLoading(false);
}

void GrupoDetalleScreen::_calcularClases() {
    m_mostradas = ClasesCalendario::mostradas(m_calendario, grupoActual(), m_verTodo, hoy());
    const QVariant g = m_data.value(u"grupo"_s);
    // Unlike `grupoActual`, the attendance tab gets only the answer's own group, or an empty
    // record when there is none.
    m_asistenciasTab = AsistenciaReglas::pestana(
        m_data, g.metaType().id() == QMetaType::QVariantMap ? g.toMap() : QVariantMap(), hoy());
    m_tarjetas.clear();
    m_tarjetas.reserve(m_mostradas.size());
    for (const QVariant &c : std::as_const(m_mostradas))
        m_tarjetas << ClasesCalendario::tarjeta(c.toMap());
    emit clasesChanged();
}

QVariantMap GrupoDetalleScreen::_estudiante(int index) const {
    const QVariantList estudiantes = lista(m_data, u"estudiantes"_s);
    // An index out of range gives an empty map, which the callers take as nothing to open.
    return index >= 0 && index < estudiantes.size() ? estudiantes.at(index).toMap() : QVariantMap();
}

void GrupoDetalleScreen::abrirEstudiante(int index) {
    const QVariantMap e = _estudiante(index);
    if (e.isEmpty())
        return;
    // Read through its text form: a person id sent as text still names the person.
    const auto personaId = record::entero(e, u"persona_id"_s);
    // A student without a readable person id opens the academic file instead of the person screen.
    if (!personaId) {
        abrirFicha(index);
        return;
    }
    const QString nombre = record::texto(e, u"nombre"_s);
    const QVariantMap persona{{u"id"_s, *personaId}, {u"nombres"_s, nombre}};
    Ui::instance().push(View::PersonaDetalle, {{u"titulo"_s, nombre}, {u"persona"_s, persona}});
}

void GrupoDetalleScreen::abrirFicha(int index) {
    const QVariantMap e = _estudiante(index);
    if (!e.isEmpty())
        _abrirFicha(e.value(u"id"_s), record::texto(e, u"nombre"_s));
}

void GrupoDetalleScreen::abrirNotas(int index) {
    if (index < 0 || index >= m_notasTab.size())
        return;
    const QVariantMap tarjeta = m_notasTab.at(index).toMap();
    _abrirFicha(tarjeta.value(u"estudianteId"_s), tarjeta.value(u"nombre"_s).toString());
}

QCoro::Task<> GrupoDetalleScreen::_abrirFicha(QVariant estudianteId, QString nombre) {
    QPointer self(this);
    // An id that is missing or cannot be read becomes 0.
    const QVariantMap args{{u"estudianteId"_s, int(record::entero(estudianteId).value_or(0))},
                           {u"grupoId"_s, int(record::entero(grupoActual(), u"id"_s).value_or(0))},
                           {u"nombre"_s, nombre}};
    // The file closes with true when grades were saved in it: the grades tab's averages are old then.
    const QVariant guardado = co_await Ui::instance().push(View::EstudianteDetalle, args);
    // Reloads only when the screen still exists and the file reported a save.
    if (self && guardado.toBool())
        _load();
}

QString GrupoDetalleScreen::sinNotas() {
    return u"Sin notas registradas.\n"
           u"Las notas se registran desde la ficha académica de cada estudiante\n"
           u"(toca el ícono de birrete en la lista de Estudiantes)."_s;
}

void GrupoDetalleScreen::registrarAsistencia(const QString &fecha) {
    _showRegistrarAsistencia(fecha);
}

QCoro::Task<> GrupoDetalleScreen::_showRegistrarAsistencia(QString fechaFija) {
    QPointer self(this);
    const QVariantList estudiantes = lista(m_data, u"estudiantes"_s);
    if (estudiantes.isEmpty()) {
        _showSnack(u"No hay estudiantes"_s, false);
        co_return;
    }
    // The class dates come newest first, which is the order `preseleccion` expects when it picks
    // the date the register opens on.
    const QStringList fechas = AsistenciaReglas::descendentes(
        AsistenciaReglas::fechasDeClase(lista(m_data, u"clases"_s), grupoActual()));
    if (fechas.isEmpty()) {
        _showSnack(u"No hay clases registradas"_s, false);
        co_return;
    }
    const QString fecha = AsistenciaReglas::preseleccion(fechas, fechaFija, hoy());
    // A group without an id sends "0", as the class form does.
    QString grupoId = record::texto(m_grupo, u"id"_s);
    if (grupoId.isEmpty())
        grupoId = u"0"_s;
    // The sheet of the previous opening is long closed; its view may still be fading out when the
    // flow ends, so a register lives until the next one replaces it or the screen goes.
    if (m_registro)
        m_registro->deleteLater();
    QPointer registro(new RegistroAsistencia(m_auth, grupoId, estudiantes, lista(m_data, u"asistencias"_s),
                                             fechas, fecha, this));
    // Each successful register reloads the detail, so the attendance tab shows the new record.
    connect(registro, &RegistroAsistencia::registrado, this, [this] { _load(); });
    const View view = View::RegistroAsistencia;
    QVariantMap args;
    args.insert(u"registro"_s, QVariant::fromValue(registro.data()));
    // Kept so that the next opening deletes it; being a child of the screen, it also goes with the
    // screen.
    m_registro = registro;
    co_await Ui::instance().sheet(view, args);
    // The register is told its sheet closed only if it still exists, because a later opening may
    // have deleted it.
    if (registro)
        registro->sheetClosed();
}

void GrupoDetalleScreen::nuevaClase() {
    // Without admin rights the call does nothing, whatever the QML offers.
    if (canManageClases())
        _showClaseForm({});
}

void GrupoDetalleScreen::editarClase(int index) {
    // The index refers to the classes listed now (`m_mostradas`), not to the whole calendar.
    if (canManageClases() && index >= 0 && index < m_mostradas.size())
        _showClaseForm(m_mostradas.at(index).toMap());
}

void GrupoDetalleScreen::eliminarClase(int index) {
    if (canManageClases() && index >= 0 && index < m_mostradas.size())
        _confirmDeleteClase(m_mostradas.at(index).toMap());
}

QCoro::Task<> GrupoDetalleScreen::_showClaseForm(QVariantMap clase) {
    QPointer self(this);
    // A new form is made for each opening, as a child of the screen; its `saved` signal reloads
    // the detail.
    QPointer form(new ClaseForm(m_auth, clase, grupoActual(), hoy(), this));
    connect(form, &ClaseForm::saved, this, [this] { _load(); });
    const View view = View::ClaseForm;
    QVariantMap args;
    args.insert(u"form"_s, QVariant::fromValue(form.data()));
    co_await Ui::instance().sheet(view, args);
    // The form hears that its sheet closed only if it still exists.
    if (form)
        form->sheetClosed();
}

QCoro::Task<> GrupoDetalleScreen::_confirmDeleteClase(QVariantMap clase) {
    QPointer self(this);
    const QString titulo = u"Eliminar clase"_s;
    const QString pregunta = GrupoReglas::preguntaEliminar(record::texto(clase.value(u"titulo"_s)));
    const QString cancelar = u"Cancelar"_s;
    const QString accion = u"Eliminar"_s;
    const bool confirmado = co_await Ui::instance().confirm(titulo, pregunta, cancelar, accion, true);
    // A cancelled confirmation, a destroyed screen or a missing auth service ends here, before
    // anything is sent.
    if (!self || !confirmado || !m_auth)
        co_return;
    const QString path = QString::fromLatin1(kEliminarClase);
    // The body is built by GrupoReglas::camposId from the class record.
    const Http::Fields fields = GrupoReglas::camposId(clase);
    const QVariantMap answer = co_await m_auth->post(path, fields);
    if (!self)
        co_return;
    const bool ok = AuthService::isOk(answer);
    _showSnack(ok ? u"Clase eliminada"_s : GrupoReglas::textoError(answer), ok);
    // Only a successful deletion reloads; on failure the current list stays as it was.
    if (ok)
        _load();
}

// Callers only reach here while the screen exists: every wait is followed by the `self` check.
void GrupoDetalleScreen::_showSnack(const QString &text, bool ok) {
    Ui::instance().message(text, ok ? Ui::Success : Ui::Danger);
}

void GrupoDetalleScreen::_setLoading(bool loading) {
    // `loadingChanged` is emitted only when the value really changes.
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}
