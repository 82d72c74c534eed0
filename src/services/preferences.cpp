#include "services/preferences.h"

#include <QSettings>

using namespace Qt::StringLiterals;

namespace {
// QSettings objects on the same store share one cache in the process, so opening one per call is cheap.
QSettings open() {
    return QSettings(u"Velmora"_s, u"velmora"_s);
}
} // namespace

namespace Preferences {

QVariant value(const QString &key) {
    return open().value(key);
}

QString text(const QString &key) {
    return open().value(key).toString();
}

bool contains(const QString &key) {
    return open().contains(key);
}

void setValue(const QString &key, const QVariant &value) {
    open().setValue(key, value);
}

void remove(const QString &key) {
    open().remove(key);
}

QString location() {
    return open().fileName();
}

} // namespace Preferences
