#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Qt's JSON objects keep their keys sorted; where the server's order of an object's keys means
// something (a table meant for a drop-down, say), it is read back from the text itself.
namespace JsonKeyOrder {

// The keys of the object `member` of the JSON object in `json`, in the order the text writes them
// (a key written twice keeps its first place). Empty when the text is not a JSON object or the
// member is missing or not an object.
QStringList keys(const QByteArray &json, const QString &member);

} // namespace JsonKeyOrder
