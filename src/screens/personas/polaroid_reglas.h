#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The texts of the polaroid sheet, derived from the person record alone: the printed name, the stat
// blocks and the file name the sheet is saved under.
namespace PolaroidReglas {

// The first surname: leading particles ("de", "la", "van", …, any case) and the first word that is
// not one, joined by single blanks.
QString primerApellido(const QString &apellidos);
// Given names and first surname, upper-cased; only the first given name when that is longer than 26
// characters; "MODELO" for a person without any name.
QString displayName(const QVariantMap &persona);
// The name's size on the sheet by its length.
int tamanoNombre(const QString &nombre);
// The record value trimmed, or "-" when it is missing or blank.
QString dash(const QVariantMap &persona, const QString &clave);

struct Bloque {
    QString titulo;
    QStringList lineas;
};
// MEDIDAS, TALLAS and RASGOS with their three lines each.
QList<Bloque> bloques(const QVariantMap &persona);

// The longest name a sheet is saved under, in UTF-8 bytes, with any copy number: file systems take
// 255, and a save first writes a temporary file named after it with a few more.
inline constexpr int kMaxBytesArchivo = 200;
// Copies tried after the first name: "_1" to "_9999".
inline constexpr int kMaxCopias = 9999;

// `nombre` with every character that a file name may not hold on Windows, macOS or Linux removed
// (path separators, reserved punctuation, control characters, leading dots and trailing dots or
// blanks), so that it can only name a file inside the folder it is joined to; "" when nothing is left.
QString nombreArchivoSeguro(const QString &nombre);
// The display name with blanks as "_" and "_polaroid.pdf" after it, made safe; a long name is cut at
// the end of a character so that every alternative fits in kMaxBytesArchivo.
QString fileName(const QString &displayName);
// The n-th alternative of a file name: "X_polaroid.pdf" → "X_polaroid_1.pdf" (n = 0 gives it unchanged).
QString alternativa(const QString &fileName, int n);

} // namespace PolaroidReglas
