#include "services/http.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <cstring>

namespace {

bool isAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Percent-encodes the UTF-8 bytes of text, keeping ASCII letters, digits and the given marks.
QByteArray percentEncode(const QString &text, const char *keep, bool blankAsPlus) {
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        if (isAsciiAlnum(c) || (c != '\0' && std::strchr(keep, c))) {
            out.append(c);
        } else if (c == ' ' && blankAsPlus) {
            out.append('+');
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out.append('%').append(hex[byte >> 4]).append(hex[byte & 0xF]);
        }
    }
    return out;
}

QByteArray joinPairs(const Http::Fields &fields, QByteArray (*encode)(const QString &)) {
    QByteArray out;
    for (const auto &[key, value] : fields) {
        if (!out.isEmpty())
            out.append('&');
        out.append(encode(key)).append('=').append(encode(value));
    }
    return out;
}

// The text before the first ";" of a cookie definition, trimmed.
QString firstPair(const QString &definition) {
    return definition.section(QLatin1Char(';'), 0, 0).trimmed();
}

const QString kWrongCredentials = QStringLiteral("Correo o contraseña incorrectos");

} // namespace

namespace Http {

QByteArray encodeComponent(const QString &text) {
    return percentEncode(text, "-_.!~*'()", false);
}

QByteArray encodeQuery(const QString &text) {
    return percentEncode(text, "-._~", true);
}

QByteArray formBody(const Fields &fields) {
    return joinPairs(fields, &encodeComponent);
}

QByteArray queryString(const Fields &fields) {
    return joinPairs(fields, &encodeQuery);
}

QString extractCookie(const QString &joinedHeader) {
    // A comma separates two cookies only when a name and "=" follow before the next ";";
    // commas inside expiry dates do not.
    static const QRegularExpression separator(QStringLiteral(",(?=[^;]+?=)"));
    const QStringList pieces = joinedHeader.split(separator);
    for (const QString &piece : pieces) {
        const QString pair = firstPair(piece.trimmed());
        if (pair.startsWith(QLatin1String("PHPSESSID=")) || pair.startsWith(QLatin1String("ci_session=")))
            return pair;
    }
    return firstPair(joinedHeader);
}

QString cookieValue(const QString &joinedHeader, const QString &name) {
    const QRegularExpression pattern(
        QStringLiteral("(?:^|[\\s,;])%1=([^;,\\s]+)").arg(QRegularExpression::escape(name)));
    return pattern.match(joinedHeader).captured(1);
}

QString loginPageToken(const QString &html) {
    static const QRegularExpression token(QStringLiteral(R"re(name="csrf"\s+value="([^"]+)")re"));
    const QRegularExpressionMatch match = token.match(html);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString loginPageError(const QString &html) {
    static const QRegularExpression box(QStringLiteral(R"re(class="error-box"[^>]*>(.*?)</div>)re"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = box.match(html);
    if (!match.hasMatch())
        return kWrongCredentials;
    QString text = match.captured(1);
    text.replace(tag, QStringLiteral(" "));
    text.replace(blanks, QStringLiteral(" "));
    text = text.trimmed();
    return text.isEmpty() ? kWrongCredentials : text;
}

LoginRedirect loginRedirect(const QString &location) {
    // A query such as "?next=/dashboard.php" says where the login page goes afterwards, not where
    // this answer leads: only the path counts.
    const QString path = QUrl(location).path();
    if (path.contains(QLatin1String("login")))
        return LoginRedirect::LoginPage;
    if (path.contains(QLatin1String("dashboard")))
        return LoginRedirect::Dashboard;
    return LoginRedirect::Elsewhere;
}

bool saysWrongCredentials(const QString &error) {
    return error.contains(QLatin1String("incorrectos"));
}

std::optional<QJsonObject> jsonObject(const QByteArray &body) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

QVariantMap failure(const QString &error) {
    return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), error}};
}

} // namespace Http
