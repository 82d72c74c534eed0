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
    // Read aloud: which photo of how many, and whether it is a main one (the view shows the badge).
    const QString total = QString::number(vista.size());
    for (int i = 0; i < vista.size(); ++i) {
        QVariantMap tile = vista.at(i).toMap();
        tile.insert(QStringLiteral("resumen"),
                    QStringLiteral("Foto %1 de %2").arg(i + 1).arg(total) +
                        (tile.value(QStringLiteral("principal")).toBool() ? QStringLiteral(", principal")
                                                                          : QString()) +
                        (tile.value(QStringLiteral("url")).toString().isEmpty()
                             ? QStringLiteral(", no disponible")
                             : QString()));
        vista[i] = tile;
    }
    return vista;
}

QString conteo(int fotos) {
    return QStringLiteral("%1").arg(fotos, 2, 10, QLatin1Char('0'));
}

} // namespace galeria_fotos
