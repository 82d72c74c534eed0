#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// Attendance of a group without any state: which dates count, who starts marked on a date, which
// date the register opens on, the request body, and what the attendance tab lists.
namespace AsistenciaReglas {

// The class dates of the group: the dated classes of its calendar on its weekdays and not before its
// start, each date once, in the order first met.
QStringList fechasDeClase(const QVariantList &clases, const QVariantMap &grupo);

// Newest first ("yyyy-MM-dd" texts compare as dates).
QStringList descendentes(QStringList fechas);

// Who starts marked on `fecha`: the first record of that date gives its identifiers as texts (in its
// order, each once); a date without a record starts with every student present.
QStringList getPresentes(const QVariantList &asistencias, const QVariantList &estudiantes,
                         const QString &fecha);

// Whether some record exists for the date.
bool registrada(const QVariantList &asistencias, const QString &fecha);

// The date the register opens on, from the dates newest first: `fechaFija` when it is one of them,
// else today when it is one, else the newest date not after today; the newest overall only when every
// date lies in the future (the server refuses attendance for a class still to come).
QString preseleccion(const QStringList &fechasDesc, const QString &fechaFija, const QString &hoy);

// The form body of guardar_asistencia, written by hand: grupo_id, fecha, csrf, then one
// "presentes[]" pair per identifier in marking order (none when nobody is present); values are
// URI-component encoded, the brackets travel as they are.
QByteArray cuerpo(const QString &grupoId, const QString &fecha, const QString &csrf,
                  const QStringList &presentes);

// "<n>/<m> presentes".
QString conteo(int presentes, int estudiantes);

// Percentage tone: green from 80, amber from 50, red below.
QString tonoPorcentaje(int porcentaje);

// The attendance tab built from the group detail answer:
//   vacio (bool), vacioTexto, registradas ("n/m" over past dates), estudiantesTexto ("n estudiantes"),
//   resumen (both in one sentence for a screen reader: "n de m clases registradas, k estudiantes"),
//   fechas: one map per listed date with fecha, registrada, hoy, futura, pastilla ("HOY"/"PRÓXIMA"/""),
//   subtitulo, puedeRegistrar; for registered dates also porcentaje ("75%"), tono, presentes and
//   faltas (badge texts); and for a screen reader resumen (the row in one sentence) and
//   nombreRegistrar / nombreEditar (its buttons, with the date).
// `grupo` is the group of the answer (or an empty record).
QVariantMap pestana(const QVariantMap &data, const QVariantMap &grupo, const QString &hoy);

} // namespace AsistenciaReglas
