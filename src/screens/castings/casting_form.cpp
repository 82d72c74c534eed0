#include "screens/castings/casting_form.h"

#include "screens/castings/casting_reglas.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "utils/record.h"

namespace {

QString campo(const QVariantMap &casting, const char *clave) {
    return record::texto(casting, QString::fromLatin1(clave));
}

bool ofrece(const QVariantList &opciones, const QString &valor) {
    for (const QVariant &opcion : opciones) {
        if (opcion.toMap().value(QStringLiteral("value")).toString() == valor)
            return true;
    }
    return false;
}

} // namespace

CastingForm::CastingForm(AuthService *auth, const QVariantMap &casting, bool editando, QObject *parent)
    : SheetForm(auth, parent), m_editando(editando) {
    const QVariantMap datos = editando ? casting : QVariantMap();
    m_id = editando ? CastingReglas::idTexto(datos) : QStringLiteral("0");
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
    if (!m_tipo.isEmpty() && !tipos.contains(m_tipo))
        tipos << m_tipo;
    m_estadoOpciones = opciones(estados);
    m_tipoOpciones = opciones(tipos);
}

QVariantList CastingForm::opciones(const QStringList &valores) {
    QVariantList lista;
    for (const QString &valor : valores)
        lista << QVariantMap{{QStringLiteral("value"), valor},
                             {QStringLiteral("label"), CastingReglas::capitalizada(valor)}};
    return lista;
}

QString CastingForm::encabezado() const {
    return m_editando ? QStringLiteral("Editar casting") : QStringLiteral("Nuevo casting");
}

QString CastingForm::accion() const {
    return m_editando ? QStringLiteral("Guardar cambios") : QStringLiteral("Crear casting");
}

void CastingForm::set(QString &campo, const QString &valor) {
    if (campo == valor)
        return;
    campo = valor;
    emit camposChanged();
}

void CastingForm::setEstado(const QString &v) {
    if (ofrece(m_estadoOpciones, v))
        set(m_estado, v);
}

void CastingForm::setTipo(const QString &v) {
    if (ofrece(m_tipoOpciones, v))
        set(m_tipo, v);
}

Http::Fields CastingForm::campos() const {
    const QString cupos = m_cupos.trimmed();
    return {
        {QStringLiteral("id"), m_id},
        {QStringLiteral("titulo"), m_titulo.trimmed()},
        {QStringLiteral("descripcion"), m_descripcion.trimmed()},
        {QStringLiteral("fecha_casting"), m_fechaCasting.trimmed()},
        {QStringLiteral("hora_desde"), m_horaDesde.trimmed()},
        {QStringLiteral("hora_hasta"), m_horaHasta.trimmed()},
        {QStringLiteral("ciudad"), m_ciudad.trimmed()},
        {QStringLiteral("lugar"), m_lugar.trimmed()},
        {QStringLiteral("cupos"), cupos.isEmpty() ? QStringLiteral("0") : cupos},
        {QStringLiteral("estado"), m_estado},
        {QStringLiteral("tipo"), m_tipo},
    };
}

void CastingForm::guardar() {
    if (busy())
        return;
    if (m_titulo.trimmed().isEmpty()) {
        Ui::instance().message(QStringLiteral("El título es requerido"), Ui::Neutral, 4000);
        return;
    }
    post(QString::fromLatin1(kEndpoint), campos());
}

// A save that ends after the sheet was dismissed is still told, so a failure is never silent and a
// success still reaches the board.
void CastingForm::answered(const QVariantMap &answer) {
    if (AuthService::isOk(answer)) {
        const QString msg = record::texto(answer, QStringLiteral("msg"));
        tell(msg.isEmpty() ? QStringLiteral("Guardado") : msg, true);
        emit guardado();
    } else {
        const QString error = record::texto(answer, QStringLiteral("error"));
        tell(error.isEmpty() ? QStringLiteral("Error al guardar") : error, false);
    }
}
