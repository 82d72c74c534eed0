#include "utils/fuerza_password.h"

#include <algorithm>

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
        otro |= !esMayuscula(c) && !esMinuscula(c) && !esDigito(c);
    }
    FuerzaPassword f;
    f.puntos = int(password.size() >= 8) + int(mayuscula && minuscula) + int(digito) + int(otro);
    f.nivel = std::clamp(f.puntos - 1, 0, 3);
    f.valor = f.puntos / 4.0;
    switch (f.nivel) {
    case 0:
        f.etiqueta = QStringLiteral("Muy corta");
        f.color = QColor(0xEF, 0x44, 0x44);
        break;
    case 1:
        f.etiqueta = QStringLiteral("Débil");
        f.color = QColor(0xF5, 0x9E, 0x0B);
        break;
    case 2:
        f.etiqueta = QStringLiteral("Buena");
        f.color = QColor(0xC9, 0xA0, 0x6E);
        break;
    default:
        f.etiqueta = QStringLiteral("Fuerte");
        f.color = QColor(0x22, 0xC5, 0x5E);
        break;
    }
    return f;
}

FuerzaPassword FuerzaPassword::porLongitud(const QString &password) {
    FuerzaPassword f;
    const qsizetype largo = password.size();
    f.nivel = largo >= 12 ? 2 : largo >= 8 ? 1 : 0;
    f.puntos = f.nivel + 1;
    f.valor = f.puntos / 3.0;
    switch (f.nivel) {
    case 0:
        f.etiqueta = QStringLiteral("Mínimo 8 caracteres");
        f.color = QColor(0xEF, 0x44, 0x44);
        break;
    case 1:
        f.etiqueta = QStringLiteral("Aceptable");
        f.color = QColor(0xF5, 0x9E, 0x0B);
        break;
    default:
        f.etiqueta = QStringLiteral("Segura");
        f.color = QColor(0x22, 0xC5, 0x5E);
        break;
    }
    return f;
}
