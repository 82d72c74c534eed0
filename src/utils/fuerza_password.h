#pragma once

#include <QColor>
#include <QString>

// How strong a new password looks, drawn by the one strength meter of every password form.
struct FuerzaPassword {
    int puntos = 0;
    int nivel = 0;
    QString etiqueta;
    QColor color;
    // How far the meter is filled, 0 to 1.
    qreal valor = 0;

    // Recovery: one point each for a length of 8, both cases of A-Z, a digit and a
    // character that is not an ASCII letter or digit. The level (0..3) picks the label and the colour.
    static FuerzaPassword de(const QString &password);
    // First activation and a signed-in change of password: by length only, below 8 "Mínimo 8 caracteres",
    // from 8 "Aceptable", from 12 "Segura" (levels 0..2).
    static FuerzaPassword porLongitud(const QString &password);
};
