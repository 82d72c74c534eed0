#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The people list as a CSV file that a spreadsheet in Spanish opens as it is: UTF-8 with a byte
// order mark, ";" between cells, CRLF between rows, and no cell that a spreadsheet would run as a
// formula.
namespace PersonasCsv {

// The header row: one column per field the cards show.
QStringList columnas();
// One row's cells, in the order of columnas().
QStringList celdas(const QVariantMap &persona);
// A cell as written: a leading = + - @ (or tab, carriage return) gets an apostrophe in front so
// that it stays text; cells with ";", quotes or line breaks are quoted, inner quotes doubled.
QString celda(const QString &valor);
// The whole file.
QByteArray contenido(const QJsonArray &personas);
// A file name without path separators, characters the file systems refuse, or control characters,
// ending in ".csv".
QString nombreArchivo(const QString &base);
// "Exportadas N personas" (one person: "Exportada 1 persona").
QString textoExportadas(int n);

// Writes the file atomically on a worker thread; false when it could not be written.
QCoro::Task<bool> escribir(QString ruta, QJsonArray personas);

} // namespace PersonasCsv
