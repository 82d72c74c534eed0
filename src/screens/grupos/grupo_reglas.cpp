/*
 * Pure functions that turn group records, which are plain variant maps from the server, into what
 * the group screens show and send. Fields are read through record helpers, so missing or non-text
 * values become empty text or absent numbers, and each function supplies its own default ("—",
 * "0", "A", "I", "Error"). aceptarLista gates the list request, and separar, tile and encabezado
 * then build the two lists, their tiles and the header from its result.
 */
#include "screens/grupos/grupo_reglas.h"

#include "services/auth_service.h"
#include "services/http_client.h"
#include "utils/money_format.h"
#include "utils/record.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

using namespace Qt::StringLiterals;

namespace GrupoReglas {

bool esGraduado(const QVariant &graduado) {
    return record::flag(graduado, record::FormaSi::Verdadero | record::FormaSi::Uno);
}

Listas separar(const QVariantList &grupos) {
    Listas listas;
    for (const QVariant &g : grupos) {
        if (esGraduado(g.toMap().value(u"graduado"_s)))
            listas.graduados << g;
        else
            listas.activos << g;
    }
    return listas;
}

std::optional<QVariantList> aceptarLista(const std::optional<HttpResponse> &response) {
    // A missing response or any status other than 200 gives nullopt, and so does a body that is
    // not a JSON object.
    if (!response || response->status != 200)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(response->body);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject answer = doc.object();
    // ok must be the JSON value true itself, so 1 or "true" are rejected. A missing or non-array
    // grupos also fails.
    if (answer.value(u"ok"_s) != QJsonValue(true) || !answer.value(u"grupos"_s).isArray())
        return std::nullopt;
    return answer.value(u"grupos"_s).toArray().toVariantList();
}

QString encabezado(const QVariantList &activos) {
    qint64 estudiantes = 0;
    // Summed in 64 bits. For example, totals 12, missing and 8 over three groups give "3 grupos
    // activos · 20 estudiantes".
    for (const QVariant &g : activos)
        estudiantes += record::entero(g.toMap(), u"total_estudiantes"_s).value_or(0);
    return QString::number(activos.size()) + u" grupos activos · "_s + QString::number(estudiantes) +
           u" estudiantes"_s;
}

int columnas(double anchoGrid, bool estrecho) {
    // The negated test also sends NaN, zero and negative widths to one column.
    if (estrecho || !(anchoGrid > 0))
        return 1;
    // For example, 1100 / 360 = 3.06 gives 3; 300 gives 0, which is raised to 1; 2000 gives 5,
    // which is capped at 4.
    return std::max(1, std::min(4, int(std::floor(anchoGrid / 360.0))));
}

QString pastilla(const QVariantMap &grupo) {
    QStringList partes;
    const QString calendario = record::texto(grupo, u"calendario"_s);
    const QString semestre = record::texto(grupo, u"semestre"_s);
    if (!calendario.isEmpty())
        partes << u"Cal "_s + calendario;
    if (!semestre.isEmpty())
        partes << u"Sem "_s + semestre;
    return partes.join(u" · "_s);
}

QVariantMap tile(const QVariantMap &grupo) {
    const QString nombre = record::texto(grupo, u"nombre"_s);
    const QString total = record::texto(grupo, u"total_estudiantes"_s);
    const auto fee = record::entero(grupo, u"mensualidad"_s);
    const bool graduado = esGraduado(grupo.value(u"graduado"_s));
    const QString dias = record::texto(grupo, u"dias_semana"_s);
    // A fee that is missing, non-numeric, zero or negative shows nothing.
    const QString mensualidad = fee && *fee > 0 ? moneyFormat(*fee) : QString();
    // Read aloud in the tile's order, with the pill's abbreviations written out.
    const QString cuantos = total.isEmpty() ? u"0"_s : total;
    // The spoken name uses "Sin nombre" where the tile shows "—".
    QStringList resumen{nombre.isEmpty() ? u"Sin nombre"_s : nombre, dias};
    if (graduado)
        resumen << u"graduado"_s;
    // Only the exact text "1" takes the singular.
    resumen << cuantos + (cuantos == u"1"_s ? u" estudiante"_s : u" estudiantes"_s) << mensualidad;
    if (const QString calendario = record::texto(grupo, u"calendario"_s); !calendario.isEmpty())
        resumen << u"calendario "_s + calendario;
    if (const QString semestre = record::texto(grupo, u"semestre"_s); !semestre.isEmpty())
        resumen << u"semestre "_s + semestre;
    // Drops the empty entries, such as absent days or fee. For example, "Inglés 1" with no days,
    // one student and no fee reads "Inglés 1, 1 estudiante".
    resumen.removeAll(QString());
    return {
        {u"id"_s, grupo.value(u"id"_s)},
        {u"nombre"_s, nombre.isEmpty() ? u"—"_s : nombre},
        {u"dias"_s, dias},
        {u"graduado"_s, graduado},
        {u"total"_s, cuantos},
        {u"pastilla"_s, pastilla(grupo)},
        {u"mensualidad"_s, mensualidad},
        {u"resumen"_s, resumen.join(u", "_s)},
        {u"nombreMenu"_s, u"Más opciones de "_s + nombreParaEliminar(grupo)},
        {u"grupo"_s, grupo},
    };
}

QVariantMap filaEstudiante(const QVariantMap &estudiante, int posicion, int total) {
    const QString nombre = record::texto(estudiante, u"nombre"_s);
    // The name is spoken as "Sin nombre", shown as "—", and written as "sin nombre" in the file
    // button's label.
    const QString dicho = nombre.isEmpty() ? u"Sin nombre"_s : nombre;
    return {{u"nombre"_s, nombre.isEmpty() ? u"—"_s : nombre},
            {u"posicion"_s, QString::number(posicion)},
            {u"foto"_s, record::texto(estudiante, u"persona_foto"_s)},
            {u"resumen"_s,
             dicho + u", estudiante "_s + QString::number(posicion) + u" de "_s + QString::number(total)},
            {u"nombreFicha"_s, u"Ficha académica de "_s + (nombre.isEmpty() ? u"sin nombre"_s : nombre)}};
}

QString nombreParaEliminar(const QVariantMap &grupo) {
    const QString nombre = record::texto(grupo, u"nombre"_s);
    return nombre.isEmpty() ? u"este grupo"_s : nombre;
}

QString preguntaEliminar(const QString &nombre) {
    return u"¿Eliminar \""_s + nombre + u"\"?"_s;
}

Http::Fields camposId(const QVariantMap &registro) {
    const QString id = record::texto(registro, u"id"_s);
    return {{u"id"_s, id.isEmpty() ? u"0"_s : id}};
}

QString calendarioInicial(const QVariantMap &grupo) {
    const QString c = record::texto(grupo, u"calendario"_s);
    // The comparison is exact, so "b" or " B" start the form on "A".
    return c == u"A"_s || c == u"B"_s ? c : u"A"_s;
}

QString semestreInicial(const QVariantMap &grupo) {
    const QString s = record::texto(grupo, u"semestre"_s);
    return s == u"I"_s || s == u"II"_s || s == u"III"_s || s == u"C"_s ? s : u"I"_s;
}

QString textoRespuesta(const QVariantMap &answer, const QString &fallback) {
    if (AuthService::isOk(answer)) {
        const QString msg = record::texto(answer, u"msg"_s);
        return msg.isEmpty() ? fallback : msg;
    }
    return textoError(answer);
}

QString textoError(const QVariantMap &answer) {
    const QString error = record::texto(answer, u"error"_s);
    return error.isEmpty() ? u"Error"_s : error;
}

} // namespace GrupoReglas
