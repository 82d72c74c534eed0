#include "respuesta.h"

namespace Respuesta {

QString texto(const QVariantMap &answer, const QString &key, const QString &fallback) {
    const QVariant value = answer.value(key);
    // An empty text would leave an empty message box: the screen's own text says more.
    const QString text = value.isNull() ? QString() : value.toString();
    return text.trimmed().isEmpty() ? fallback : text;
}

} // namespace Respuesta
