#include "utils/json_orden.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace JsonOrden {

namespace {

// A reader over a text already known to be valid JSON, so it only has to find where things end.
class Lector {
public:
    explicit Lector(const QByteArray &texto) : m_t(texto) {}

    char actual() const { return m_i < m_t.size() ? m_t.at(m_i) : '\0'; }

    void blancos() {
        while (m_i < m_t.size() &&
               (actual() == ' ' || actual() == '\t' || actual() == '\n' || actual() == '\r'))
            ++m_i;
    }

    // At a string's opening quote: its text, escapes decoded by Qt's own parser.
    QString cadena() {
        const qsizetype inicio = m_i;
        saltarCadena();
        const QByteArray envuelta = '[' + m_t.mid(inicio, m_i - inicio) + ']';
        return QJsonDocument::fromJson(envuelta).array().at(0).toString();
    }

    void saltarValor() {
        blancos();
        if (actual() == '"') {
            saltarCadena();
            return;
        }
        if (actual() == '{' || actual() == '[') {
            int profundidad = 0;
            do {
                const char c = actual();
                if (c == '"') {
                    saltarCadena();
                    continue;
                }
                if (c == '{' || c == '[')
                    ++profundidad;
                else if (c == '}' || c == ']')
                    --profundidad;
                ++m_i;
            } while (profundidad > 0 && m_i < m_t.size());
            return;
        }
        // A number, true, false or null.
        while (m_i < m_t.size() && actual() != ',' && actual() != '}' && actual() != ']')
            ++m_i;
    }

    // At an object's "{": calls `cada(clave)` with the reader on each member's value, which `cada`
    // must pass over; leaves the reader after the closing "}".
    template <typename F> void miembros(F cada) {
        ++m_i;
        blancos();
        while (m_i < m_t.size() && actual() != '}') {
            const QString clave = cadena();
            blancos();
            ++m_i; // ':'
            blancos();
            cada(clave);
            blancos();
            if (actual() == ',')
                ++m_i;
            blancos();
        }
        ++m_i;
    }

private:
    void saltarCadena() {
        ++m_i;
        while (m_i < m_t.size() && actual() != '"')
            m_i += actual() == '\\' ? 2 : 1;
        ++m_i;
    }

    const QByteArray &m_t;
    qsizetype m_i = 0;
};

} // namespace

QStringList claves(const QByteArray &json, const QString &miembro) {
    QJsonParseError error;
    if (!QJsonDocument::fromJson(json, &error).isObject() || error.error != QJsonParseError::NoError)
        return {};
    Lector lector(json);
    lector.blancos();
    if (lector.actual() != '{')
        return {};
    QStringList encontradas;
    lector.miembros([&](const QString &clave) {
        lector.blancos();
        if (clave != miembro || lector.actual() != '{') {
            lector.saltarValor();
            return;
        }
        // The parser keeps the last of repeated members: so does this.
        encontradas.clear();
        lector.miembros([&](const QString &propia) {
            encontradas << propia;
            lector.saltarValor();
        });
    });
    encontradas.removeDuplicates();
    return encontradas;
}

} // namespace JsonOrden
