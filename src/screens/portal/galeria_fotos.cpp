/*
 * Turns the server's photo list into tile maps for the views. Each photo becomes a tile, even one
 * without an address, so the numbering follows the server's order.
 */
#include "screens/portal/galeria_fotos.h"

#include "utils/record.h"

using namespace Qt::StringLiterals;

namespace galeria_fotos {

QVariantList paraVista(const QVariantList &fotos) {
    QVariantList vista;
    for (const QVariant &valor : fotos) {
        const QVariantMap foto = valor.toMap();
        const QString url = record::texto(foto, u"url"_s).trimmed();
        QVariantMap tile;
        tile.insert(u"url"_s, url);
        tile.insert(u"principal"_s,
                    record::flag(foto, u"es_principal"_s, record::FormaSi::Verdadero | record::FormaSi::Uno));
        // The place comes from the tiles already built plus one, so it is 1-based and zero-padded
        // ("01").
        tile.insert(u"posicion"_s, conteo(int(vista.size()) + 1));
        vista << tile;
    }
    // Read aloud: which photo of how many, and whether it is a main one (the view shows the badge).
    const QString total = QString::number(vista.size());
    // A second pass is needed because the total is only known once every tile exists.
    for (int i = 0; i < vista.size(); ++i) {
        QVariantMap tile = vista.at(i).toMap();
        tile.insert(u"resumen"_s,
                    u"Foto %1 de %2"_s.arg(i + 1).arg(total) +
                        (tile.value(u"principal"_s).toBool() ? u", principal"_s : QString()) +
                        (tile.value(u"url"_s).toString().isEmpty() ? u", no disponible"_s : QString()));
        vista[i] = tile;
    }
    return vista;
}

QString conteo(int fotos) {
    // Width 2 with '0' fill; 100 or more is shown unpadded.
    return u"%1"_s.arg(fotos, 2, 10, QLatin1Char('0'));
}

} // namespace galeria_fotos
