#include "utils/json_key_order.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace JsonKeyOrder {

namespace {

// A reader over a text already known to be valid JSON, so it only has to find where things end.
class Reader {
public:
    explicit Reader(const QByteArray &text) : m_t(text) {}

    char current() const { return m_i < m_t.size() ? m_t.at(m_i) : '\0'; }

    void skipBlanks() {
        while (m_i < m_t.size() &&
               (current() == ' ' || current() == '\t' || current() == '\n' || current() == '\r'))
            ++m_i;
    }

    // At a string's opening quote: its text, escapes decoded by Qt's own parser.
    QString string() {
        const qsizetype start = m_i;
        skipString();
        const QByteArray wrapped = '[' + m_t.mid(start, m_i - start) + ']';
        return QJsonDocument::fromJson(wrapped).array().at(0).toString();
    }

    void skipValue() {
        skipBlanks();
        if (current() == '"') {
            skipString();
            return;
        }
        if (current() == '{' || current() == '[') {
            int depth = 0;
            do {
                const char c = current();
                if (c == '"') {
                    skipString();
                    continue;
                }
                if (c == '{' || c == '[')
                    ++depth;
                else if (c == '}' || c == ']')
                    --depth;
                ++m_i;
            } while (depth > 0 && m_i < m_t.size());
            return;
        }
        // A number, true, false or null.
        while (m_i < m_t.size() && current() != ',' && current() != '}' && current() != ']')
            ++m_i;
    }

    // At an object's "{": calls `each(key)` with the reader on each member's value, which `each`
    // must pass over; leaves the reader after the closing "}".
    template <typename F> void members(F each) {
        ++m_i;
        skipBlanks();
        while (m_i < m_t.size() && current() != '}') {
            const QString key = string();
            skipBlanks();
            ++m_i; // ':'
            skipBlanks();
            each(key);
            skipBlanks();
            if (current() == ',')
                ++m_i;
            skipBlanks();
        }
        ++m_i;
    }

private:
    void skipString() {
        ++m_i;
        while (m_i < m_t.size() && current() != '"')
            m_i += current() == '\\' ? 2 : 1;
        ++m_i;
    }

    const QByteArray &m_t;
    qsizetype m_i = 0;
};

} // namespace

QStringList keys(const QByteArray &json, const QString &member) {
    QJsonParseError error;
    if (!QJsonDocument::fromJson(json, &error).isObject() || error.error != QJsonParseError::NoError)
        return {};
    Reader reader(json);
    reader.skipBlanks();
    if (reader.current() != '{')
        return {};
    QStringList found;
    reader.members([&](const QString &key) {
        reader.skipBlanks();
        if (key != member || reader.current() != '{') {
            reader.skipValue();
            return;
        }
        // The parser keeps the last of repeated members: so does this.
        found.clear();
        reader.members([&](const QString &own) {
            found << own;
            reader.skipValue();
        });
    });
    found.removeDuplicates();
    return found;
}

} // namespace JsonKeyOrder
