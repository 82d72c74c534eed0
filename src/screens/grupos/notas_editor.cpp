/*
 * Keeps the twelve field texts of the chosen semester in m_textos, refilled from the stored grade
 * map m_notasMap whenever the semester changes, and works out warnings, area and overall averages
 * and the unsaved flag from those texts on each read. The view writes fields through setTexto and
 * moves focus with mover. elegirSemestre asks before dropping unsaved text. guardar fetches a CSRF
 * token, posts the fields and, on success, replaces that semester in m_notasMap with the server's
 * answer so the unsaved flag clears. m_saving refuses a second save and any semester change until
 * the post is answered.
 */
#include "screens/grupos/notas_editor.h"

#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "utils/record.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

NotasEditor::NotasEditor(AuthService *auth, int estudianteId, const NotasReglas::Mapa &mapa, QObject *parent)
    : QObject(parent), m_auth(auth), m_estudianteId(estudianteId), m_notasMap(mapa) {
    // Fills m_textos for semester 1, the starting value of m_semestre, so indexes 0–11 exist
    // before any property is read.
    _initControllers();
}

void NotasEditor::_initControllers() {
    // Cleared first, so each call leaves exactly twelve texts in areas() order, four per area; a
    // place missing from the map reads as an empty text.
    m_textos.clear();
    const NotasReglas::Areas semestre = m_notasMap.value(m_semestre);
    for (const QString &area : NotasReglas::areas())
        for (int item = 1; item <= 4; ++item)
            m_textos << semestre.value(area).value(item);
}

QStringList NotasEditor::etiquetas() {
    QStringList out;
    for (const QString &area : NotasReglas::areas())
        for (int item = 1; item <= 4; ++item)
            out << area.left(1).toUpper() + QString::number(item);
    return out;
}

QStringList NotasEditor::avisos() const {
    QStringList out;
    for (const QString &t : m_textos)
        out << NotasReglas::aviso(t);
    return out;
}

std::optional<double> NotasEditor::_avg(const QString &area) const {
    // The index is the area's position times four plus the item offset, so procedimental (position
    // 1) reads fields 4 to 7; an unknown area gives none instead of reading outside the list.
    const qsizetype a = NotasReglas::areas().indexOf(area);
    if (a < 0)
        return std::nullopt;
    QList<std::optional<double>> v;
    for (int i = 0; i < 4; ++i)
        v << NotasReglas::leer(m_textos.at(a * 4 + i));
    return NotasReglas::promedio(v);
}

std::optional<double> NotasEditor::_avgAll() const {
    QList<std::optional<double>> v;
    for (const QString &area : NotasReglas::areas())
        v << _avg(area);
    // The overall figure is the mean of the area averages, not of the twelve fields: areas at 4.0
    // and 3.0 give 3.5 however many fields each had, and an area with no readable field is
    // skipped.
    return NotasReglas::promedio(v);
}

QVariantList NotasEditor::areasVista() const {
    QVariantList out;
    for (const QString &area : NotasReglas::areas()) {
        const auto p = _avg(area);
        // An area without an average gets an empty promedio text and an empty tono.
        out << QVariantMap{{u"nombre"_s, NotasReglas::nombreArea(area)},
                           {u"promedio"_s, p ? u"Prom: "_s + NotasReglas::formato(p) : QString()},
                           {u"tono"_s, NotasReglas::tono(p)}};
    }
    return out;
}

QString NotasEditor::promedioTexto() const {
    const auto p = _avgAll();
    return p ? NotasReglas::formato(p) : QString();
}

QString NotasEditor::promedioTono() const {
    return NotasReglas::tono(_avgAll());
}

// Rebuilds the area → item → text map the request body needs, with items numbered 1–4 as in the
// stored map.
NotasReglas::Areas NotasEditor::_campos() const {
    NotasReglas::Areas out;
    for (int a = 0; a < NotasReglas::areas().size(); ++a)
        for (int item = 1; item <= 4; ++item)
            out[NotasReglas::areas().at(a)][item] = m_textos.at(a * 4 + item - 1);
    return out;
}

bool NotasEditor::sucio() const {
    const NotasReglas::Areas guardado = m_notasMap.value(m_semestre);
    for (int a = 0; a < NotasReglas::areas().size(); ++a)
        for (int item = 1; item <= 4; ++item) {
            const QString escrito = m_textos.at(a * 4 + item - 1).trimmed();
            const QString almacenado = guardado.value(NotasReglas::areas().at(a)).value(item).trimmed();
            // "4,5" typed and 4.5 stored by the server are the same grade.
            const auto x = NotasReglas::leer(escrito);
            const auto y = NotasReglas::leer(almacenado);
            // Values are compared as numbers when both sides read as numbers, otherwise as trimmed
            // texts: "4,5" typed against a stored "4.5" is clean, and "" against "4" is dirty.
            if (x && y ? *x != *y : escrito != almacenado)
                return true;
        }
    return false;
}

QString NotasEditor::botonGuardar() const {
    return u"Guardar notas del semestre "_s + QString::number(m_semestre);
}

void NotasEditor::setTexto(int campo, const QString &texto) {
    // Out-of-range indexes and unchanged text emit nothing, so retyping the same value does not
    // recompute the averages.
    if (campo < 0 || campo >= kCampos || m_textos.at(campo) == texto)
        return;
    m_textos[campo] = texto;
    emit camposChanged();
}

void NotasEditor::_onSemestreChange(int semestre) {
    if (semestre < 1 || semestre > 3)
        return;
    m_semestre = semestre;
    // The texts are reloaded from the stored map, dropping whatever was typed. Both signals fire
    // because textos and botonGuardar hang on semestreChanged, while averages, warnings and sucio
    // hang on camposChanged.
    _initControllers();
    emit semestreChanged();
    emit camposChanged();
}

void NotasEditor::elegirSemestre(int semestre) {
    _elegirSemestre(semestre);
}

QCoro::Task<> NotasEditor::_elegirSemestre(int semestre) {
    // Choosing the current semester, a value outside 1–3 or choosing during a save ends here
    // without asking.
    if (semestre == m_semestre || semestre < 1 || semestre > 3 || m_saving)
        co_return;
    if (sucio()) {
        QPointer self(this);
        const QString titulo = u"Notas sin guardar"_s;
        const QString texto = u"Las notas escritas en el semestre "_s + QString::number(m_semestre) +
                              u" no se han guardado. Si cambias de semestre se perderán."_s;
        const QString quedarse = u"Seguir editando"_s;
        const QString cambiar = u"Descartar y cambiar"_s;
        const bool descartar = co_await Ui::instance().confirm(titulo, texto, quedarse, cambiar, true);
        // The dialog can outlive the editor; the guarded pointer stops the coroutine from touching
        // a destroyed object.
        if (!self)
            co_return;
        if (!descartar) {
            emit semestreChanged(); // the chips go back to the semester kept
            co_return;
        }
    }
    _onSemestreChange(semestre);
}

void NotasEditor::guardar() {
    if (!m_saving)
        _save();
}

QCoro::Task<> NotasEditor::_save() {
    QPointer self(this);
    // m_saving goes up first, so a second guardar or a semester change is refused for the whole of
    // both requests.
    m_saving = true;
    emit savingChanged();
    if (!m_auth) {
        m_saving = false;
        emit savingChanged();
        co_return;
    }
    // The semester is captured before the awaits so the body and the map entry replaced afterwards
    // refer to the same semester.
    const int semestre = m_semestre;
    const QString csrfPath = QString::fromLatin1(kCsrf);
    const auto tokenResponse = co_await m_auth->get(csrfPath);
    if (!self)
        co_return;
    QString token;
    // Without a 200 JSON reply the token stays empty, and the post goes ahead with it.
    if (tokenResponse && tokenResponse->status == 200) {
        const auto obj = Http::jsonObject(tokenResponse->body);
        if (obj)
            token = record::texto(obj->toVariantMap(), u"csrf"_s);
    }
    const QByteArray body = NotasReglas::cuerpo(m_estudianteId, semestre, token, _campos());
    const QUrl url(AppConfig::instance().baseAddress() + QString::fromLatin1(kGuardar));
    const auto response = co_await m_auth->postRaw(url, body);
    if (!self)
        co_return;
    m_saving = false;
    emit savingChanged();
    QVariantMap answer;
    if (response && response->status == 200) {
        const auto obj = Http::jsonObject(response->body);
        if (obj)
            answer = obj->toVariantMap();
    }
    if (AuthService::isOk(answer)) {
        const QVariant notas = answer.value(u"notas"_s);
        // Only a map answer replaces the stored semester. The typed texts stay as they are, and
        // camposChanged makes sucio compare them against what the server kept.
        if (notas.metaType().id() == QMetaType::QVariantMap)
            m_notasMap[semestre] = NotasReglas::desdeRespuesta(notas.toMap());
        emit camposChanged();
        emit guardadas();
        Ui::instance().message(u"Notas guardadas"_s, Ui::Success, 4000);
    } else {
        const QString error = record::texto(answer, u"error"_s);
        Ui::instance().message(error.isEmpty() ? u"Error al guardar"_s : error, Ui::Danger);
    }
}

int NotasEditor::mover(int campo, int tecla, int modificadores, bool alInicio, bool alFinal) const {
    if (campo < 0 || campo >= kCampos)
        return -1;
    // The fields form a 3 × 4 grid: the row is the area (campo / 4) and the column is the item
    // (campo % 4).
    const int area = campo / 4;
    const int item = campo % 4;
    const bool shift = modificadores & Qt::ShiftModifier;
    switch (tecla) {
    case Qt::Key_Tab:
        // Tab wraps both ways: Shift+Tab from field 0 gives 11, and Tab from 11 gives 0.
        return shift ? (campo + kCampos - 1) % kCampos : (campo + 1) % kCampos;
    case Qt::Key_Backtab:
        return (campo + kCampos - 1) % kCampos;
    case Qt::Key_Up:
        return area > 0 ? campo - 4 : -1;
    case Qt::Key_Down:
        return area < 2 ? campo + 4 : -1;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Down the column, then on to the top of the next one: how a grade sheet is typed.
        if (modificadores & Qt::ControlModifier)
            return -1;
        if (area < 2)
            return campo + 4;
        // From the last area, Enter goes to the next item of the first area: A2 (field 9, item 1)
        // gives C3 (field 2); after A4 there is nowhere left to go.
        return item < 3 ? item + 1 : -1;
    case Qt::Key_Left:
        // Left and Right move only when the caret sits at the field's start or end, and they stop
        // at the area's first or last item instead of wrapping.
        return alInicio && item > 0 ? campo - 1 : -1;
    case Qt::Key_Right:
        return alFinal && item < 3 ? campo + 1 : -1;
    default:
        return -1;
    }
}
