#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// Which classes of a calendar a group sees, and how the classes tab describes them. Classes belong
// to a calendar (A or B), not to a group: a group sees those on its weekdays from its start date on.
namespace ClasesCalendario {

// The classes, in server order, without a date, or on one of the group's days and not before its
// start (when it has one); dates compare as "yyyy-MM-dd" texts.
QVariantList delCalendario(const QVariantList &clases, const QVariantMap &grupo);

// With `verTodo` every class of the calendar; otherwise those of the group's semester (when it has
// one) dated today or later, or without a date.
QVariantList mostradas(const QVariantList &calendario, const QVariantMap &grupo, bool verTodo,
                       const QString &hoy);

// "Todas las clases del calendario (n)" or "Semestre II · desde hoy (n)".
QString encabezado(bool verTodo, int enCalendario, int mostradas, const QVariantMap &grupo);

// What a class card shows: titulo ("—" when empty), enfoque, expresion (the indigo tone), fecha,
// numero ("Clase #n"), semestre ("Sem. s"), and the record as clase.
QVariantMap tarjeta(const QVariantMap &clase);

} // namespace ClasesCalendario
