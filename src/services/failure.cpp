/*
 * Builds and reads back the failure answers the services return. A failure is a map with ok false,
 * a message under "error" and the kind as an integer under "fallo". failureKind reads the kind
 * back; for unmarked answers it goes by the message.
 */
#include "services/failure.h"

using namespace Qt::StringLiterals;

namespace {

const QString kOk = u"ok"_s;
const QString kError = u"error"_s;
const QString kKind = u"fallo"_s;

// Good only with a boolean true, as the session services read it.
bool good(const QVariantMap &answer) {
    const QVariant ok = answer.value(kOk);
    return ok.typeId() == QMetaType::Bool && ok.toBool();
}

} // namespace

QString describe(FailureKind kind) {
    // Refused has no general text, so it yields an empty string.
    switch (kind) {
    case FailureKind::Network:
        return u"Error de conexión"_s;
    case FailureKind::Auth:
        return u"No autenticado"_s;
    case FailureKind::Invalid:
        return u"Error del servidor"_s;
    case FailureKind::Refused:
        break;
    }
    return {};
}

QVariantMap failureAnswer(FailureKind kind, const QString &error) {
    // failureAnswer(Network, "x") gives {ok: false, error: "x", fallo: Network as an integer}.
    return {{kOk, false}, {kError, error}, {kKind, static_cast<int>(kind)}};
}

QVariantMap classified(QVariantMap answer, int status) {
    // Only a 401 whose answer is not good is marked Auth; every other answer is returned as it
    // came.
    if (status == 401 && !good(answer))
        answer.insert(kKind, static_cast<int>(FailureKind::Auth));
    return answer;
}

std::optional<FailureKind> failureKind(const QVariantMap &answer) {
    if (good(answer))
        return std::nullopt;
    bool marked = false;
    const int kind = answer.value(kKind).toInt(&marked);
    // A "fallo" that is not an integer, or lies outside Network to Invalid, is not trusted, and
    // the message decides.
    if (marked && kind >= static_cast<int>(FailureKind::Network) &&
        kind <= static_cast<int>(FailureKind::Invalid))
        return static_cast<FailureKind>(kind);
    // An unmarked "No autenticado" message still counts as Auth; anything else that is not good is
    // Refused.
    if (answer.value(kError).toString() == describe(FailureKind::Auth))
        return FailureKind::Auth;
    return FailureKind::Refused;
}
