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
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        return v.value<QJSValue>().toVariant().toMap();
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}
} // namespace

QString nombre(const QVariantMap &p) {
    return (record::texto(p, u"nombres"_s) + u' ' + record::texto(p, u"apellidos"_s)).trimmed();
}

QString textoConfirmacion(const QVariantList &personas, const QVariantMap &grupo) {
    const qint64 g = record::entero(grupo, u"id"_s).value_or(0);
    const QString nombreGrupo = record::texto(grupo, u"nombre"_s);
    int yaEn = 0;
    int enOtro = 0;
    for (const QVariant &v : personas) {
        const auto actual = PersonasFiltro::grupoId(v.toMap());
        if (actual && *actual == g)
            ++yaEn;
        else if (actual)
            ++enOtro;
    }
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

QString idsJson(const QVariantList &personas) {
    QStringList ids;
    for (const QVariant &v : personas) {
        const auto id = record::entero(v.toMap(), u"id"_s);
        if (id && *id > 0)
            ids << QString::number(*id);
    }
    return u"["_s + ids.join(u',') + u"]"_s;
}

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

QCoro::Task<bool> mostrarAsignarGrupo(AuthService *auth, QVariantList personas, QPointer<QObject> llamador) {
    if (personas.isEmpty())
        co_return false;
    const QVariantMap args{{QString::fromLatin1("titulo"), tituloPicker(int(personas.size()))}};
    const QVariant elegido = co_await Ui::instance().sheet(View::GrupoPicker, args);
    const QVariantMap grupo = comoMapa(elegido);
    if (!llamador || grupo.isEmpty())
        co_return false;
    const qint64 g = record::entero(grupo, QString::fromLatin1("id")).value_or(0);
    const QString texto = textoConfirmacion(personas, grupo);
    const bool si =
        co_await Ui::instance().confirm(QString::fromUtf8("Confirmar matrícula"), texto,
                                        QString::fromLatin1("Cancelar"), QString::fromLatin1("Matricular"));
    if (!llamador || !si)
        co_return false;
    const QString etiqueta =
        QString::fromLatin1("Matriculadas en ") + record::texto(grupo, QString::fromLatin1("nombre"));
    const bool ok = co_await _enviar(auth, personas, g, etiqueta, llamador);
    co_return ok;
}

QCoro::Task<bool> mostrarRetirarGrupo(AuthService *auth, QVariantList personas, QPointer<QObject> llamador) {
    QVariantList conGrupo;
    for (const QVariant &v : personas)
        if (PersonasFiltro::grupoId(v.toMap()))
            conGrupo << v;
    if (conGrupo.isEmpty()) {
        Ui::instance().message(QString::fromLatin1("Ninguna de las seleccionadas tiene grupo"), Ui::Neutral,
                               4000);
        co_return false;
    }
    const QVariantMap args{{QString::fromLatin1("titulo"), QString::fromLatin1("Retirar del grupo")},
                           {QString::fromLatin1("texto"), textoRetiro(conGrupo)}};
    const QVariant respuesta = co_await Ui::instance().sheet(View::RetirarGrupo, args);
    if (!llamador || respuesta.typeId() != QMetaType::Bool || !respuesta.toBool())
        co_return false;
    const bool ok = co_await _enviar(auth, conGrupo, 0, QString::fromLatin1("Retiradas del grupo"), llamador);
    co_return ok;
}

QCoro::Task<bool> _enviar(AuthService *auth, QVariantList personas, qint64 grupoId, QString etiqueta,
                          QPointer<QObject> llamador) {
    if (!auth)
        co_return false;
    const QString ids = idsJson(personas);
    const Http::Fields campos{{QString::fromLatin1("persona_ids"), ids},
                              {QString::fromLatin1("grupo_id"), QString::number(grupoId)}};
    const QVariantMap answer = co_await auth->post(QString::fromLatin1(kAsignar), campos);
    if (!llamador)
        co_return false;
    if (!AuthService::isOk(answer)) {
        QString error = record::texto(answer, QString::fromLatin1("error"));
        if (error.isEmpty())
            error = QString::fromLatin1("Error al asignar");
        Ui::instance().message(error, Ui::Danger);
        co_return false;
    }
    QString cuantos = record::texto(answer, QString::fromLatin1("asignados"));
    if (cuantos.isEmpty())
        cuantos = QString::number(ids.count(QLatin1Char(',')) + (ids.size() > 2 ? 1 : 0));
    Ui::instance().message(etiqueta + QString::fromLatin1(": ") + cuantos, Ui::Success);
    const QVariant listaErrores = answer.value(QString::fromLatin1("errores"));
    const QVariantList errores =
        listaErrores.typeId() == QMetaType::QVariantList ? listaErrores.toList() : QVariantList();
    if (!errores.isEmpty()) {
        const QVariantMap args{{QString::fromLatin1("titulo"),
                                QString::number(errores.size()) + QString::fromLatin1(" sin procesar")},
                               {QString::fromLatin1("lineas"), lineasErrores(personas, errores)}};
        co_await Ui::instance().sheet(View::ErroresGrupo, args);
    }
    co_return true;
}

} // namespace GrupoAsignacion
