/*
 * Converts loosely typed record values into texts, integers, reals, flags, lists and dates.
 * Private helpers first classify the value's QMetaType id; each reader then takes the value
 * directly or goes through the text form from texto. The date reader moves a position through the
 * text with digitos and consume, which advance pos only on success, and horaValida checks any time
 * part after the day. The map overload of leer needs both the map's keys and the requested keys in
 * ascending order.
 */
#include "utils/record.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace record {

namespace {

// True for every integer QMetaType id, including Long, ULong and ULongLong, which entero still
// reads through their text.
bool esTipoEntero(int tipo) {
    switch (tipo) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Integer types whose every value fits in qint64 (the others go through their text form).
bool esEnteroCorto(int tipo) {
    // A ULongLong above the qint64 maximum fails to parse as text, so entero returns none for it.
    return tipo == QMetaType::Int || tipo == QMetaType::UInt || tipo == QMetaType::LongLong ||
           tipo == QMetaType::Short || tipo == QMetaType::UShort;
}

bool esReal(int tipo) {
    return tipo == QMetaType::Double || tipo == QMetaType::Float;
}

// Lists, maps and JSON containers: texto reads them as the empty text and textos drops them as
// list elements.
bool esEstructura(int tipo) {
    switch (tipo) {
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
    case QMetaType::QStringList:
    case QMetaType::QJsonArray:
    case QMetaType::QJsonObject:
    case QMetaType::QJsonValue:
    case QMetaType::QJsonDocument:
        return true;
    default:
        return false;
    }
}

// Reads exactly `n` ASCII digits at `pos`.
bool digitos(const QString &s, qsizetype &pos, int n, int &valor) {
    // Fails with pos unchanged when fewer than n characters remain or a non-digit appears; valor
    // may then hold the digits read so far.
    if (pos + n > s.size())
        return false;
    valor = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = s.at(pos + i).unicode();
        if (c < u'0' || c > u'9')
            return false;
        valor = valor * 10 + (c - u'0');
    }
    pos += n;
    return true;
}

bool consume(const QString &s, qsizetype &pos, char16_t c) {
    if (pos < s.size() && s.at(pos).unicode() == c) {
        ++pos;
        return true;
    }
    return false;
}

bool esDigito(const QString &s, qsizetype pos) {
    return pos < s.size() && s.at(pos).unicode() >= u'0' && s.at(pos).unicode() <= u'9';
}

// hh[:mm[:ss[(.|,)fff]]], then an optional zone: "Z", "+hh", "+hh:mm" or "+hhmm", maybe after a blank.
bool horaValida(const QString &s, qsizetype pos) {
    int h = 0, m = 0, seg = 0;
    // siguePar tells whether another two-digit field follows, with or without a colon, so "1230"
    // and "12:30" both read as hours and minutes.
    const auto siguePar = [&] { return pos < s.size() && (s.at(pos) == u':' || esDigito(s, pos)); };
    if (!digitos(s, pos, 2, h) || h > 23)
        return false;
    if (siguePar()) {
        consume(s, pos, u':');
        if (!digitos(s, pos, 2, m) || m > 59)
            return false;
        if (siguePar()) {
            consume(s, pos, u':');
            if (!digitos(s, pos, 2, seg) || seg > 59)
                return false;
            // A fraction needs at least one digit after its point or comma, then takes any count
            // of digits.
            if (consume(s, pos, u'.') || consume(s, pos, u',')) {
                if (!esDigito(s, pos))
                    return false;
                while (esDigito(s, pos))
                    ++pos;
            }
        }
    }
    if (pos == s.size())
        return true;
    // At most one blank may come before the zone.
    consume(s, pos, u' ');
    // A "Z" zone must end the text.
    if (consume(s, pos, u'Z') || consume(s, pos, u'z'))
        return pos == s.size();
    int zh = 0, zm = 0;
    // A numeric zone needs a sign and two hour digits, and "+05" alone already ends a valid time.
    if (!(consume(s, pos, u'+') || consume(s, pos, u'-')) || !digitos(s, pos, 2, zh))
        return false;
    if (pos == s.size())
        return true;
    // The zone minutes may follow with or without a colon, as in "+05:30" or "+0530", and must end
    // the text.
    consume(s, pos, u':');
    return digitos(s, pos, 2, zm) && pos == s.size();
}

} // namespace

bool esEntero(const QVariant &valor) {
    return esTipoEntero(valor.typeId());
}

QString texto(const QVariant &valor) {
    const int tipo = valor.typeId();
    // Null, untyped and structured values all read as "", so callers see them as they see a
    // missing key.
    if (valor.isNull() || tipo == QMetaType::UnknownType || esEstructura(tipo))
        return {};
    if (tipo == QMetaType::QString)
        return valor.toString();
    if (tipo == QMetaType::Bool)
        return valor.toBool() ? u"true"_s : u"false"_s;
    if (esReal(tipo))
        // Plain decimal text: 100000.0 reads "100000", never "1e+05", so it still reads as an integer.
        return QString::number(valor.toDouble(), 'f', QLocale::FloatingPointShortest);
    // Integers and any other scalar type use QVariant's own string conversion.
    return valor.toString();
}

std::optional<qint64> entero(const QVariant &valor) {
    // Other types, reals and texts included, must parse as a base-10 integer from their text: 3.0
    // reads "3" and gives 3, while 3.5 reads "3.5" and gives none.
    if (esEnteroCorto(valor.typeId()))
        return valor.toLongLong();
    bool ok = false;
    const qint64 n = texto(valor).toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<double> real(const QVariant &valor) {
    const int tipo = valor.typeId();
    double n = 0;
    // Numeric types convert directly. Texts and booleans must parse, so "true" gives none.
    if (esReal(tipo) || esTipoEntero(tipo)) {
        n = valor.toDouble();
    } else {
        bool ok = false;
        n = texto(valor).toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    // NaN would break every ordering and range test; infinities are not heights or weights.
    return std::isfinite(n) ? std::optional<double>(n) : std::nullopt;
}

std::optional<double> decimal(const QVariant &valor) {
    if (valor.typeId() != QMetaType::QString)
        return real(valor);
    // Every comma becomes a point before parsing, so "1,74" reads 1.74, while a text with both
    // separators, such as "1.000,5", no longer parses.
    return real(QVariant(valor.toString().replace(u',', u'.')));
}

bool flag(const QVariant &valor, FormasSi si) {
    const int tipo = valor.typeId();
    if (tipo == QMetaType::Bool)
        return si.testFlag(FormaSi::Verdadero) && valor.toBool();
    if (esTipoEntero(tipo) || esReal(tipo))
        return si.testFlag(FormaSi::Uno) && valor.toDouble() == 1.0;
    if (tipo == QMetaType::QString)
        return si.testFlag(FormaSi::TextoUno) && valor.toString() == "1"_L1;
    return false;
}

QStringList textos(const QVariant &valor) {
    const int tipo = valor.typeId();
    if (tipo == QMetaType::QStringList)
        return valor.toStringList();
    if (tipo != QMetaType::QVariantList)
        return {};
    QStringList lista;
    for (const QVariant &e : valor.toList()) {
        // Null and nested elements are dropped, so the result may be shorter than the list.
        if (!e.isNull() && !esEstructura(e.typeId()))
            lista.append(texto(e));
    }
    return lista;
}

std::optional<QDate> fecha(const QVariant &valor) {
    const QString s = texto(valor);
    qsizetype pos = 0;
    int a = 0, m = 0, d = 0;
    // The day part must be exactly four, two and two digits joined by hyphens, so a one-digit
    // month fails.
    if (!digitos(s, pos, 4, a) || !consume(s, pos, u'-') || !digitos(s, pos, 2, m) ||
        !consume(s, pos, u'-') || !digitos(s, pos, 2, d))
        return std::nullopt;
    // Anything after the day must start with "T" or a blank and then be a valid time, so other
    // trailing text gives none.
    if (pos < s.size() && !((consume(s, pos, u'T') || consume(s, pos, u' ')) && horaValida(s, pos)))
        return std::nullopt;
    const QDate dia(a, m, d);
    // QDate rejects impossible days, such as a 31st in a 30-day month or a month of 13.
    return dia.isValid() ? std::optional<QDate>(dia) : std::nullopt;
}

// The map's iterator moves forward once for all keys. QVariantMap keeps its keys in ascending
// order, and claves is ascending too, so each search starts where the previous one stopped.
void leer(const QVariantMap &r, std::span<const QString> claves, std::span<const QVariant *> valores) {
    // The single invalid value that every missing key points to; being static, it outlives any
    // caller.
    static const QVariant falta;
    auto it = r.cbegin();
    const auto fin = r.cend();
    for (size_t i = 0; i < claves.size(); ++i) {
        int c = -1;
        // Stops at the first map key not below the wanted one; c == 0 then means the key was
        // found.
        while (it != fin && (c = QString::compare(it.key(), claves[i])) < 0)
            ++it;
        valores[i] = (it != fin && c == 0) ? &it.value() : &falta;
    }
}

void leer(const QJsonObject &r, std::span<const QString> claves, std::span<QVariant> valores) {
    // Only the requested keys are converted; a missing key gives an undefined JSON value, which
    // converts to an invalid QVariant.
    for (size_t i = 0; i < claves.size(); ++i)
        valores[i] = r.value(claves[i]).toVariant();
}

} // namespace record
