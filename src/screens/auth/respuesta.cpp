#include "respuesta.h"

#include "utils/record.h"

namespace Respuesta {

QString texto(const QVariantMap &answer, const QString &key, const QString &fallback) {
    const QString text = record::texto(answer, key);
    // An empty text would leave an empty message box: the screen's own text says more.
    return text.trimmed().isEmpty() ? fallback : text;
}

} // namespace Respuesta
