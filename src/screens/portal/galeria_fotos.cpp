#include "screens/portal/galeria_fotos.h"

#include "utils/record.h"

namespace galeria_fotos {

QVariantList paraVista(const QVariantList &fotos) {
    QVariantList vista;
    for (const QVariant &valor : fotos) {
        const QVariantMap foto = valor.toMap();
        const QString url = record::texto(foto, QStringLiteral("url")).trimmed();
        QVariantMap tile;
        tile.insert(QStringLiteral("url"), url);
        tile.insert(QStringLiteral("principal"),
                    record::flag(foto, QStringLiteral("es_principal"),
                                 record::FormaSi::Verdadero | record::FormaSi::Uno));
        tile.insert(QStringLiteral("posicion"), conteo(int(vista.size()) + 1));
        vista << tile;
    }
    return vista;
}

QString conteo(int fotos) {
    return QStringLiteral("%1").arg(fotos, 2, 10, QLatin1Char('0'));
}

} // namespace galeria_fotos
