#pragma once

#include <QString>
#include <QVariantMap>

// Reading the answers of the sign-in and recovery requests (staff and portal share the shape).
namespace Respuesta {

// The text form of the answer's `key`, or `fallback` when it is missing or empty.
QString texto(const QVariantMap &answer, const QString &key, const QString &fallback);

} // namespace Respuesta
