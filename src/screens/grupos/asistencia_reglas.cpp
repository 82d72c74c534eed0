/*
 * Attendance rules for a group's tab: which dates are class dates, who counts as present on a
 * date, which date a form preselects, the form body to post, and the per-date rows the tab lists.
 * Class dates come from ClasesCalendario::delCalendario over the group's classes, and attendance
 * records are matched to dates by their fecha text. Dates are compared as plain strings
 * throughout, which orders them by time only for fixed-width, year-first text. pestana combines
 * these: it splits dates around today, counts registered past dates and builds one map per listed
 * date.
 */
#include "screens/grupos/asistencia_reglas.h"

#include "screens/grupos/clases_calendario.h"
#include "services/http.h"
#include "theme/app_theme.h"
#include "utils/record.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace AsistenciaReglas {

namespace {

QString idDe(const QVariant &estudiante) {
    return record::texto(estudiante.toMap(), u"id"_s);
}

// The identifiers of a record as texts, in its order, each once.
QStringList presentesDe(const QVariantMap &registro) {
    QStringList out;
    QSet<QString> vistos;
    // The set drops repeats while the list keeps first-seen order: ["3", "5", "3"] gives ["3",
    // "5"].
    for (const QString &id : record::textos(registro, u"presentes"_s))
        if (!vistos.contains(id)) {
            vistos.insert(id);
            out << id;
        }
    return out;
}

} // namespace

QStringList fechasDeClase(const QVariantList &clases, const QVariantMap &grupo) {
    QStringList out;
    QSet<QString> vistas;
    for (const QVariant &c : ClasesCalendario::delCalendario(clases, grupo)) {
        const QString fecha = record::texto(c.toMap(), u"fecha"_s);
        // Classes without a date are skipped. A date shared by several classes appears once, at
        // its first position.
        if (fecha.isEmpty() || vistas.contains(fecha))
            continue;
        vistas.insert(fecha);
        out << fecha;
    }
    return out;
}

QStringList descendentes(QStringList fechas) {
    // String order, newest first, for year-first dates.
    std::sort(fechas.begin(), fechas.end(), std::greater<QString>());
    return fechas;
}

QStringList getPresentes(const QVariantList &asistencias, const QVariantList &estudiantes,
                         const QString &fecha) {
    // The first record with a matching date is used here, whereas pestana uses the last one for
    // the same date.
    for (const QVariant &a : asistencias) {
        const QVariantMap registro = a.toMap();
        if (record::texto(registro, u"fecha"_s) == fecha)
            return presentesDe(registro);
    }
    // With no record for the date, every student's id is returned, so the starting selection is
    // the whole roster.
    QStringList todos;
    for (const QVariant &e : estudiantes)
        todos << idDe(e);
    return todos;
}

bool registrada(const QVariantList &asistencias, const QString &fecha) {
    return std::any_of(asistencias.begin(), asistencias.end(),
                       [&](const QVariant &a) { return record::texto(a.toMap(), u"fecha"_s) == fecha; });
}

QString preseleccion(const QStringList &fechasDesc, const QString &fechaFija, const QString &hoy) {
    if (fechasDesc.isEmpty())
        return {};
    // A fixed date wins only when it is one of the class dates; otherwise the usual choice
    // applies.
    if (!fechaFija.isEmpty() && fechasDesc.contains(fechaFija))
        return fechaFija;
    // Because the list is descending, the first date not after today is the newest such date. With
    // dates C > B > A and today between B and C, this gives B.
    for (const QString &f : fechasDesc)
        if (f <= hoy)
            return f; // today itself when it is a class date, else the newest past one
    // Every class date is after today, so this takes the latest one.
    return fechasDesc.first();
}

QByteArray cuerpo(const QString &grupoId, const QString &fecha, const QString &csrf,
                  const QStringList &presentes) {
    // Form-encoded with one presentes[] pair per id. An empty list sends no presentes field at
    // all.
    QByteArray body = "grupo_id=" + Http::encodeComponent(grupoId) +
                      "&fecha=" + Http::encodeComponent(fecha) + "&csrf=" + Http::encodeComponent(csrf);
    for (const QString &id : presentes)
        body += "&presentes[]=" + Http::encodeComponent(id);
    return body;
}

QString conteo(int presentes, int estudiantes) {
    return QString::number(presentes) + u"/"_s + QString::number(estudiantes) + u" presentes"_s;
}

QString tonoPorcentaje(int porcentaje) {
    // 80 and above is green, 50–79 amber, below 50 danger. The colour goes out as its name text.
    const QColor c = porcentaje >= 80   ? AppTheme::green()
                     : porcentaje >= 50 ? AppTheme::amber()
                                        : AppTheme::danger();
    return c.name();
}

QVariantMap pestana(const QVariantMap &data, const QVariantMap &grupo, const QString &hoy) {
    const QVariantList clases = data.value(u"clases"_s).toList();
    const QVariantList estudiantes = data.value(u"estudiantes"_s).toList();
    const QVariantList asistencias = data.value(u"asistencias"_s).toList();
    QStringList fechas = fechasDeClase(clases, grupo);
    // Sorted ascending so the loop below meets past dates first and proxima ends up as the
    // earliest future date.
    std::sort(fechas.begin(), fechas.end());

    QVariantMap out;
    if (fechas.isEmpty()) {
        const QString dias = record::texto(grupo, u"dias_semana"_s);
        out.insert(u"vacio"_s, true);
        // Tells apart a group whose classes fall on none of its weekdays from one that has no
        // classes at all.
        out.insert(u"vacioTexto"_s, !clases.isEmpty() && !dias.isEmpty()
                                        ? u"El calendario "_s + record::texto(grupo, u"calendario"_s) +
                                              u" no tiene clases los días del grupo ("_s + dias + u")"_s
                                        : u"Sin clases registradas"_s);
        out.insert(u"fechas"_s, QVariantList());
        return out;
    }

    // The last record of each date wins here.
    QHash<QString, QVariantMap> ultimo;
    for (const QVariant &a : asistencias) {
        const QVariantMap r = a.toMap();
        // Later records for the same fecha overwrite earlier ones.
        ultimo.insert(record::texto(r, u"fecha"_s), r);
    }
    QHash<QString, QString> nombres;
    QStringList ids;
    for (const QVariant &e : estudiantes) {
        const QString id = idDe(e);
        ids << id;
        // For a duplicated student id, the first name seen is kept for the present list.
        if (!nombres.contains(id))
            nombres.insert(id, record::texto(e.toMap(), u"nombre"_s));
    }

    QStringList pasadas;
    QString hoyFecha;
    QString proxima;
    for (const QString &f : std::as_const(fechas)) {
        if (f < hoy)
            pasadas << f;
        else if (f == hoy)
            hoyFecha = f;
        else if (proxima.isEmpty())
            proxima = f;
    }
    // Only past dates count; today and future dates are not part of the ratio. Four past dates,
    // three of them with records, give "3/4".
    const int registradas = int(
        std::count_if(pasadas.begin(), pasadas.end(), [&](const QString &f) { return ultimo.contains(f); }));
    out.insert(u"vacio"_s, false);
    out.insert(u"vacioTexto"_s, QString());
    out.insert(u"registradas"_s, QString::number(registradas) + u"/"_s + QString::number(pasadas.size()));
    out.insert(u"estudiantesTexto"_s, QString::number(estudiantes.size()) + u" estudiantes"_s);
    out.insert(u"resumen"_s, QString::number(registradas) + u" de "_s + QString::number(pasadas.size()) +
                                 u" clases registradas, "_s + QString::number(estudiantes.size()) +
                                 u" estudiantes"_s);

    QStringList listadas;
    // The top row is today when today is a class date, otherwise the next class. No later future
    // date is ever listed.
    if (!hoyFecha.isEmpty())
        listadas << hoyFecha;
    else if (!proxima.isEmpty())
        listadas << proxima;
    // Past dates follow the top row, newest first.
    std::reverse(pasadas.begin(), pasadas.end());
    listadas << pasadas;

    QVariantList filas;
    for (const QString &f : std::as_const(listadas)) {
        const bool esHoy = f == hoy;
        const bool futura = f > hoy;
        QVariantMap fila{{u"fecha"_s, f}, {u"hoy"_s, esHoy}, {u"futura"_s, futura}};
        const auto reg = ultimo.constFind(f);
        if (reg == ultimo.constEnd()) {
            fila.insert(u"registrada"_s, false);
            fila.insert(u"pastilla"_s, esHoy ? u"HOY"_s : futura ? u"PRÓXIMA"_s : QString());
            fila.insert(u"subtitulo"_s, futura ? u"Próxima clase"_s : u"Sin registrar"_s);
            // Today and past dates can be registered; a future date cannot.
            fila.insert(u"puedeRegistrar"_s, !futura);
        } else {
            const QStringList presentes = record::textos(*reg, u"presentes"_s);
            const QSet<QString> enLista(presentes.begin(), presentes.end());
            QStringList faltas;
            // Absences go through the roster in its order, matched by id against the record, and
            // blank names show as "—".
            for (int i = 0; i < ids.size(); ++i)
                if (!enLista.contains(ids.at(i))) {
                    const QString n = record::texto(estudiantes.at(i).toMap(), u"nombre"_s);
                    faltas << (n.isEmpty() ? u"—"_s : n);
                }
            QStringList presentesTextos;
            for (const QString &id : presentes) {
                const auto n = nombres.constFind(id);
                // An id in the record that is not on the roster is shown as "ID <id>" instead of
                // being dropped.
                presentesTextos << (n == nombres.constEnd() ? u"ID "_s + id : n->isEmpty() ? u"—"_s : *n);
            }
            const int porcentaje =
                estudiantes.isEmpty() ? 0 : int(std::lround(100.0 * presentes.size() / estudiantes.size()));
            fila.insert(u"registrada"_s, true);
            fila.insert(u"pastilla"_s, QString());
            fila.insert(u"subtitulo"_s, conteo(int(presentes.size()), int(estudiantes.size())) + u" · "_s +
                                            QString::number(faltas.size()) + u" faltas"_s);
            fila.insert(u"puedeRegistrar"_s, true);
            fila.insert(u"porcentaje"_s, QString::number(porcentaje) + u"%"_s);
            fila.insert(u"tono"_s, tonoPorcentaje(porcentaje));
            fila.insert(u"presentes"_s, presentesTextos);
            fila.insert(u"faltas"_s, faltas);
        }
        // Read aloud: the date with its state (the dots drawn between parts said as commas), and
        // buttons that say which date they act on, since every row has its own.
        QStringList resumen{f};
        if (esHoy)
            resumen << u"hoy"_s;
        // Works on a copy of the subtitle, so the stored subtitle keeps its dots.
        resumen << fila.value(u"subtitulo"_s).toString().replace(u" · "_s, u", "_s);
        if (fila.contains(u"porcentaje"_s))
            resumen << fila.value(u"porcentaje"_s).toString();
        fila.insert(u"resumen"_s, resumen.join(u", "_s));
        fila.insert(u"nombreRegistrar"_s, u"Registrar asistencia del "_s + f);
        fila.insert(u"nombreEditar"_s, u"Editar asistencia del "_s + f);
        filas << fila;
    }
    out.insert(u"fechas"_s, filas);
    return out;
}

} // namespace AsistenciaReglas
