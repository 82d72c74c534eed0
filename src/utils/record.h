#pragma once

#include <QDate>
#include <QFlags>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <span>

// Readers for server records: string-keyed maps of loosely typed JSON values. No reader assumes a
// type, none throws; a missing key and null read like an empty or absent value.
namespace record {

// The forms a yes/no value may take that a given reader accepts as yes.
enum class FormaSi {
    Verdadero = 0x1, // the boolean true
    Uno = 0x2,       // the number 1
    TextoUno = 0x4,  // the text "1"
};
Q_DECLARE_FLAGS(FormasSi, FormaSi)
Q_DECLARE_OPERATORS_FOR_FLAGS(FormasSi)
// Every yes form: what a PHP server may send for a flag.
inline constexpr FormasSi siCualquiera = FormaSi::Verdadero | FormaSi::Uno | FormaSi::TextoUno;

// True when the value is a number of an integer type (JSON integers read as such).
bool esEntero(const QVariant &valor);

// The value's text form: texts as they are, numbers as their decimal text, booleans as
// "true"/"false"; null, a missing key, lists and objects read as "".
QString texto(const QVariant &valor);
inline QString texto(const QVariantMap &r, const QString &clave) {
    return texto(r.value(clave));
}

// The text form parsed as a decimal integer (surrounding blanks allowed); none when it does not parse.
std::optional<qint64> entero(const QVariant &valor);
inline std::optional<qint64> entero(const QVariantMap &r, const QString &clave) {
    return entero(r.value(clave));
}

// The text form parsed as a finite real number ("." as separator); none when it does not parse.
std::optional<double> real(const QVariant &valor);
inline std::optional<double> real(const QVariantMap &r, const QString &clave) {
    return real(r.value(clave));
}

// Like `real`, but a decimal comma in a text reads as a point ("1,74" is 1.74): how people type
// measurements and grades here.
std::optional<double> decimal(const QVariant &valor);

// True exactly when the value takes one of the accepted yes forms.
bool flag(const QVariant &valor, FormasSi si);
inline bool flag(const QVariantMap &r, const QString &clave, FormasSi si) {
    return flag(r.value(clave), si);
}

// A list's scalar elements as texts; anything that is not a list reads as the empty list.
QStringList textos(const QVariant &valor);
inline QStringList textos(const QVariantMap &r, const QString &clave) {
    return textos(r.value(clave));
}

// The text form read as an ISO calendar date, "yyyy-MM-dd" alone or followed by a time
// ("T" or a blank, hh[:mm[:ss[.fff]]], optional zone); none for anything else or an impossible day.
std::optional<QDate> fecha(const QVariant &valor);
inline std::optional<QDate> fecha(const QVariantMap &r, const QString &clave) {
    return fecha(r.value(clave));
}

// The values of several keys in one walk over the record, for readers that go through thousands of
// records: `claves` must be in ascending order; valores[i] points to the value of claves[i] inside
// `r` (so `r` must outlive its use), or to an invalid value when the key is missing.
void leer(const QVariantMap &r, std::span<const QString> claves, std::span<const QVariant *> valores);
// The same from a record still in JSON form: valores[i] is the value of claves[i] as the record's map
// would hold it (invalid when missing); no other key is converted.
void leer(const QJsonObject &r, std::span<const QString> claves, std::span<QVariant> valores);

} // namespace record
