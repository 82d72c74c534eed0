/*
 * Turns field lists into percent-encoded bodies and queries, picks cookies out of joined
 * Set-Cookie headers, and reads the csrf token, error box and redirect target of the login page
 * with regular expressions. formBody and queryString share joinPairs and differ only in the
 * encoder passed in. The two encoders in turn differ only in the marks they keep and in how a
 * blank is written. Nothing here touches the network; the only state is the compiled patterns.
 */
#include "services/http.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// ASCII ranges only, so every byte of a multibyte UTF-8 sequence fails this test and is
// percent-encoded.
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
        // strchr also finds the terminator when asked for '\0', so without the first test a NUL
        // byte would be copied unencoded.
        if (isAsciiAlnum(c) || (c != '\0' && std::strchr(keep, c))) {
            out.append(c);
        } else if (c == ' ' && blankAsPlus) {
            out.append('+');
        } else {
            const auto byte = static_cast<unsigned char>(c);
            // Example: "é" is UTF-8 C3 A9; 0xC3 >> 4 gives 'C' and 0xC3 & 0xF gives '3', so the
            // output is "%C3%A9".
            out.append('%').append(hex[byte >> 4]).append(hex[byte & 0xF]);
        }
    }
    return out;
}

// The separator goes only between pairs, so no fields give "". "=" and "&" are not kept by either
// encoder, so formBody of {"a b", "x&y"} gives "a%20b=x%26y".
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
    // Without a ";" section returns the whole text: "PHPSESSID=abc; path=/" gives "PHPSESSID=abc".
    return definition.section(QLatin1Char(';'), 0, 0).trimmed();
}

const QString kWrongCredentials = u"Correo o contraseña incorrectos"_s;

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
    static const QRegularExpression separator(u",(?=[^;]+?=)"_s);
    const QStringList pieces = joinedHeader.split(separator);
    for (const QString &piece : pieces) {
        const QString pair = firstPair(piece.trimmed());
        // Pieces are checked in order, so the first PHPSESSID or ci_session wins over any later
        // one.
        if (pair.startsWith("PHPSESSID="_L1) || pair.startsWith("ci_session="_L1))
            return pair;
    }
    // No session cookie found: the first pair of the whole header. An empty header gives "".
    return firstPair(joinedHeader);
}

QString cookieValue(const QString &joinedHeader, const QString &name) {
    // The name is escaped so that its marks match literally. Because the value needs at least one
    // character, "name=;" is skipped and the search goes on. Example: "a=1, name=v; path=/" gives
    // "v".
    const QRegularExpression pattern(u"(?:^|[\\s,;])%1=([^;,\\s]+)"_s.arg(QRegularExpression::escape(name)));
    return pattern.match(joinedHeader).captured(1);
}

QString loginPageToken(const QString &html) {
    static const QRegularExpression token(uR"re(name="csrf"\s+value="([^"]+)")re"_s);
    const QRegularExpressionMatch match = token.match(html);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString loginPageError(const QString &html) {
    // The lazy group stops at the first "</div>", so a div nested in the box ends the message
    // there.
    static const QRegularExpression box(uR"re(class="error-box"[^>]*>(.*?)</div>)re"_s,
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(u"<[^>]+>"_s);
    static const QRegularExpression blanks(u"\\s+"_s, QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = box.match(html);
    if (!match.hasMatch())
        return kWrongCredentials;
    QString text = match.captured(1);
    // A tag becomes a blank rather than nothing: "<b>Cuenta</b>\n bloqueada" becomes " Cuenta \n
    // bloqueada", then "Cuenta bloqueada" after the next two steps.
    text.replace(tag, u" "_s);
    text.replace(blanks, u" "_s);
    text = text.trimmed();
    return text.isEmpty() ? kWrongCredentials : text;
}

LoginRedirect loginRedirect(const QString &location) {
    // A query such as "?next=/dashboard.php" says where the login page goes afterwards, not where
    // this answer leads: only the path counts.
    const QString path = QUrl(location).path();
    if (path.contains("login"_L1))
        return LoginRedirect::LoginPage;
    if (path.contains("dashboard"_L1))
        return LoginRedirect::Dashboard;
    return LoginRedirect::Elsewhere;
}

bool saysWrongCredentials(const QString &error) {
    // A case-sensitive substring test.
    return error.contains("incorrectos"_L1);
}

std::optional<QJsonObject> jsonObject(const QByteArray &body) {
    QJsonParseError error;
    // An empty body is a parse error, and a valid array or scalar also gives none.
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

} // namespace Http
