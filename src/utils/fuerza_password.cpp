/*
 * Scores a password for the strength meter in two ways. de counts four traits, and porLongitud
 * looks at length alone. Each fills the points, level, fill fraction, label and colour of one
 * struct.
 */
#include "utils/fuerza_password.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool esMayuscula(QChar c) {
    return c >= u'A' && c <= u'Z';
}
bool esMinuscula(QChar c) {
    return c >= u'a' && c <= u'z';
}
bool esDigito(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

FuerzaPassword FuerzaPassword::de(const QString &password) {
    bool mayuscula = false, minuscula = false, digito = false, otro = false;
    for (const QChar c : password) {
        mayuscula |= esMayuscula(c);
        minuscula |= esMinuscula(c);
        digito |= esDigito(c);
        // Only ASCII counts as a letter or digit, so "ñ" or "É" counts as another character.
        otro |= !esMayuscula(c) && !esMinuscula(c) && !esDigito(c);
    }
    FuerzaPassword f;
    // "Abcdefg1" scores 1 for length 8, 1 for both cases and 1 for the digit, so 3 points, level 2
    // "Buena" and valor 0.75.
    f.puntos = int(password.size() >= 8) + int(mayuscula && minuscula) + int(digito) + int(otro);
    // Both 0 and 1 points fall to level 0, so an empty password and "abc" both read "Muy corta".
    f.nivel = std::clamp(f.puntos - 1, 0, 3);
    f.valor = f.puntos / 4.0;
    switch (f.nivel) {
    case 0:
        f.etiqueta = u"Muy corta"_s;
        f.color = QColor(0xEF, 0x44, 0x44);
        break;
    case 1:
        f.etiqueta = u"Débil"_s;
        f.color = QColor(0xF5, 0x9E, 0x0B);
        break;
    case 2:
        f.etiqueta = u"Buena"_s;
        f.color = QColor(0xC9, 0xA0, 0x6E);
        break;
    default:
        f.etiqueta = u"Fuerte"_s;
        f.color = QColor(0x22, 0xC5, 0x5E);
        break;
    }
    return f;
}

FuerzaPassword FuerzaPassword::porLongitud(const QString &password) {
    FuerzaPassword f;
    const qsizetype largo = password.size();
    // 11 characters give level 1, puntos 2 and valor 2/3; an empty password still fills a third,
    // with puntos 1.
    f.nivel = largo >= 12 ? 2 : largo >= 8 ? 1 : 0;
    f.puntos = f.nivel + 1;
    f.valor = f.puntos / 3.0;
    switch (f.nivel) {
    case 0:
        f.etiqueta = u"Mínimo 8 caracteres"_s;
        f.color = QColor(0xEF, 0x44, 0x44);
        break;
    case 1:
        f.etiqueta = u"Aceptable"_s;
        f.color = QColor(0xF5, 0x9E, 0x0B);
        break;
    default:
        f.etiqueta = u"Segura"_s;
        f.color = QColor(0x22, 0xC5, 0x5E);
        break;
    }
    return f;
}
