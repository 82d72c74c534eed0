#pragma once

#include <QStringList>
#include <QVariantMap>

// How much of the profile a portal person has filled in: the share of eleven keys (contact,
// birth date, city, measurements, looks, Instagram) that hold a non-blank text.
struct PerfilCompletitud {
    int llenos = 0;

    static const QStringList &claves();
    static PerfilCompletitud de(const QVariantMap &persona);

    double valor() const;
    // Whole percentage, halves rounded up (10 of 11 is 91).
    int porcentaje() const;
    bool completo() const;
};
