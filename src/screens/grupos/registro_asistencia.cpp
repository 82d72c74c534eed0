/*
 * Attendance sheet for one group and one date. The constructor lists the students' ids and names
 * in row order and takes the present ids for the date from the loaded records; each toggle then
 * edits m_presentes, the list that is later sent. Row marks, the count and the unsaved flag are
 * all worked out from m_presentes on each read, and choosing another date asks before dropping
 * unsent marks. registrar fetches a CSRF token, posts the marks and then asks the view to close
 * the sheet. Meanwhile m_busy blocks edits and a second post, and m_sheetOpen tells the awaited
 * steps whether the sheet is still there.
 */
#include "screens/grupos/registro_asistencia.h"

#include "screens/grupos/asistencia_reglas.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "utils/record.h"
#include "widgets/guardia_salida.h"

#include <QSet>

using namespace Qt::StringLiterals;

RegistroAsistencia::RegistroAsistencia(AuthService *auth, const QString &grupoId,
                                       const QVariantList &estudiantes, const QVariantList &asistencias,
                                       const QStringList &fechasDesc, const QString &fecha, QObject *parent)
    : QObject(parent), m_auth(auth), m_grupoId(grupoId), m_estudiantes(estudiantes),
      m_asistencias(asistencias), m_fechas(fechasDesc), m_fecha(fecha), m_salida(new GuardiaSalida(this)) {
    // m_ids and m_nombres run in parallel, with row i being the i-th student, so a row index from
    // the view indexes both.
    for (const QVariant &e : estudiantes) {
        const QVariantMap m = e.toMap();
        m_ids << record::texto(m, u"id"_s);
        m_nombres << record::texto(m, u"nombre"_s);
    }
    // The sheet starts from the marks already recorded for the date, so an untouched sheet is not
    // dirty.
    m_presentes = AsistenciaReglas::getPresentes(m_asistencias, m_estudiantes, m_fecha);
}

QVariantList RegistroAsistencia::fechas() const {
    QVariantList out;
    for (const QString &f : m_fechas)
        out << QVariantMap{{u"texto"_s, f},
                           {u"registrada"_s, AsistenciaReglas::registrada(m_asistencias, f)}};
    return out;
}

QVariantList RegistroAsistencia::marcas() const {
    // The set gives a fast lookup for each row; the result holds one bool per row, in m_ids order.
    const QSet<QString> marcados(m_presentes.begin(), m_presentes.end());
    QVariantList out;
    for (const QString &id : m_ids)
        out << marcados.contains(id);
    return out;
}

QString RegistroAsistencia::conteo() const {
    // What "Registrar" sends: a recorded identifier of someone no longer in the group has no row but
    // is sent again, so it counts.
    return AsistenciaReglas::conteo(int(m_presentes.size()), int(m_ids.size()));
}

void RegistroAsistencia::setActual(int fila) {
    // The row is clamped into range: with five students, -1 gives 0 and 7 gives 4; with no
    // students it gives 0.
    fila = std::clamp(fila, 0, std::max(0, int(m_ids.size()) - 1));
    if (fila == m_actual)
        return;
    m_actual = fila;
    emit actualChanged();
}

bool RegistroAsistencia::sucio() const {
    // The recorded marks are recomputed each time and compared as sets, so marking and then
    // unmarking someone, or a different order, does not count as a change.
    const QStringList inicio = AsistenciaReglas::getPresentes(m_asistencias, m_estudiantes, m_fecha);
    return QSet<QString>(inicio.begin(), inicio.end()) !=
           QSet<QString>(m_presentes.begin(), m_presentes.end());
}

void RegistroAsistencia::alternar(int fila) {
    if (fila < 0 || fila >= m_ids.size() || m_busy)
        return;
    const QString id = m_ids.at(fila);
    // removeAll also drops any duplicate of the id, so one press always unmarks.
    if (m_presentes.contains(id))
        m_presentes.removeAll(id);
    else
        m_presentes << id;
    // The cursor follows the row just toggled.
    setActual(fila);
    emit marcasChanged();
}

void RegistroAsistencia::todos() {
    if (m_busy)
        return;
    // Replaces the list with the group's rows, so ids recorded for people no longer in the group
    // are dropped; removeDuplicates keeps a student listed twice from being sent twice.
    m_presentes = m_ids;
    m_presentes.removeDuplicates();
    emit marcasChanged();
}

void RegistroAsistencia::ninguno() {
    if (m_busy)
        return;
    m_presentes.clear();
    emit marcasChanged();
}

void RegistroAsistencia::_setFecha(const QString &fecha) {
    m_fecha = fecha;
    // Loads the recorded marks of the new date, discarding any edits made on the old one.
    m_presentes = AsistenciaReglas::getPresentes(m_asistencias, m_estudiantes, m_fecha);
    emit fechaChanged();
    emit marcasChanged();
}

void RegistroAsistencia::elegirFecha(int indice) {
    if (indice < 0 || indice >= m_fechas.size() || m_busy)
        return;
    _elegirFecha(m_fechas.at(indice));
}

QCoro::Task<> RegistroAsistencia::_elegirFecha(QString fecha) {
    if (fecha == m_fecha)
        co_return;
    if (sucio()) {
        QPointer self(this);
        const QString titulo = u"Marcas sin registrar"_s;
        const QString texto =
            u"Las marcas de "_s + m_fecha + u" no se han registrado. Si cambias de fecha se perderán."_s;
        const QString quedarse = u"Seguir aquí"_s;
        const QString cambiar = u"Descartar y cambiar"_s;
        const bool descartar = co_await Ui::instance().confirm(titulo, texto, quedarse, cambiar, true);
        // The sheet may have closed while the dialog was open, and then the choice no longer
        // applies.
        if (!self || !m_sheetOpen)
            co_return;
        if (!descartar) {
            emit fechaChanged(); // the drop-down goes back to the date kept
            co_return;
        }
    }
    _setFecha(fecha);
}

void RegistroAsistencia::registrar() {
    if (!m_busy)
        _registrar();
}

QCoro::Task<> RegistroAsistencia::_registrar() {
    QPointer self(this);
    // Without an auth service nothing is sent and busy stays off.
    if (!m_auth)
        co_return;
    _setBusy(true);
    const QString csrfPath = QString::fromLatin1(kCsrf);
    const auto token = co_await m_auth->get(csrfPath);
    if (!self || !m_sheetOpen)
        co_return;
    std::optional<QJsonObject> tokenObj;
    if (token && token->status == 200)
        tokenObj = Http::jsonObject(token->body);
    // A token failure stops before posting and leaves the sheet open with its marks, so the user
    // can try again.
    if (!tokenObj) {
        _setBusy(false);
        Ui::instance().message(u"Error CSRF"_s, Ui::Danger);
        co_return;
    }
    const QString csrf = record::texto(tokenObj->toVariantMap(), u"csrf"_s);
    const QByteArray body = AsistenciaReglas::cuerpo(m_grupoId, m_fecha, csrf, m_presentes);
    const QUrl url(AppConfig::instance().baseAddress() + QString::fromLatin1(kGuardar));
    Http::Headers extra;
    // The body is written by hand in form encoding, so the content type is set explicitly.
    extra.append({QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")});
    const auto response = co_await m_auth->postRaw(url, body, extra);
    if (!self || !m_sheetOpen)
        co_return;
    _setBusy(false);
    std::optional<QJsonObject> answer;
    if (response && response->status == 200)
        answer = Http::jsonObject(response->body);
    const bool ok = answer && AuthService::isOk(answer->toVariantMap());
    // m_sheetOpen drops before closeRequested so that puedeCerrar, asked when the view closes,
    // lets the sheet go without the unsaved prompt. The view is asked to close on failure too,
    // with ok set to false.
    m_sheetOpen = false;
    emit closeRequested(ok);
    // A reply that cannot be parsed (no response, a status other than 200, or something other than
    // JSON) gets the generic message.
    if (!answer) {
        Ui::instance().message(u"Error al registrar"_s, Ui::Danger);
        co_return;
    }
    if (ok) {
        Ui::instance().message(u"Asistencia registrada"_s, Ui::Success);
        emit registrado();
        co_return;
    }
    const QString error = record::texto(answer->toVariantMap(), u"error"_s);
    Ui::instance().message(error.isEmpty() ? u"Error"_s : error, Ui::Danger);
}

// Returns true when the key was handled, so the view can stop it there; any Alt or Meta
// combination is passed on.
bool RegistroAsistencia::tecla(int tecla, int modificadores) {
    const bool ctrl = modificadores & Qt::ControlModifier;
    const bool otros = modificadores & (Qt::AltModifier | Qt::MetaModifier);
    if (otros)
        return false;
    switch (tecla) {
    case Qt::Key_Up:
        setActual(m_actual - 1);
        return true;
    case Qt::Key_Down:
        setActual(m_actual + 1);
        return true;
    case Qt::Key_Space:
        alternar(m_actual);
        return true;
    case Qt::Key_T:
        // Ctrl+T and Ctrl+N are passed on; plain T marks everyone and plain N clears all marks.
        if (ctrl)
            return false;
        todos();
        return true;
    case Qt::Key_N:
        if (ctrl)
            return false;
        ninguno();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Plain Enter is not taken; only Ctrl+Enter registers.
        if (!ctrl)
            return false;
        registrar();
        return true;
    default:
        return false;
    }
}

bool RegistroAsistencia::puedeCerrar() {
    // Answered: the sheet closes itself. A registration under way closes it when it is answered.
    if (!m_sheetOpen)
        return true;
    if (m_busy)
        return false;
    // Otherwise the exit guard decides, given whether the marks differ from the recorded ones and
    // the message to show.
    return m_salida->puedeCerrar(sucio(), u"Las marcas de "_s + m_fecha + u" no se han registrado."_s);
}

void RegistroAsistencia::sheetClosed() {
    // The awaited steps in _elegirFecha and _registrar check this flag and stop once the sheet is
    // gone.
    m_sheetOpen = false;
}

void RegistroAsistencia::_setBusy(bool busy) {
    // The signal is emitted only when the value actually changes.
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}
