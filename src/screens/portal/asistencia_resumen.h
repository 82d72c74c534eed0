#pragma once

#include <QColor>
#include <QString>
#include <QVariantList>

// A student's attendance as the home card shows it: the records come most recent first, each with
// the boolean `presente`.
struct AsistenciaResumen {
    int total = 0;
    int presentes = 0;
    // Records counted from the most recent one while the student was present.
    int racha = 0;
    // The ten most recent records, oldest first (the most recent at the right end): true = present.
    QList<bool> puntos;

    static AsistenciaResumen de(const QVariantList &asistencias);

    // present / total, 0 without records.
    double tasa() const;
    // The rate as a whole percentage, halves rounded up.
    int porcentaje() const;
    // Green from 80 %, gold from 50 %, red below.
    QColor colorAnillo() const;
    // "3 de 4 clases"
    QString conteo() const;
    // The line under the count: the streak from two classes on, else an encouragement or the
    // note that there is nothing yet.
    QString lineaRacha() const;
    bool hayRacha() const { return racha >= 2; }
};
