/*
 * Loads one student's academic file for one group and exposes its attendance figures and grade
 * editor to QML. Loading starts either from the full constructor or, for an instance made in QML,
 * in componentComplete; `m_started` keeps it to a single start. `_load` fetches the file and
 * `_recibir` turns the answer into `m_data`, rebuilds the editor and sets the failure flag. The
 * counts, rate and tone are computed from `m_data` each time they are read. `puedeCerrar` asks the
 * editor and the exit guard before the window may close.
 */
#include "screens/grupos/estudiante_detalle_screen.h"

#include "screens/grupos/asistencia_reglas.h"
#include "screens/grupos/notas_editor.h"
#include "screens/grupos/notas_reglas.h"
#include "services/auth_service.h"
#include "utils/record.h"
#include "widgets/guardia_salida.h"

#include <cmath>

using namespace Qt::StringLiterals;

EstudianteDetalleScreen::EstudianteDetalleScreen(QObject *parent)
    : QObject(parent), m_auth(&AuthService::instance()), m_salida(new GuardiaSalida(this)) {}

EstudianteDetalleScreen::EstudianteDetalleScreen(AuthService *auth, int estudianteId, int grupoId,
                                                 const QString &nombre, QObject *parent)
    : QObject(parent), m_auth(auth), m_estudianteId(estudianteId), m_grupoId(grupoId), m_nombre(nombre),
      m_salida(new GuardiaSalida(this)) {
    // Marked as started so that componentComplete does not begin a second load.
    m_started = true;
    _load();
}

void EstudianteDetalleScreen::componentComplete() {
    if (m_started)
        return;
    m_started = true;
    _load();
}

// Changing the ids does not reload by itself; the new values are used by the next `_load`.
void EstudianteDetalleScreen::setEstudianteId(int id) {
    if (id != m_estudianteId) {
        m_estudianteId = id;
        emit datosChanged();
    }
}

void EstudianteDetalleScreen::setGrupoId(int id) {
    if (id != m_grupoId) {
        m_grupoId = id;
        emit datosChanged();
    }
}

void EstudianteDetalleScreen::setNombre(const QString &nombre) {
    if (nombre != m_nombre) {
        m_nombre = nombre;
        emit datosChanged();
    }
}

QString EstudianteDetalleScreen::titulo() const {
    return m_nombre;
}

int EstudianteDetalleScreen::presentes() const {
    // The attended count is the number of dates listed under "asistencias", not a count sent by
    // the server.
    return int(record::textos(m_data, u"asistencias"_s).size());
}

int EstudianteDetalleScreen::total() const {
    return int(record::entero(m_data, u"total_clases"_s).value_or(0));
}

int EstudianteDetalleScreen::tasa() const {
    const int t = total();
    // Rounded to the nearest integer: 9 of 12 gives 75 and 2 of 3 gives 67. With no classes held
    // the rate is 0 instead of a division by zero.
    return t < 1 ? 0 : int(std::lround(100.0 * presentes() / t));
}

QString EstudianteDetalleScreen::asistenciasTexto() const {
    const int t = total();
    return QString::number(presentes()) + (t >= 1 ? u"/"_s + QString::number(t) : QString());
}

QString EstudianteDetalleScreen::tasaTexto() const {
    return QString::number(tasa()) + u"%"_s;
}

QString EstudianteDetalleScreen::tono() const {
    return AsistenciaReglas::tonoPorcentaje(tasa());
}

QStringList EstudianteDetalleScreen::fechas() const {
    return record::textos(m_data, u"asistencias"_s);
}

QString EstudianteDetalleScreen::avisoCarga() {
    return u"No se pudo cargar la ficha académica. Hasta que cargue no se pueden ver ni guardar las notas."_s;
}

void EstudianteDetalleScreen::reintentar() {
    // Retries only after a failed load and while no load is running, so two requests never overlap
    // from here.
    if (m_cargaFallida && !m_loading)
        _load();
}

bool EstudianteDetalleScreen::puedeCerrar() {
    // A save under way blocks closing outright, without asking the user.
    if (m_editor && m_editor->saving())
        return false;
    return m_salida->puedeCerrar(m_editor && m_editor->sucio(),
                                 u"Las notas escritas en esta ficha no se han guardado."_s);
}

QCoro::Task<> EstudianteDetalleScreen::_load() {
    QPointer self(this);
    if (!m_loading) {
        m_loading = true;
        emit loadingChanged();
    }
    // Without an auth service the load ends at once as a failure, through the same path as a bad
    // answer.
    if (!m_auth) {
        _recibir(std::nullopt);
        co_return;
    }
    const QString path = QString::fromLatin1(kVer);
    Http::Fields params;
    params.append({u"id"_s, QString::number(m_estudianteId)});
    params.append({u"grupo_id"_s, QString::number(m_grupoId)});
    const auto response = co_await m_auth->get(path, params);
    // The screen may have been destroyed during the wait; `self` turns null then and nothing is
    // touched.
    if (!self)
        co_return;
    _recibir(response);
}

void EstudianteDetalleScreen::_recibir(const std::optional<HttpResponse> &response) {
    std::optional<QVariantMap> answer;
    // Only a 200 whose body is a JSON object with an ok status counts. Anything else leaves
    // `answer` empty, which marks the load failed and keeps the previous data and editor.
    if (const auto obj =
            response && response->status == 200 ? Http::jsonObject(response->body) : std::nullopt) {
        QVariantMap map = obj->toVariantMap();
        if (AuthService::isOk(map))
            answer = std::move(map);
    }
    m_cargaFallida = !answer.has_value();
    if (answer) {
        m_data = *answer;
        // The editor keeps its own saved state, so it is made once per load.
        delete m_editor;
        m_editor = new NotasEditor(m_auth, m_estudianteId,
                                   NotasReglas::mapaDesdeRegistros(m_data.value(u"notas"_s).toList()), this);
        // In the shown code the flag only ever turns on, so the file closes reporting a save even
        // if later edits were not saved.
        connect(m_editor, &NotasEditor::guardadas, this, [this] {
            if (!m_guardado) {
                m_guardado = true;
                emit guardadoChanged();
            }
        });
        emit dataChanged();
    }
    // `loadingChanged` also notifies `cargaFallida`, so it is emitted only after both have been
    // set.
    m_loading = false;
    emit loadingChanged();
}
