#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// Why a request failed. Code decides on the kind; the text beside it is only shown.
enum class FailureKind {
    Network, // no answer at all: no connection, a timeout, an address that is refused
    Auth,    // the session is over
    Refused, // the server answered and said no, with its own message
    Invalid, // an answer that is not the JSON expected
};

// The text a failure found on this side shows; for Auth, the server's wording for an ended session.
QString describe(FailureKind kind);

// An answer in the server's shape for a failure: ok false, the text shown and the kind.
QVariantMap failureAnswer(FailureKind kind, const QString &error);
// A server answer as it came, marked Auth when it is a failure with status 401.
QVariantMap classified(QVariantMap answer, int status);
// The kind of a failed answer; nothing for a good one. An unmarked failure is the server's no, or Auth
// when it has the ended-session wording (a portal POST's only sign of it).
std::optional<FailureKind> failureKind(const QVariantMap &answer);
