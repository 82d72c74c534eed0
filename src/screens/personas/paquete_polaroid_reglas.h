#pragma once

#include <QDate>
#include <QList>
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

// People (or photos) named in each line of the final note; those beyond are counted ("y 3 personas más").
inline constexpr int kPersonasEnAviso = 5;

// One person's photos, by their number on the sheet (1 to 4).
struct Fotos {
    QString nombre;
    QList<int> numeros;
};

// What went wrong on the way, named as the sheets name people.
struct Informe {
    QStringList sinFotos; // people without polaroid photos
    QStringList fallidas; // "NAME (foto N)" of every photo that could not be fetched or read
    QList<Fotos> bajas;   // each person's photos below the printing resolution
};
// "ANA (foto 2)", "ANA (fotos 1 y 3)", "ANA (fotos 1, 2 y 4)".
QString fotosDe(const Fotos &fotos);
// One line per kind of problem, e.g. "3 personas sin fotos polaroid: ANA LÓPEZ, …"; empty when all
// went well. The photos too small to print are told by person, e.g. "3 fotos con baja resolución para
// imprimir: ANA (fotos 1 y 3), EVA (foto 2)". Each line names at most kPersonasEnAviso.
QStringList avisos(const Informe &informe);

} // namespace PaqueteReglas
