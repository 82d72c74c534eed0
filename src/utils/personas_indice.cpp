/*
 * Indexes a JSON list of people once so that later filtering, counting and sorting never decode
 * the records again. Construction keeps the list as compact JSON text with the span of each
 * record, and construir reads each record once. It interns every dimension's value into a
 * Distintos table, so a row holds only small ids, a normalised search line and ranks for its four
 * text sort keys. Each query (aplicar, cuantas, fallos, conteos) builds a Consulta that runs the
 * PersonasFiltro rule once per distinct value into bit tables, then judges each row by OR-ing
 * table entries and one substring test. Records are decoded from their span only when asked for.
 */
#include "utils/personas_indice.h"

#include "utils/record.h"

#include <QJsonDocument>
#include <QStringBuilder>

#include <algorithm>
#include <bit>

using namespace Qt::StringLiterals;

namespace {

// Positions of the dimensions in Fila::clase.
enum Clase {
    cRol,
    cGrupo,
    cEdad,
    cDivision,
    cFoto,
    cPortal,
    cEstatura,
    cOjos,
    cCabello,
    cPiel,
    cCiudad,
    cNewFace,
    cViaja
};

// Bit 0 is left for the text search, which fallos and conteos rely on, so dimension c gets bit
// c+1: cRol gives 2 and cViaja (12) gives 8192; conteos undoes this with countr_zero minus one.
quint16 bitDe(int clase) {
    return quint16(1u << (clase + 1));
}

// The record keys the index reads, in ascending order for record::leer.
enum Campo {
    // Each enumerator is the position of its key in campos() and in the value array of construir,
    // so a new key must be inserted here and in campos() at the same alphabetical place.
    kApellidos,
    kCiudad,
    kColorCabello,
    kColorOjos,
    kCorreo,
    kCreadoEn,
    kDisponibilidadViajar,
    kDivision,
    kEdad,
    kEsMenorEdad,
    kEsNewFace,
    kEstatura,
    kFechaNacimiento,
    kFotoBookPrincipal,
    kFotoPrincipal,
    kGrupoGraduado,
    kGrupoId,
    kGrupoNombre,
    kId,
    kInstagram,
    kNombres,
    kNumeroIdentificacion,
    kPortalActivadoEn,
    kRoles,
    kTelefono,
    kTonoPiel,
    numCampos
};

// Built on first call; the assert catches in debug builds a key added out of order, which
// record::leer's ascending-order requirement would otherwise trip over.
const std::array<QString, numCampos> &campos() {
    static const std::array<QString, numCampos> c = [] {
        const std::array<QString, numCampos> claves{u"apellidos"_s,
                                                    u"ciudad"_s,
                                                    u"color_cabello"_s,
                                                    u"color_ojos"_s,
                                                    u"correo"_s,
                                                    u"creado_en"_s,
                                                    u"disponibilidad_viajar"_s,
                                                    u"division"_s,
                                                    u"edad"_s,
                                                    u"es_menor_edad"_s,
                                                    u"es_new_face"_s,
                                                    u"estatura"_s,
                                                    u"fecha_nacimiento"_s,
                                                    u"foto_book_principal"_s,
                                                    u"foto_principal"_s,
                                                    u"grupo_graduado"_s,
                                                    u"grupo_id"_s,
                                                    u"grupo_nombre"_s,
                                                    u"id"_s,
                                                    u"instagram"_s,
                                                    u"nombres"_s,
                                                    u"numero_identificacion"_s,
                                                    u"portal_activado_en"_s,
                                                    u"roles"_s,
                                                    u"telefono"_s,
                                                    u"tono_piel"_s};
        Q_ASSERT(std::is_sorted(claves.begin(), claves.end()));
        return claves;
    }();
    return c;
}

// The capitalised text dimensions, in the order of PersonasIndice::m_textos.
constexpr std::array<Campo, 5> campoDeTexto{kDivision, kColorOjos, kColorCabello, kTonoPiel, kCiudad};
// Pairs with campoDeTexto entry by entry: m_textos[t] holds the values read from campoDeTexto[t]
// and filtered as dimension claseDeTexto[t], e.g. t = 1 reads color_ojos into cOjos.
constexpr std::array<int, 5> claseDeTexto{cDivision, cOjos, cCabello, cPiel, cCiudad};

// The first 16 code units of a text packed so that comparing two prefixes never contradicts
// QString::compare: each unit is capped at 255, and packing stops after a capped unit (two texts
// that differ only beyond it compare equal here and are told apart by the full comparison).
struct Prefijo {
    // Units 0 to 7 go in alto and 8 to 15 in bajo, one byte each with earlier units in higher
    // bytes, so the defaulted comparison of (alto, bajo) compares units in text order; missing
    // units stay 0, so "An" sorts before "Ana".
    quint64 alto = 0;
    quint64 bajo = 0;
    auto operator<=>(const Prefijo &) const = default;
};

Prefijo prefijo(const QString &s) {
    Prefijo p;
    const qsizetype n = std::min<qsizetype>(s.size(), 16);
    for (qsizetype i = 0; i < n; ++i) {
        // Stopping at a capped unit keeps order: "ÿz" sorts before "Āa" by QString::compare, but
        // continuing past both capped first units would compare z with a and reverse them.
        const quint64 u = std::min<quint64>(s.at(i).unicode(), 255);
        (i < 8 ? p.alto : p.bajo) |= u << (8 * (7 - i % 8));
        if (u == 255)
            break;
    }
    return p;
}

// Rank of each key among all keys: equal keys share a rank, order follows QString::compare.
std::vector<int> rangos(const QStringList &claves) {
    // Names and time stamps share long beginnings: compare packed prefixes first, whole texts on a tie.
    std::vector<std::pair<Prefijo, int>> orden(size_t(claves.size()));
    // Each prefix carries its row position so that ranks can be written back to the right row
    // after sorting.
    for (qsizetype i = 0; i < claves.size(); ++i)
        orden[size_t(i)] = {prefijo(claves[i]), int(i)};
    // A strict ordering: different prefixes decide alone, and equal prefixes fall back to the full
    // comparison.
    const auto antes = [&claves](const std::pair<Prefijo, int> &a, const std::pair<Prefijo, int> &b) {
        if (a.first != b.first)
            return a.first < b.first;
        return QString::compare(claves[a.second], claves[b.second]) < 0;
    };
    std::sort(orden.begin(), orden.end(), antes);
    std::vector<int> rango(orden.size());
    int actual = 0;
    // A run of equal keys all take the sorted position of its first member, so ties share a rank
    // and ranks keep gaps: keys {"b","a","b"} sort to a, b, b and give rango {1, 0, 1}, and
    // comparing ranks as integers orders rows as their texts would.
    for (size_t k = 0; k < orden.size(); ++k) {
        if (k > 0 && antes(orden[k - 1], orden[k]))
            actual = int(k);
        rango[size_t(orden[k].second)] = actual;
    }
    return rango;
}

// QString::contains, quicker on short needles: jump between occurrences of the first character.
bool contiene(QStringView texto, QStringView q) {
    // q must not be empty since front() is read; Consulta::fallos only calls this when its query
    // is non-empty.
    const QChar primero = q.front();
    // Last start position at which q still fits; when q is longer than texto it is negative and
    // the loop returns false without searching.
    const qsizetype ultimo = texto.size() - q.size();
    for (qsizetype i = 0; i <= ultimo; ++i) {
        // Jumps to the next occurrence of q's first character; after a mismatch the loop's ++i
        // resumes one past it. For texto "ana maria" and q "ma", ultimo is 7, the first 'm' is at
        // 4 and the slice matches.
        i = texto.indexOf(primero, i);
        if (i < 0 || i > ultimo)
            return false;
        if (texto.sliced(i, q.size()) == q)
            return true;
    }
    return false;
}

} // namespace

// Ids are dense, 0 to size-1 in first-seen order, so valores[id] recovers a value and per-value
// tables can simply be sized valores.size().
template <typename K> int PersonasIndice::Distintos<K>::id(const K &v) {
    const auto it = ids.constFind(v);
    if (it != ids.cend())
        return *it;
    const int nuevo = int(valores.size());
    ids.insert(v, nuevo);
    valores.append(v);
    return nuevo;
}

PersonasIndice::PersonasIndice(const QVariantList &personas, const QDate &hoy)
    : PersonasIndice(QJsonArray::fromVariantList(personas), hoy) {}

PersonasIndice::PersonasIndice(const QJsonArray &personas, const QDate &hoy)
    : m_json(QJsonDocument(personas).toJson(QJsonDocument::Compact)) {
    // Any element that is not an object is kept as an empty record.
    if (auto registros = JsonArrayText::objects(m_json)) {
        m_registros = std::move(*registros);
    } else {
        QJsonArray objetos;
        for (const QJsonValue &p : personas)
            objetos.append(p.toObject());
        m_json = QJsonDocument(objetos).toJson(QJsonDocument::Compact);
        m_registros = JsonArrayText::objects(m_json).value_or(std::vector<JsonArrayText::Span>());
    }
    // Rows are read from the already decoded array instead of the text; the reader never yields
    // nullopt, so this construction cannot fail. size(), used by construir, counts m_registros,
    // which is why the spans are set first.
    construir([&personas](qsizetype i) { return std::optional(personas.at(i).toObject()); }, hoy);
}

// Every span is decoded on its own by construir; a span that is not valid JSON or not an object
// makes the whole result nullopt and the partly built index is dropped.
std::optional<PersonasIndice> PersonasIndice::deTexto(QByteArrayView texto, const QDate &hoy) {
    std::optional<std::vector<JsonArrayText::Span>> registros = JsonArrayText::objects(texto);
    if (!registros)
        return std::nullopt;
    PersonasIndice indice;
    indice.m_json = texto.toByteArray();
    indice.m_registros = std::move(*registros);
    const auto leer = [&indice](qsizetype i) -> std::optional<QJsonObject> {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(indice.tramo(i), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            return std::nullopt;
        return doc.object();
    };
    if (!indice.construir(leer, hoy))
        return std::nullopt;
    return indice;
}

template <typename Leer> bool PersonasIndice::construir(Leer leer, const QDate &hoy) {
    using F = PersonasFiltro;
    const qsizetype n = size();
    m_filas.resize(size_t(n));
    m_busqueda.reserve(n);
    QStringList apellidoNombre, nombreApellido, registro, grupo;
    for (QStringList *l : {&apellidoNombre, &nombreApellido, &registro, &grupo})
        l->reserve(n);

    // Values repeat across the list: capitalise and parse each distinct text once.
    std::array<QHash<QString, int>, 5> idTextoPorCrudo;
    const auto idTexto = [&](size_t t, const QString &crudo) {
        auto it = idTextoPorCrudo[t].constFind(crudo);
        if (it == idTextoPorCrudo[t].cend())
            it = idTextoPorCrudo[t].insert(crudo, m_textos[t].id(F::capitalizar(crudo)));
        return *it;
    };
    QHash<QString, int> idEstaturaPorTexto;
    // Only string heights are cached by their text; other types go through _estaturaCm each time.
    // The flag keeps an unparsed height (0, 0) apart from a real 0 cm (0, 1).
    const auto idEstatura = [&](const QVariant &estatura) {
        const auto id = [&] {
            const std::optional<double> cm = F::_estaturaCm(estatura);
            return m_estaturas.id({cm.value_or(0), int(cm.has_value())});
        };
        if (estatura.typeId() != QMetaType::QString)
            return id();
        auto it = idEstaturaPorTexto.constFind(estatura.toString());
        if (it == idEstaturaPorTexto.cend())
            it = idEstaturaPorTexto.insert(estatura.toString(), id());
        return *it;
    };

    std::array<QVariant, numCampos> valor;
    for (qsizetype i = 0; i < n; ++i) {
        const std::optional<QJsonObject> persona = leer(i);
        if (!persona)
            return false;
        // The array is refilled for every record in the order of campos(), and v reads it by
        // Campo.
        record::leer(*persona, campos(), valor);
        const auto v = [&valor](Campo c) -> const QVariant & { return valor[c]; };
        const auto texto = [&v](Campo c) { return record::texto(v(c)); };
        Fila &fila = m_filas[size_t(i)];
        // A missing or non-integer id becomes 0, the same as id() outside the list.
        fila.id = record::entero(v(kId)).value_or(0);

        const QStringList roles = record::textos(v(kRoles));
        // Example: roles ["modelo", "estudiante"] give 3, an empty list gives 4, and ["otro"]
        // gives 0, a value with no bit set.
        fila.clase[cRol] = m_roles.id(int(roles.contains(u"modelo"_s)) |
                                      int(roles.contains(u"estudiante"_s)) << 1 | int(roles.isEmpty()) << 2);
        const std::optional<qint64> g = record::entero(v(kGrupoId));
        fila.clase[cGrupo] =
            m_grupos.id({g.value_or(0), int(g.has_value()) | int(F::_b(v(kGrupoGraduado))) << 1});
        const std::optional<qint64> edad = F::_edadDe(v(kEdad), v(kFechaNacimiento), hoy);
        fila.clase[cEdad] =
            m_edades.id({edad.value_or(0), int(edad.has_value()) | int(F::_b(v(kEsMenorEdad))) << 1});
        // Photo, portal, new face and travel are stored directly as 0 or 1 rather than interned;
        // Consulta gives them two-entry tables to match.
        fila.clase[cFoto] = F::_tieneFoto(v(kFotoPrincipal), v(kFotoBookPrincipal));
        fila.clase[cPortal] = !texto(kPortalActivadoEn).isEmpty();
        fila.clase[cEstatura] = idEstatura(v(kEstatura));
        for (size_t t = 0; t < campoDeTexto.size(); ++t)
            fila.clase[size_t(claseDeTexto[t])] = idTexto(t, texto(campoDeTexto[t]));
        fila.clase[cNewFace] = F::_b(v(kEsNewFace));
        fila.clase[cViaja] = F::_b(v(kDisponibilidadViajar));

        const QString nombres = texto(kNombres);
        const QString apellidos = texto(kApellidos);
        const QString grupoNombre = texto(kGrupoNombre);
        // The "nombres apellidos" form serves both as the start of the search line and as the
        // nombreApellido sort key.
        const QString na = F::norm(nombres + u' ' + apellidos);
        const QString gn = F::norm(grupoNombre);
        // The query is normalised too, so it contains no '\n' and a match can never span two
        // fields.
        const QChar sep = u'\n';
        m_busqueda.append(na % sep % F::norm(texto(kNumeroIdentificacion)) % sep % F::norm(texto(kCorreo)) %
                          sep % F::norm(texto(kTelefono)) % sep % gn % sep % F::norm(texto(kInstagram)));
        apellidoNombre.append(F::norm(apellidos + u' ' + nombres));
        nombreApellido.append(na);
        registro.append(F::norm(texto(kCreadoEn)));
        grupo.append(gn);
        fila.grupoVacio = grupoNombre.isEmpty();
    }

    // Ranks are relative to the whole list, so they can only be computed once every row is read.
    const std::vector<int> rAp = rangos(apellidoNombre), rNa = rangos(nombreApellido),
                           rReg = rangos(registro), rGr = rangos(grupo);
    for (size_t i = 0; i < m_filas.size(); ++i) {
        m_filas[i].apellidoNombre = rAp[i];
        m_filas[i].nombreApellido = rNa[i];
        m_filas[i].registro = rReg[i];
        m_filas[i].grupo = rGr[i];
    }
    return true;
}

QByteArray PersonasIndice::tramo(qsizetype i) const {
    const JsonArrayText::Span &r = m_registros[size_t(i)];
    // fromRawData does not copy: the result is valid only while m_json is alive and unchanged, and
    // callers decode it at once.
    return QByteArray::fromRawData(m_json.constData() + r.start, r.size);
}

QJsonObject PersonasIndice::registro(qsizetype i) const {
    if (i < 0 || i >= size())
        return {};
    // Each call decodes the span again; nothing is cached.
    return QJsonDocument::fromJson(tramo(i)).object();
}

QVariantMap PersonasIndice::persona(qsizetype i) const {
    return registro(i).toVariantMap();
}

QJsonArray PersonasIndice::personas() const {
    // Decodes the whole text in one go, the memory cost that the index otherwise avoids.
    return QJsonDocument::fromJson(m_json).array();
}

qint64 PersonasIndice::id(qsizetype i) const {
    return i >= 0 && i < qsizetype(m_filas.size()) ? m_filas[size_t(i)].id : 0;
}

// The filter's rules evaluated once per distinct value of each dimension.
struct PersonasIndice::Consulta {
    const PersonasIndice &ix;
    QString q;                                           // empty when the text does not filter
    // Sized to the number of distinct values of the dimension; a value that passes has 0, one that
    // fails has the dimension's bit.
    std::array<std::vector<quint16>, numClases> fallo{}; // per dimension and value id: its bit or 0
    // Dimensions where every value passes are left out, so a row costs one look-up per dimension
    // that actually filters.
    std::vector<int> activas;                            // dimensions where some value fails

    Consulta(const PersonasIndice &indice, const PersonasFiltro &f) : ix(indice) {
        // A query of only spaces counts as no query: q stays empty and fallos skips the text test.
        if (!f.m_texto.trimmed().isEmpty())
            q = PersonasFiltro::norm(f.m_texto);
        const auto tabla = [this](int clase, qsizetype n, const auto &pasa) {
            std::vector<quint16> &t = fallo[size_t(clase)];
            t.resize(size_t(n));
            bool alguna = false;
            for (qsizetype id = 0; id < n; ++id) {
                t[size_t(id)] = pasa(id) ? 0 : bitDe(clase);
                alguna = alguna || t[size_t(id)] != 0;
            }
            if (alguna)
                activas.push_back(clase);
        };
        const auto conNumero = [](const auto &v) {
            // Bit 0 of the flags tells whether the number was read; without it the rule sees no
            // number at all rather than 0.
            return (v.second & 1) ? std::optional(v.first) : std::nullopt;
        };
        tabla(cRol, ix.m_roles.valores.size(), [&](qsizetype id) {
            const int r = ix.m_roles.valores[id];
            return f._dimRol(r & 1, r & 2, r & 4);
        });
        tabla(cGrupo, ix.m_grupos.valores.size(), [&](qsizetype id) {
            const NumeroConMarcas &g = ix.m_grupos.valores[id];
            return f._dimGrupo(conNumero(g), g.second & 2);
        });
        tabla(cEdad, ix.m_edades.valores.size(), [&](qsizetype id) {
            const NumeroConMarcas &e = ix.m_edades.valores[id];
            return f._dimEdad(e.second & 2, conNumero(e));
        });
        tabla(cFoto, 2, [&](qsizetype id) { return f._dimFoto(id == 1); });
        tabla(cPortal, 2, [&](qsizetype id) { return f._dimPortal(id == 1); });
        tabla(cEstatura, ix.m_estaturas.valores.size(),
              [&](qsizetype id) { return f._dimEstatura(conNumero(ix.m_estaturas.valores[id])); });
        const std::array<const QStringList *, 5> conjuntos{&f.m_division, &f.m_ojos, &f.m_cabello, &f.m_piel,
                                                           &f.m_ciudad};
        for (size_t t = 0; t < conjuntos.size(); ++t) {
            const QList<QString> &valores = ix.m_textos[t].valores;
            tabla(claseDeTexto[t], valores.size(),
                  [&](qsizetype id) { return PersonasFiltro::_enConjunto(*conjuntos[t], valores[id]); });
        }
        tabla(cNewFace, 2, [&](qsizetype id) { return PersonasFiltro::_dimBool(f.m_newFace, id == 1); });
        tabla(cViaja, 2, [&](qsizetype id) { return PersonasFiltro::_dimBool(f.m_viaja, id == 1); });
    }

    quint16 fallos(size_t fila) const {
        // The mask of failed dimensions, 0 when the row passes: a row failing the text and its
        // group gets Texto | 4.
        quint16 m = 0;
        if (!q.isEmpty() && !contiene(ix.m_busqueda[qsizetype(fila)], q))
            m = PersonasFiltro::Texto;
        const Fila &f = ix.m_filas[fila];
        for (int c : activas)
            m |= fallo[size_t(c)][size_t(f.clase[size_t(c)])];
        return m;
    }
};

// Sort keys of one row for PersonasFiltro::_compararClaves: ranks instead of texts.
struct PersonasIndice::ClavesFila {
    const PersonasIndice &ix;
    const Fila &f;

    int apellidoNombre() const { return f.apellidoNombre; }
    int nombreApellido() const { return f.nombreApellido; }
    int registro() const { return f.registro; }
    int grupo() const { return f.grupo; }
    bool grupoVacio() const { return f.grupoVacio; }
    std::optional<qint64> edad() const {
        const NumeroConMarcas &e = ix.m_edades.valores[f.clase[cEdad]];
        return (e.second & 1) ? std::optional(e.first) : std::nullopt;
    }
    std::optional<double> estatura() const {
        const RealConMarca &e = ix.m_estaturas.valores[f.clase[cEstatura]];
        return (e.second & 1) ? std::optional(e.first) : std::nullopt;
    }
};

QList<int> PersonasIndice::aplicar(const PersonasFiltro &f) const {
    const Consulta consulta(*this, f);
    QList<int> pasan;
    pasan.reserve(qsizetype(m_filas.size()));
    for (size_t i = 0; i < m_filas.size(); ++i) {
        if (consulta.fallos(i) == 0)
            pasan.append(int(i));
    }
    // Rows are ordered through ClavesFila, which hands the comparator ranks and interned numbers
    // instead of texts.
    std::sort(pasan.begin(), pasan.end(), [this, &f](int a, int b) {
        return f._compararClaves(ClavesFila{*this, m_filas[size_t(a)]},
                                 ClavesFila{*this, m_filas[size_t(b)]}) < 0;
    });
    return pasan;
}

int PersonasIndice::cuantas(const PersonasFiltro &f) const {
    const Consulta consulta(*this, f);
    int n = 0;
    for (size_t i = 0; i < m_filas.size(); ++i)
        n += consulta.fallos(i) == 0;
    return n;
}

QList<PersonasFiltro::Dimensiones> PersonasIndice::fallos(const PersonasFiltro &f) const {
    const Consulta consulta(*this, f);
    QList<PersonasFiltro::Dimensiones> todos;
    todos.reserve(qsizetype(m_filas.size()));
    for (size_t i = 0; i < m_filas.size(); ++i)
        todos.append(PersonasFiltro::Dimensiones::fromInt(consulta.fallos(i)));
    return todos;
}

ConteosFiltro PersonasIndice::conteos(const PersonasFiltro &f) const {
    const Consulta consulta(*this, f);
    // Per dimension and value id: the rows with that value that pass every other dimension.
    std::array<std::vector<int>, numClases> hist;
    for (int c = 0; c < numClases; ++c)
        hist[size_t(c)].assign(consulta.fallo[size_t(c)].size(), 0);
    for (size_t i = 0; i < m_filas.size(); ++i) {
        const quint16 m = consulta.fallos(i);
        const Fila &fila = m_filas[i];
        // A passing row counts toward its value in every dimension. A row failing exactly one
        // non-text dimension would pass if that dimension accepted its value, so it counts toward
        // that value only; rows failing the text or two dimensions count nowhere. Example: m = 8
        // gives countr_zero 3 and c = 2, cEdad.
        if (m == 0) {
            for (size_t c = 0; c < size_t(numClases); ++c)
                ++hist[c][size_t(fila.clase[c])];
        } else if (std::has_single_bit(m) && m != PersonasFiltro::Texto) {
            const size_t c = size_t(std::countr_zero(m)) - 1;
            ++hist[c][size_t(fila.clase[c])];
        }
    }

    ConteosFiltro r;
    for (qsizetype id = 0; id < m_roles.valores.size(); ++id) {
        const int bits = m_roles.valores[id], n = hist[cRol][size_t(id)];
        // A value with several bits set counts toward each of them, so a person who is both modelo
        // and estudiante appears in both totals.
        r.modelos += (bits & 1) ? n : 0;
        r.estudiantes += (bits & 2) ? n : 0;
        r.sinRol += (bits & 4) ? n : 0;
    }
    for (qsizetype id = 0; id < m_grupos.valores.size(); ++id) {
        const auto &[grupo, marcas] = m_grupos.valores[id];
        const int n = hist[cGrupo][size_t(id)];
        // Groups only get an entry when someone is counted, so porGrupo has no zero entries.
        if (!(marcas & 1))
            r.sinGrupo += n;
        else if (n > 0)
            r.porGrupo[grupo] += n;
    }
    for (qsizetype id = 0; id < m_edades.valores.size(); ++id)
        ((m_edades.valores[id].second & 2) ? r.menores : r.mayores) += hist[cEdad][size_t(id)];
    // These tables always have two entries, built by tabla in Consulta, so indexes 0 and 1 are in
    // range.
    r.conFoto = hist[cFoto][1];
    r.sinFoto = hist[cFoto][0];
    r.portalActivado = hist[cPortal][1];
    r.portalSinActivar = hist[cPortal][0];
    const std::array<QHash<QString, int> *, 5> destinos{&r.division, &r.ojos, &r.cabello, &r.piel, &r.ciudad};
    for (size_t t = 0; t < destinos.size(); ++t) {
        const QList<QString> &valores = m_textos[t].valores;
        for (qsizetype id = 0; id < valores.size(); ++id) {
            // An empty value has no chip.
            if (const int n = hist[size_t(claseDeTexto[t])][size_t(id)]; n > 0 && !valores[id].isEmpty())
                destinos[t]->insert(valores[id], n);
        }
    }
    return r;
}

QStringList PersonasIndice::opciones(const QString &clave) const {
    // The five text dimensions are answered from their interned capitalised values without
    // decoding anything; any other key falls back to decoding the whole list.
    const auto t = std::find_if(campoDeTexto.begin(), campoDeTexto.end(),
                                [&clave](Campo c) { return campos()[c] == clave; });
    if (t == campoDeTexto.end())
        return PersonasFiltro::opciones(personas().toVariantList(), clave);
    QStringList valores = m_textos[size_t(t - campoDeTexto.begin())].valores;
    valores.removeAll(QString());
    return PersonasFiltro::_enOrdenDeOpciones(valores);
}
