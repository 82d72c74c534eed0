/*
 * Holds the state of the class form sheet, for a new class or an edited one. The constructor fills
 * each field from the edited class, falling back to the group and then to today. Each setter emits
 * `changed` only when the value really changes. `guardar` checks that the form is complete and the
 * date is valid, then posts `fields()` to the save endpoint. `answered` closes the sheet and
 * announces the result only while the sheet is open, and it emits `saved` on success in either
 * case.
 */
#include "screens/grupos/clase_form.h"

#include "screens/grupos/grupo_reglas.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

namespace {
// Returns the first non-empty text of the three, so a default applies only when both the class and
// the group lack the value; for example ("", "B", "A") gives "B".
QString primero(const QString &a, const QString &b, const QString &c) {
    return !a.isEmpty() ? a : !b.isEmpty() ? b : c;
}
} // namespace

ClaseForm::ClaseForm(AuthService *auth, const QVariantMap &clase, const QVariantMap &grupo,
                     const QString &hoy, QObject *parent)
    : SheetForm(auth, parent), m_clase(clase), m_editing(!clase.isEmpty()) {
    m_calendario =
        primero(record::texto(clase, u"calendario"_s), record::texto(grupo, u"calendario"_s), u"A"_s);
    // A class without a date starts on `hoy`; when both are empty the date stays empty, which
    // `completo` later refuses.
    m_fecha = primero(record::texto(clase, u"fecha"_s), hoy, QString());
    m_numero = int(record::entero(clase, u"numero_clase"_s).value_or(0));
    m_semestre = primero(record::texto(clase, u"semestre"_s), record::texto(grupo, u"semestre"_s), QString());
    m_titulo = record::texto(clase, u"titulo"_s);
    // A new class without a focus starts as "Pasarela". An edited class without a focus keeps it
    // empty, because the middle choice is empty while editing.
    m_enfoque = primero(record::texto(clase, u"enfoque"_s), m_editing ? QString() : u"Pasarela"_s, QString());
}

QString ClaseForm::titulo() const {
    return m_editing ? u"Editar clase"_s : u"Nueva clase"_s;
}

QString ClaseForm::botonGuardar() const {
    return m_editing ? u"Guardar"_s : u"Crear clase"_s;
}

void ClaseForm::setCalendario(const QString &v) {
    if (v == m_calendario)
        return;
    m_calendario = v;
    emit changed();
}

void ClaseForm::setEnfoque(const QString &v) {
    if (v == m_enfoque)
        return;
    m_enfoque = v;
    emit changed();
}

int ClaseForm::enfoqueIndex() const {
    return m_enfoque == u"Expresión"_s ? 1 : 0;
}

void ClaseForm::setFecha(const QString &v) {
    if (v == m_fecha)
        return;
    m_fecha = v;
    emit changed();
}

QString ClaseForm::numeroTexto() const {
    return m_numero < 1 ? QString() : QString::number(m_numero);
}

void ClaseForm::setNumeroTexto(const QString &v) {
    bool ok = false;
    // Text that does not read as an integer counts as 0, which `completo` refuses; blanks are
    // trimmed first, so " 7 " gives 7.
    const int n = v.trimmed().toInt(&ok);
    const int numero = ok ? n : 0;
    if (numero == m_numero)
        return;
    m_numero = numero;
    emit changed();
}

void ClaseForm::setSemestre(const QString &v) {
    // The semester is stored already trimmed, which is why `completo` checks it without trimming,
    // unlike the date and the title.
    const QString s = v.trimmed();
    if (s == m_semestre)
        return;
    m_semestre = s;
    emit changed();
}

void ClaseForm::setTituloClase(const QString &v) {
    if (v == m_titulo)
        return;
    m_titulo = v;
    emit changed();
}

bool ClaseForm::completo() const {
    return !m_fecha.trimmed().isEmpty() && !m_titulo.trimmed().isEmpty() && m_numero > 0 &&
           !m_semestre.isEmpty();
}

bool ClaseForm::fechaValida() const {
    const QString fecha = m_fecha.trimmed();
    const auto dia = record::fecha(fecha);
    // The parsed day must write back to exactly the trimmed text. Any text that parses but does
    // not come back as the same yyyy-MM-dd string is refused.
    return dia && dia->toString(u"yyyy-MM-dd"_s) == fecha;
}

Http::Fields ClaseForm::fields() const {
    // A new class, or an edited record that has no id, sends id "0".
    QString id = m_editing ? record::texto(m_clase, u"id"_s) : QString();
    if (id.isEmpty())
        id = u"0"_s;
    return {
        {u"id"_s, id},
        {u"calendario"_s, m_calendario},
        {u"fecha"_s, m_fecha.trimmed()},
        {u"numero_clase"_s, QString::number(m_numero)},
        {u"semestre"_s, m_semestre},
        {u"titulo"_s, m_titulo.trimmed()},
        {u"enfoque"_s, m_enfoque},
    };
}

void ClaseForm::guardar() {
    // A tap while a post is still under way is ignored, so the same class is not sent twice.
    if (busy())
        return;
    if (!completo()) {
        Ui::instance().message(u"Completa todos los campos"_s, Ui::Danger);
        return;
    }
    if (!fechaValida()) {
        Ui::instance().message(u"La fecha no es válida: elígela en el calendario (AAAA-MM-DD)"_s, Ui::Danger);
        return;
    }
    // The date and the title are sent trimmed, while the calendar, semester and focus are sent as
    // held.
    post(QString::fromLatin1(kEndpoint), fields());
}

void ClaseForm::answered(const QVariantMap &answer) {
    const bool ok = AuthService::isOk(answer);
    // The answer to a dismissed sheet is not announced; what was saved still reaches the detail.
    if (sheetOpen()) {
        closeSheet(ok);
        // On failure the text comes from the answer through GrupoReglas::textoError, not a fixed
        // message.
        tell(ok ? (m_editing ? u"Clase actualizada"_s : u"Clase creada"_s) : GrupoReglas::textoError(answer),
             ok);
    }
    if (ok)
        emit saved();
}
