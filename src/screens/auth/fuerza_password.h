#pragma once

#include <QColor>
#include <QString>

// How strong a new password looks: one point each for a length of 8, both cases of A-Z, a digit and a
// character that is not an ASCII letter or digit. The level (0..3) picks the label and the colour.
struct FuerzaPassword {
    int puntos = 0;
    int nivel = 0;
    QString etiqueta;
    QColor color;

    static FuerzaPassword de(const QString &password);
};
