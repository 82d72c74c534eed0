#pragma once

#include <QString>
#include <QVariantList>

// The photo lists of the portal ("fotos" answers) as the galleries and strips draw them.
namespace galeria_fotos {

// One map per photo, in the server's order: `url`, `principal` (the number 1
// or true), `posicion`, the 1-based place padded to two digits ("01"), and `resumen`, the tile for a
// screen reader ("Foto 2 de 7, principal"; ", no disponible" without an address).
QVariantList paraVista(const QVariantList &fotos);
// The number of photos padded to two digits ("07").
QString conteo(int fotos);

} // namespace galeria_fotos
