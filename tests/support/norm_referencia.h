#pragma once

#include <QString>

// The text normalisation of the people filter (PersonasFiltro::norm) written straight from its
// definition, to check the real one against: trimmed, lower case, accents dropped, blanks folded.
inline QString normDeReferencia(const QString &s) {
    const QString de = QStringLiteral("áéíóúüñÁÉÍÓÚÜÑàèìòùäëïö");
    const QString a = QStringLiteral("aeiouunaeiouunaeiouaeio");
    QString t = s.trimmed().toLower();
    for (QChar &c : t) {
        const qsizetype i = de.indexOf(c);
        if (i >= 0)
            c = a[i];
    }
    return t.simplified();
}
