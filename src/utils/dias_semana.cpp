/*
 * Turns free-text class days into a set of canonical day names, writes such a set back in weekday
 * order, and tests whether a date falls on one of the days. Parsing lowercases the text and strips
 * accents, then looks for each full name anywhere in it and each three-letter abbreviation as a
 * whole word. diasCanonicos supplies both the names and the weekday order that every function here
 * relies on.
 */
#include "utils/dias_semana.h"

#include "utils/record.h"

#include <QRegularExpression>

#include <array>

using namespace Qt::StringLiterals;

namespace dias_semana {

const QStringList &diasCanonicos() {
    static const QStringList dias{u"Lunes"_s,   u"Martes"_s, u"Miércoles"_s, u"Jueves"_s,
                                  u"Viernes"_s, u"Sábado"_s, u"Domingo"_s};
    return dias;
}

// Works one UTF-16 unit at a time, so only precomposed letters change; a letter followed by a
// separate combining accent keeps that accent.
QString _stripAccents(const QString &texto) {
    QString t = texto;
    for (QChar &c : t) {
        switch (c.unicode()) {
        case u'á':
            c = u'a';
            break;
        case u'é':
            c = u'e';
            break;
        case u'í':
            c = u'i';
            break;
        case u'ó':
            c = u'o';
            break;
        case u'ú':
            c = u'u';
            break;
        case u'Á':
            c = u'A';
            break;
        case u'É':
            c = u'E';
            break;
        case u'Í':
            c = u'I';
            break;
        case u'Ó':
            c = u'O';
            break;
        case u'Ú':
            c = u'U';
            break;
        case u'ñ':
            c = u'n';
            break;
        case u'Ñ':
            c = u'N';
            break;
        default:
            break;
        }
    }
    return t;
}

QSet<QString> parseDiasSemana(const QString &texto) {
    // Abbreviations in weekday order, each matched only as a whole word so that "martes" or
    // "marzo" do not count as "mar".
    static const std::array<QRegularExpression, 7> abreviaturas = [] {
        std::array<QRegularExpression, 7> r;
        // Index i must match diasCanonicos, because a hit inserts canonicos[i].
        const char16_t *abrev[] = {u"lun", u"mar", u"mie", u"jue", u"vie", u"sab", u"dom"};
        for (int i = 0; i < 7; ++i)
            r[i] = QRegularExpression(u"\\b"_s + QString::fromUtf16(abrev[i]) + u"\\b"_s,
                                      QRegularExpression::UseUnicodePropertiesOption);
        return r;
    }();
    QSet<QString> dias;
    if (texto.isEmpty())
        return dias;
    // Lowercasing comes first, so "MIÉRCOLES" becomes "miercoles" and meets the canonical name,
    // which is stripped the same way.
    const QString t = _stripAccents(texto.toLower());
    const QStringList &canonicos = diasCanonicos();
    for (const QString &dia : canonicos) {
        // A plain substring test: "domingos" still names Domingo.
        if (t.contains(_stripAccents(dia.toLower())))
            dias.insert(dia);
    }
    for (int i = 0; i < 7; ++i) {
        // Runs on the stripped text, so "Sáb" matches as "sab"; in "lun-vie" the hyphen is a word
        // boundary, giving Lunes and Viernes only.
        if (abreviaturas[i].match(t).hasMatch())
            dias.insert(canonicos[i]);
    }
    return dias;
}

QString formatDiasSemana(const QSet<QString> &dias) {
    QStringList enOrden;
    for (const QString &dia : diasCanonicos()) {
        if (dias.contains(dia))
            enOrden.append(dia);
    }
    return enOrden.join(u", "_s);
}

bool fechaCoincideConDias(const QString &fecha, const QSet<QString> &dias) {
    if (dias.isEmpty())
        return true;
    const std::optional<QDate> dia = record::fecha(fecha);
    // An unreadable date is kept rather than filtered out.
    if (!dia)
        return true;
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), hence the -1 for the Monday-first list.
    return dias.contains(diasCanonicos().at(dia->dayOfWeek() - 1));
}

} // namespace dias_semana
