/*
 * Holds the editable copy of one casting for the form sheet and turns it into the save request.
 * When editing, the constructor seeds every field from the record; otherwise it seeds them from an
 * empty record, which leaves the id "0" and the state at "borrador". It also builds the state and
 * kind drop-downs, once. All text setters go through set, which shares one change signal. guardar
 * posts campos through the SheetForm base, whose answer comes back to answered.
 */
#include "screens/castings/casting_form.h"

#include "screens/castings/casting_reglas.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

namespace {

QString campo(const QVariantMap &casting, const char *clave) {
    return record::texto(casting, QString::fromLatin1(clave));
}

bool ofrece(const QVariantList &opciones, const QString &valor) {
    for (const QVariant &opcion : opciones) {
        if (opcion.toMap().value(u"value"_s).toString() == valor)
            return true;
    }
    return false;
}

} // namespace

CastingForm::CastingForm(AuthService *auth, const QVariantMap &casting, bool editando, QObject *parent)
    : SheetForm(auth, parent), m_editando(editando) {
    // Reading from an empty map when not editing makes every field "", even if a record was passed
    // in.
    const QVariantMap datos = editando ? casting : QVariantMap();
    m_id = editando ? CastingReglas::idTexto(datos) : u"0"_s;
    m_titulo = campo(datos, "titulo");
    m_descripcion = campo(datos, "descripcion");
    m_fechaCasting = campo(datos, "fecha_casting");
    m_horaDesde = campo(datos, "hora_desde");
    m_horaHasta = campo(datos, "hora_hasta");
    m_ciudad = campo(datos, "ciudad");
    m_lugar = campo(datos, "lugar");
    m_cupos = campo(datos, "cupos");

    // A stored value the form does not know stays chosen, as one more entry of its drop-down.
    QStringList estados = CastingReglas::estados();
    m_estado = CastingReglas::estado(datos);
    if (!estados.contains(m_estado))
        estados << m_estado;
    QStringList tipos = CastingReglas::tipos();
    m_tipo = campo(datos, "tipo");
    // An empty kind stays as "no kind" and is not added as an entry.
    if (!m_tipo.isEmpty() && !tipos.contains(m_tipo))
        tipos << m_tipo;
    m_estadoOpciones = opciones(estados);
    m_tipoOpciones = opciones(tipos);
}

QVariantList CastingForm::opciones(const QStringList &valores) {
    QVariantList lista;
    for (const QString &valor : valores)
        lista << QVariantMap{{u"value"_s, valor}, {u"label"_s, CastingReglas::capitalizada(valor)}};
    return lista;
}

QString CastingForm::encabezado() const {
    return m_editando ? u"Editar casting"_s : u"Nuevo casting"_s;
}

QString CastingForm::accion() const {
    return m_editando ? u"Guardar cambios"_s : u"Crear casting"_s;
}

// Every text field shares camposChanged, so any real change refreshes all field bindings; writing
// the same value emits nothing.
void CastingForm::set(QString &campo, const QString &valor) {
    if (campo == valor)
        return;
    campo = valor;
    emit camposChanged();
}

void CastingForm::setEstado(const QString &v) {
    // A value not among the entries built in the constructor is dropped silently, leaving the
    // previous choice.
    if (ofrece(m_estadoOpciones, v))
        set(m_estado, v);
}

void CastingForm::setTipo(const QString &v) {
    if (ofrece(m_tipoOpciones, v))
        set(m_tipo, v);
}

Http::Fields CastingForm::campos() const {
    // An empty places count is sent as "0". Text fields go trimmed, while estado and tipo go
    // exactly as chosen.
    const QString cupos = m_cupos.trimmed();
    return {
        {u"id"_s, m_id},
        {u"titulo"_s, m_titulo.trimmed()},
        {u"descripcion"_s, m_descripcion.trimmed()},
        {u"fecha_casting"_s, m_fechaCasting.trimmed()},
        {u"hora_desde"_s, m_horaDesde.trimmed()},
        {u"hora_hasta"_s, m_horaHasta.trimmed()},
        {u"ciudad"_s, m_ciudad.trimmed()},
        {u"lugar"_s, m_lugar.trimmed()},
        {u"cupos"_s, cupos.isEmpty() ? u"0"_s : cupos},
        {u"estado"_s, m_estado},
        {u"tipo"_s, m_tipo},
    };
}

void CastingForm::guardar() {
    if (busy())
        return;
    // Only the title is checked here; a blank one shows a four-second notice and nothing is sent.
    if (m_titulo.trimmed().isEmpty()) {
        Ui::instance().message(u"El título es requerido"_s, Ui::Neutral, 4000);
        return;
    }
    post(QString::fromLatin1(kEndpoint), campos());
}

// A save that ends after the sheet was dismissed is still told, so a failure is never silent and a
// success still reaches the board.
void CastingForm::answered(const QVariantMap &answer) {
    if (AuthService::isOk(answer)) {
        // The server's own msg or error text is shown when it has one, otherwise a fixed Spanish
        // fallback.
        const QString msg = record::texto(answer, u"msg"_s);
        tell(msg.isEmpty() ? u"Guardado"_s : msg, true);
        emit guardado();
    } else {
        const QString error = record::texto(answer, u"error"_s);
        tell(error.isEmpty() ? u"Error al guardar"_s : error, false);
    }
}
