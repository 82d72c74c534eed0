#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// Class days of a group, stored as free text: older records hold whatever staff typed
// ("lunes y miércoles", "Sáb", "lun-vie"), newer ones the canonical list written here.
namespace dias_semana {

// "Lunes" … "Domingo", Monday first (weekday number = index + 1).
const QStringList &diasCanonicos();

// The canonical days the text names, as whole day names or as three-letter abbreviations standing
// alone; ranges are not expanded ("Lun-Vie" names two days). A null or empty text names none.
QSet<QString> parseDiasSemana(const QString &texto);

// The days in weekday order joined by ", ".
QString formatDiasSemana(const QSet<QString> &dias);

// Whether a class may fall on `fecha` ("yyyy-MM-dd", time allowed): true for an empty day set
// and for a date that cannot be read.
bool fechaCoincideConDias(const QString &fecha, const QSet<QString> &dias);

// á é í ó ú, their capitals, ñ and Ñ replaced by the plain letters.
QString _stripAccents(const QString &texto);

} // namespace dias_semana
