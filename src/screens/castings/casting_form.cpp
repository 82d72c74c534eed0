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
    : QObject(parent), m_auth(auth), m_editando(editando) {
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
    if (m_guardando)
        return;
    if (m_titulo.trimmed().isEmpty()) {
        Ui::instance().message(QStringLiteral("El título es requerido"), Ui::Neutral, 4000);
        return;
    }
    _guardar();
}

QCoro::Task<> CastingForm::_guardar() {
    QPointer self(this);
    m_guardando = true;
    emit guardandoChanged();
    QVariantMap answer = Http::failure(QString());
    if (m_auth) {
        const QString path = QString::fromLatin1(kEndpoint);
        const Http::Fields fields = campos();
        answer = co_await m_auth->post(path, fields);
    }
    if (!self)
        co_return;
    _terminar(answer);
}

void CastingForm::_terminar(const QVariantMap &answer) {
    QPointer self(this);
    m_guardando = false;
    emit guardandoChanged();
    // A save that ends after the sheet was dismissed is still told, so a failure is never silent
    // and a success still reaches the board.
    if (AuthService::isOk(answer)) {
        const QString msg = record::texto(answer, QStringLiteral("msg"));
        Ui::instance().message(msg.isEmpty() ? QStringLiteral("Guardado") : msg, Ui::Success);
        emit guardado();
    } else {
        const QString error = record::texto(answer, QStringLiteral("error"));
        Ui::instance().message(error.isEmpty() ? QStringLiteral("Error al guardar") : error, Ui::Danger);
    }
    if (self && !m_sheetOpen)
        deleteLater();
}

void CastingForm::sheetClosed() {
    m_sheetOpen = false;
    if (!m_guardando)
        deleteLater();
}
