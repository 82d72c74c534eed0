#pragma once

#include "utils/json_array_text.h"
#include "utils/personas_filtro.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// How many persons each chip of the filter sheet would leave: for each chip, the persons that pass
// every other dimension of the filter and meet the chip's own condition.
struct ConteosFiltro {
    int modelos = 0;
    int estudiantes = 0;
    int sinRol = 0;
    int sinGrupo = 0;
    QHash<qint64, int> porGrupo; // group id -> persons in that group
    // Minors as the filter reads `es_menor_edad` (true, 1 or "1"), so that each number is what the
    // "Menores" or "Mayores" chip then shows.
    int menores = 0;
    int mayores = 0;
    QHash<QString, int> division; // capitalised value -> persons (values with nobody are left out)
    int conFoto = 0;
    int sinFoto = 0;
    int portalActivado = 0;
    int portalSinActivar = 0;
    QHash<QString, int> ojos;
    QHash<QString, int> cabello;
    QHash<QString, int> piel;
    QHash<QString, int> ciudad;
};

// A loaded people list read once, so that every search keystroke, chip, count and sort afterwards
// works on precomputed values instead of reading the records again. Results are those of
// PersonasFiltro's own rules (the records themselves are not copied).
//
// Each dimension keeps the distinct values its rule reads (a city, a group with its graduation,
// an age with the minor flag…); a query evaluates the filter's rule once per distinct value and
// each row then costs a few table look-ups.
//
// Building only reads the records, and the index never changes afterwards: it can be built on a worker
// thread (next to decoding the list) and handed to the UI thread.
class PersonasIndice {
public:
    PersonasIndice() = default;
    // `hoy` fixes the day on which ages are computed. The records are kept as the list's compact JSON
    // text and decoded one at a time when asked for: at 20,000 people the decoded records would take
    // about four times the memory.
    explicit PersonasIndice(const QJsonArray &personas, const QDate &hoy = QDate::currentDate());
    // Records built in code, read as they would arrive from the server.
    explicit PersonasIndice(const QVariantList &personas, const QDate &hoy = QDate::currentDate());
    // The index of a list written as a JSON array of objects (as a snapshot keeps it), without decoding
    // the whole list at once; none unless every element is an object.
    static std::optional<PersonasIndice> deTexto(QByteArrayView texto,
                                                 const QDate &hoy = QDate::currentDate());

    qsizetype size() const { return qsizetype(m_registros.size()); }
    // The record at that position (an empty object outside the list).
    QJsonObject registro(qsizetype i) const;
    // The same as a map.
    QVariantMap persona(qsizetype i) const;
    // The whole list as a JSON array, compact.
    const QByteArray &json() const { return m_json; }
    // Every record decoded, as much memory as the list took before it was indexed: for the rare use
    // that needs them all at once.
    QJsonArray personas() const;
    // The record's `id` as an integer, 0 when it does not parse (the selection id).
    qint64 id(qsizetype i) const;

    // Positions in personas() of the records that pass the filter, in its sort order.
    QList<int> aplicar(const PersonasFiltro &f) const;
    // How many records pass the filter.
    int cuantas(const PersonasFiltro &f) const;
    ConteosFiltro conteos(const PersonasFiltro &f) const;
    // Per record, every dimension it fails (not only the first one).
    QList<PersonasFiltro::Dimensiones> fallos(const PersonasFiltro &f) const;
    // PersonasFiltro::opciones over the loaded list.
    QStringList opciones(const QString &clave) const;

private:
    // The dimensions after the text, in bit order (Rol … Viaja).
    static constexpr int numClases = PersonasFiltro::numDimensiones - 1;

    template <typename K> struct Distintos {
        QList<K> valores;
        QHash<K, int> ids;
        int id(const K &v);
    };
    struct Fila {
        std::array<int, numClases> clase{}; // per dimension, the id of the row's value
        qint64 id = 0;
        int apellidoNombre = 0; // ranks of the text sort keys
        int nombreApellido = 0;
        int registro = 0;
        int grupo = 0;
        bool grupoVacio = true;
    };
    struct Consulta;
    struct ClavesFila;

    // Entries of the distinct-value tables with a number and flags (bit 0: the number is present).
    using NumeroConMarcas = std::pair<qint64, int>;
    using RealConMarca = std::pair<double, int>;

    // Record i's text, viewing m_json.
    QByteArray tramo(qsizetype i) const;
    // Builds the rows from each record as `leer(i)` decodes it; false when one does not decode.
    template <typename Leer> bool construir(Leer leer, const QDate &hoy);

    QByteArray m_json;                            // the list as a JSON array
    std::vector<JsonArrayText::Span> m_registros; // where each record lies in it
    std::vector<Fila> m_filas;
    // Per row, the norm forms of the searched fields joined by '\n' (which norm never leaves).
    QStringList m_busqueda;

    Distintos<int> m_roles;              // bit 0: modelo, bit 1: estudiante, bit 2: no role
    Distintos<NumeroConMarcas> m_grupos; // (group id, bit 1: graduated)
    Distintos<NumeroConMarcas> m_edades; // (age, bit 1: minor)
    Distintos<RealConMarca> m_estaturas; // (centimetres)
    // Capitalised values of division, color_ojos, color_cabello, tono_piel and ciudad.
    std::array<Distintos<QString>, 5> m_textos;
};
