#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The texts of a polaroid package (one PDF with a cover and the sheet of each chosen person): its
// default title, file name, progress line and the notes shown when it is done.
namespace PaqueteReglas {

// Contact tiles on each cover page: 4 across, 4 down.
inline constexpr int kPorPortada = 16;
inline constexpr int kColumnas = 4;

QString tituloPorDefecto();
// The title typed, trimmed, or the default title when nothing was typed.
QString titulo(const QString &escrito);
// The title with blanks as "_", made safe and cut to a length every file system takes, then "_" and
// the date as yyyy-MM-dd and ".pdf".
QString fileName(const QString &titulo, QDate fecha);
// "16 de diciembre de 2026".
QString fechaTexto(QDate fecha);
// Cover pages needed for that many people (at least one).
int paginasPortada(int personas);
// "Preparando 7 de 20…".
QString progreso(int actual, int total);
// "Se prepararán 20 hojas polaroid." (one: "Se preparará 1 hoja polaroid.").
QString confirmacion(int hojas);

// What went wrong on the way, named as the sheets name people.
struct Informe {
    QStringList sinFotos; // people without polaroid photos
    QStringList fallidas; // "NAME (foto N)" of every photo that could not be fetched or read
    QStringList bajas;    // "NAME (foto N)" of every photo below the printing resolution
};
// One line per kind of problem, e.g. "3 personas sin fotos polaroid: ANA LÓPEZ, …"; empty when all
// went well.
QStringList avisos(const Informe &informe);

} // namespace PaqueteReglas
