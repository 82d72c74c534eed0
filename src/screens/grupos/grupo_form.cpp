/*
 * Holds one opening of the group sheet. The constructor copies the record into editable fields,
 * the setters and toggleDia change them and emit changed, and guardar posts fields() once a name
 * is filled in. Weekdays are kept twice, as the parsed set m_dias and as the record's raw text
 * m_diasOriginal, and diasSinLeer decides which of the two is sent. answered closes and announces
 * only a sheet that is still open, but emits saved on any successful answer.
 */
#include "screens/grupos/grupo_form.h"

#include "screens/grupos/grupo_reglas.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "utils/dias_semana.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

GrupoForm::GrupoForm(AuthService *auth, const QVariantMap &grupo, bool editing, QObject *parent)
    : SheetForm(auth, parent), m_grupo(grupo), m_editing(editing) {
    // Each value starts from the record as text, so an empty record, as for a new group, gives
    // empty fields, calendar "A" and semester "I".
    m_nombre = record::texto(grupo, u"nombre"_s);
    m_mensualidad = record::texto(grupo, u"mensualidad"_s);
    m_fechaInicio = record::texto(grupo, u"fecha_inicio"_s);
    m_calendario = GrupoReglas::calendarioInicial(grupo);
    m_semestre = GrupoReglas::semestreInicial(grupo);
    m_graduado = GrupoReglas::esGraduado(grupo.value(u"graduado"_s));
    // The raw text is kept beside the parsed set, so a schedule the parser cannot read can still
    // be sent back unchanged.
    m_diasOriginal = record::texto(grupo, u"dias_semana"_s);
    m_dias = dias_semana::parseDiasSemana(m_diasOriginal);
}

QString GrupoForm::titulo() const {
    return m_editing ? u"Editar grupo"_s : u"Nuevo grupo"_s;
}

QString GrupoForm::botonGuardar() const {
    return m_editing ? u"Guardar cambios"_s : u"Crear grupo"_s;
}

void GrupoForm::setNombre(const QString &v) {
    if (v == m_nombre)
        return;
    m_nombre = v;
    emit changed();
}

void GrupoForm::setCalendario(const QString &v) {
    if (v == m_calendario)
        return;
    m_calendario = v;
    emit changed();
}

void GrupoForm::setSemestre(const QString &v) {
    if (v == m_semestre)
        return;
    m_semestre = v;
    emit changed();
}

void GrupoForm::setFechaInicio(const QString &v) {
    if (v == m_fechaInicio)
        return;
    m_fechaInicio = v;
    emit changed();
}

void GrupoForm::setGraduado(bool v) {
    if (v == m_graduado)
        return;
    m_graduado = v;
    emit changed();
}

QVariantList GrupoForm::diasChips() const {
    QVariantList chips;
    for (const QString &dia : dias_semana::diasCanonicos())
        chips << QVariantMap{{u"nombre"_s, dia}, {u"elegido"_s, m_dias.contains(dia)}};
    return chips;
}

QString GrupoForm::diasHint() const {
    if (m_dias.isEmpty())
        return {};
    return u"Las clases solo se programarán para: "_s + dias_semana::formatDiasSemana(m_dias);
}

QString GrupoForm::diasSinLeer() const {
    // Non-empty only while no chip has been touched, the parser found no day and the record's text
    // is not blank. A text that parses to nothing comes back as it was, but a single toggle makes
    // this "" for good.
    if (m_diasTocados || !m_dias.isEmpty() || m_diasOriginal.trimmed().isEmpty())
        return {};
    return m_diasOriginal;
}

QString GrupoForm::diasNota() const {
    const QString sinLeer = diasSinLeer();
    if (sinLeer.isEmpty())
        return {};
    return u"Días registrados: \u201C"_s + sinLeer + u"\u201D. Se conservan mientras no elijas otros."_s;
}

void GrupoForm::toggleDia(const QString &dia) {
    // Names outside the canonical weekday list are ignored, so this method adds no other name.
    if (!dias_semana::diasCanonicos().contains(dia))
        return;
    // remove returns false when the day was absent, so one call flips the chip either way.
    if (!m_dias.remove(dia))
        m_dias.insert(dia);
    // After any toggle the formatted set is sent and the raw text is dropped, even if the user
    // switched the same day on and off again.
    m_diasTocados = true;
    emit changed();
}

Http::Fields GrupoForm::fields() const {
    const QString fee = m_mensualidad.trimmed();
    // Days the form could not read and the user left alone go back as they were: saving the name
    // must not wipe a schedule written by hand ("L-V").
    const QString dias = diasSinLeer().isEmpty() ? dias_semana::formatDiasSemana(m_dias) : m_diasOriginal;
    // A new group, or an edited record without an id, is sent with id "0".
    QString id = u"0"_s;
    if (m_editing) {
        id = record::texto(m_grupo, u"id"_s);
        if (id.isEmpty())
            id = u"0"_s;
    }
    Http::Fields f{
        {u"id"_s, id},
        {u"nombre"_s, m_nombre.trimmed()},
        {u"calendario"_s, m_calendario},
        {u"semestre"_s, m_semestre},
        {u"dias_semana"_s, dias},
        {u"mensualidad"_s, fee.isEmpty() ? u"0"_s : fee},
        {u"fecha_inicio"_s, m_fechaInicio.trimmed()},
    };
    // The graduated flag goes only with edits, as "1" or "0". A new group's body has no such
    // field.
    if (m_editing)
        f.append(std::pair(u"graduado"_s, m_graduado ? u"1"_s : u"0"_s));
    return f;
}

void GrupoForm::guardar() {
    if (busy())
        return;
    // A blank or whitespace-only name is rejected before any request is made.
    if (m_nombre.trimmed().isEmpty()) {
        Ui::instance().message(u"El nombre es requerido"_s, Ui::Danger, 4000);
        return;
    }
    post(QString::fromLatin1(kEndpoint), fields());
}

void GrupoForm::answered(const QVariantMap &answer) {
    const bool ok = AuthService::isOk(answer);
    // The answer to a dismissed sheet is not announced; what was saved still reaches the list.
    if (sheetOpen()) {
        closeSheet(ok);
        tell(GrupoReglas::textoRespuesta(answer, u"Guardado"_s), ok);
    }
    if (ok)
        emit saved();
}
