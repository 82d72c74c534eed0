/*
 * Builds the texts for enrolling persons in a group and taking them out of it, and runs both flows
 * as coroutines. mostrarAsignarGrupo opens the group picker sheet and reads its result through
 * comoMapa. It then asks for confirmation with the text from textoConfirmacion and hands the
 * persons and the group id to _enviar. mostrarRetirarGrupo keeps only the persons that have a
 * group, asks through the withdrawal sheet, and calls _enviar with group 0. After every await the
 * caller's QPointer is checked, and a flow whose caller is gone stops and answers false.
 */
#include "screens/personas/grupo_asignacion.h"

#include "services/auth_service.h"
#include "services/ui.h"
#include "services/view_registry.h"
#include "utils/personas_filtro.h"
#include "utils/record.h"

#include <QHash>
#include <QJSValue>

using namespace Qt::StringLiterals;

namespace GrupoAsignacion {
namespace {
// What a sheet closed with: from the window a record arrives as a script value.
QVariantMap comoMapa(const QVariant &v) {
    // A record that comes back from the window as a QJSValue is converted through toVariant. Any
    // other value that is not a map gives an empty map, which the flows read as "nothing chosen".
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        return v.value<QJSValue>().toVariant().toMap();
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}
} // namespace

QString nombre(const QVariantMap &p) {
    return (record::texto(p, u"nombres"_s) + u' ' + record::texto(p, u"apellidos"_s)).trimmed();
}

QString textoConfirmacion(const QVariantList &personas, const QVariantMap &grupo) {
    // A group record without a readable id is taken as 0.
    const qint64 g = record::entero(grupo, u"id"_s).value_or(0);
    const QString nombreGrupo = record::texto(grupo, u"nombre"_s);
    int yaEn = 0;
    int enOtro = 0;
    // Each person lands in at most one count: already in this group, in another group, or, with no
    // group id, in neither. For example, with 5 persons, 2 already here, 1 elsewhere and 2 without
    // a group, the text ends with "1 está en otro grupo y se moverá …" and "2 ya están en este
    // grupo."
    for (const QVariant &v : personas) {
        const auto actual = PersonasFiltro::grupoId(v.toMap());
        if (actual && *actual == g)
            ++yaEn;
        else if (actual)
            ++enOtro;
    }
    // A single person is named, and larger lists are only counted. mostrarAsignarGrupo returns
    // before this point on an empty list.
    QString texto = personas.size() == 1 ? u"Vas a matricular a "_s + nombre(personas.first().toMap()) +
                                               u" en "_s + nombreGrupo + u"."_s
                                         : u"Vas a matricular "_s + QString::number(personas.size()) +
                                               u" personas en "_s + nombreGrupo + u"."_s;
    if (enOtro > 0)
        texto += u" "_s + QString::number(enOtro) + (enOtro == 1 ? u" está"_s : u" están"_s) +
                 u" en otro grupo y se "_s + (enOtro == 1 ? u"moverá"_s : u"moverán"_s) +
                 u" con su historial (pagos, asistencias, notas)."_s;
    if (yaEn > 0)
        texto += u" "_s + QString::number(yaEn) + u" ya "_s + (yaEn == 1 ? u"está"_s : u"están"_s) +
                 u" en este grupo."_s;
    return texto;
}

// Expects at least one person. With exactly one person the text names that person and their
// current group.
QString textoRetiro(const QVariantList &conGrupo) {
    if (conGrupo.size() == 1) {
        const QVariantMap p = conGrupo.first().toMap();
        return nombre(p) + u" saldrá de "_s + record::texto(p, u"grupo_nombre"_s) +
               u". Su historial se conserva y podrás volver a matricularla."_s;
    }
    return QString::number(conGrupo.size()) +
           u" personas saldrán de su grupo actual. Su historial se conserva."_s;
}

QString tituloPicker(int personas) {
    return personas == 1 ? u"Asignar a grupo"_s
                         : u"Asignar "_s + QString::number(personas) + u" personas a grupo"_s;
}

// For example, ids 7, "x", -2 and 15 give "[7,15]". A list with no usable id gives "[]".
QString idsJson(const QVariantList &personas) {
    QStringList ids;
    for (const QVariant &v : personas) {
        const auto id = record::entero(v.toMap(), u"id"_s);
        if (id && *id > 0)
            ids << QString::number(*id);
    }
    return u"["_s + ids.join(u',') + u"]"_s;
}

// Names are keyed by the id as text, so an error's persona_id is matched as text. An id that
// matches no person is shown as the id itself, and when ids repeat, the last person inserted wins.
QStringList lineasErrores(const QVariantList &personas, const QVariantList &errores) {
    QHash<QString, QString> nombres;
    for (const QVariant &v : personas) {
        const QVariantMap p = v.toMap();
        nombres.insert(record::texto(p, u"id"_s), nombre(p));
    }
    QStringList lineas;
    for (const QVariant &v : errores) {
        const QVariantMap e = v.toMap();
        const QString id = record::texto(e, u"persona_id"_s);
        lineas << u"• "_s + nombres.value(id, id) + u": "_s + record::texto(e, u"error"_s);
    }
    return lineas;
}

// Answers false on an empty list, on a picker closed without a record, when the caller is gone, or
// when the confirmation is refused. Otherwise it answers whatever _enviar answers.
QCoro::Task<bool> mostrarAsignarGrupo(AuthService *auth, QVariantList personas, QPointer<QObject> llamador) {
    if (personas.isEmpty())
        co_return false;
    const QVariantMap args{{u"titulo"_s, tituloPicker(int(personas.size()))}};
    const QVariant elegido = co_await Ui::instance().sheet(View::GrupoPicker, args);
    const QVariantMap grupo = comoMapa(elegido);
    if (!llamador || grupo.isEmpty())
        co_return false;
    const qint64 g = record::entero(grupo, u"id"_s).value_or(0);
    const QString texto = textoConfirmacion(personas, grupo);
    const bool si =
        co_await Ui::instance().confirm(u"Confirmar matrícula"_s, texto, u"Cancelar"_s, u"Matricular"_s);
    if (!llamador || !si)
        co_return false;
    const QString etiqueta = u"Matriculadas en "_s + record::texto(grupo, u"nombre"_s);
    const bool ok = co_await _enviar(auth, personas, g, etiqueta, llamador);
    co_return ok;
}

// Persons without a group are dropped before the sheet opens. If none are left, a neutral message
// shows for 4 seconds and nothing is sent.
QCoro::Task<bool> mostrarRetirarGrupo(AuthService *auth, QVariantList personas, QPointer<QObject> llamador) {
    QVariantList conGrupo;
    for (const QVariant &v : personas)
        if (PersonasFiltro::grupoId(v.toMap()))
            conGrupo << v;
    if (conGrupo.isEmpty()) {
        Ui::instance().message(u"Ninguna de las seleccionadas tiene grupo"_s, Ui::Neutral, 4000);
        co_return false;
    }
    const QVariantMap args{{u"titulo"_s, u"Retirar del grupo"_s}, {u"texto"_s, textoRetiro(conGrupo)}};
    const QVariant respuesta = co_await Ui::instance().sheet(View::RetirarGrupo, args);
    // Only a boolean true goes on. A sheet dismissed with any other value or type ends the flow.
    if (!llamador || respuesta.typeId() != QMetaType::Bool || !respuesta.toBool())
        co_return false;
    // Only the persons that have a group are sent, and they are sent with group id 0.
    const bool ok = co_await _enviar(auth, conGrupo, 0, u"Retiradas del grupo"_s, llamador);
    co_return ok;
}

// Answers false when there is no auth service, when the caller is gone after the post, or when the
// answer is not ok. In the last case the server's error is shown, or a default text if the server
// gave none.
QCoro::Task<bool> _enviar(AuthService *auth, QVariantList personas, qint64 grupoId, QString etiqueta,
                          QPointer<QObject> llamador) {
    if (!auth)
        co_return false;
    const QString ids = idsJson(personas);
    const Http::Fields campos{{u"persona_ids"_s, ids}, {u"grupo_id"_s, QString::number(grupoId)}};
    const QVariantMap answer = co_await auth->post(QString::fromLatin1(kAsignar), campos);
    if (!llamador)
        co_return false;
    if (!AuthService::isOk(answer)) {
        QString error = record::texto(answer, u"error"_s);
        if (error.isEmpty())
            error = u"Error al asignar"_s;
        Ui::instance().message(error, Ui::Danger);
        co_return false;
    }
    QString cuantos = record::texto(answer, u"asignados"_s);
    // Without "asignados", the count comes from the JSON text: the number of commas, plus one
    // unless the text is "[]". For example, "[7,15]" gives 2, "[7]" gives 1 and "[]" gives 0.
    if (cuantos.isEmpty())
        cuantos = QString::number(ids.count(QLatin1Char(',')) + (ids.size() > 2 ? 1 : 0));
    Ui::instance().message(etiqueta + u": "_s + cuantos, Ui::Success);
    // The success message has already been shown at this point. A partial success therefore still
    // answers true, once the sheet listing the per-person errors is closed.
    const QVariant listaErrores = answer.value(u"errores"_s);
    const QVariantList errores =
        listaErrores.typeId() == QMetaType::QVariantList ? listaErrores.toList() : QVariantList();
    if (!errores.isEmpty()) {
        const QVariantMap args{{u"titulo"_s, QString::number(errores.size()) + u" sin procesar"_s},
                               {u"lineas"_s, lineasErrores(personas, errores)}};
        co_await Ui::instance().sheet(View::ErroresGrupo, args);
    }
    co_return true;
}

} // namespace GrupoAsignacion
