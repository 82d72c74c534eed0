// The filter's rules applied literally to the records: readers, text keys, coincide, aplicar,
// contar, opciones and the sort comparator.
#include "utils/personas_filtro.h"

#include "utils/persona_opciones.h"
#include "utils/record.h"

#include <QSet>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// Sort keys read from the record on every comparison.
struct ClavesRegistro {
    // p and hoy are references, so an instance must not outlive the records and the date it was
    // built from; _comparador builds a pair for each single comparison.
    const QVariantMap &p;
    const QDate &hoy;

    QString texto(const QString &clave) const { return record::texto(p, clave); }
    // norm also drops the joining blank when apellidos is empty, so "Gómez" + "Ana" keys "gomez
    // ana", and a record without surnames keys on its names alone.
    QString apellidoNombre() const {
        return PersonasFiltro::norm(texto(u"apellidos"_s) + u' ' + texto(u"nombres"_s));
    }
    QString nombreApellido() const {
        return PersonasFiltro::norm(texto(u"nombres"_s) + u' ' + texto(u"apellidos"_s));
    }
    // The creation stamp is compared as normalized text, not as a date.
    QString registro() const { return PersonasFiltro::norm(texto(u"creado_en"_s)); }
    QString grupo() const { return PersonasFiltro::norm(texto(u"grupo_nombre"_s)); }
    // Tested on the raw text, so a name made only of blanks is not empty here yet normalizes to
    // "".
    bool grupoVacio() const { return texto(u"grupo_nombre"_s).isEmpty(); }
    std::optional<qint64> edad() const { return PersonasFiltro::edadDe(p, hoy); }
    std::optional<double> estatura() const { return PersonasFiltro::estaturaCm(p); }
};

} // namespace

namespace {

// The marks norm takes off, on a character already in lower case.
char16_t sinMarca(char16_t c) {
    // Characters not listed here, such as 'â' or 'ç', pass through unchanged.
    switch (c) {
    case u'á':
    case u'Á':
    case u'à':
    case u'ä':
        return u'a';
    case u'é':
    case u'É':
    case u'è':
    case u'ë':
        return u'e';
    case u'í':
    case u'Í':
    case u'ì':
    case u'ï':
        return u'i';
    case u'ó':
    case u'Ó':
    case u'ò':
    case u'ö':
        return u'o';
    case u'ú':
    case u'Ú':
    case u'ü':
    case u'Ü':
    case u'ù':
        return u'u';
    case u'ñ':
    case u'Ñ':
        return u'n';
    default:
        return c;
    }
}

// Built once for code units 0 to 255. It holds each unit's lower-cased, unmarked key and whether
// QChar counts it as white space.
struct TablaLatin1 {
    std::array<char16_t, 256> clave{}; // lower-cased, marks taken off
    std::array<bool, 256> blanco{};
    TablaLatin1() {
        for (char16_t c = 0; c < 256; ++c) {
            clave[c] = sinMarca(QChar(c).toLower().unicode());
            blanco[c] = QChar(c).isSpace();
        }
    }
};

} // namespace

// Example: "  José   PÉREZ " gives "jose perez", that is lower case, marks taken off, the ends
// trimmed and each inner run of blanks turned into one.
QString PersonasFiltro::norm(const QString &s) {
    const char16_t *d = reinterpret_cast<const char16_t *>(s.constData());
    const qsizetype n = s.size();
    // A single code unit above 0xFF, a surrogate included, sends the whole string to the general
    // path.
    if (std::any_of(d, d + n, [](char16_t c) { return c > 0xFF; })) {
        // Beyond Latin-1, lower-casing may change the length: the general string functions.
        QString t = s.toLower();
        for (QChar &c : t)
            c = sinMarca(c.unicode());
        return t.simplified(); // trims and turns every run of white space into one blank
    }
    // Latin-1 text (nearly every record) in one pass with the same result.
    static const TablaLatin1 tabla;
    // Sized to the input because each input unit yields at most one output unit, and a run of
    // blanks yields one blank at most. truncate then cuts off the unused tail.
    QString r(n, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(r.data());
    qsizetype k = 0;
    bool blancoPendiente = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i];
        if (tabla.blanco[c]) {
            // A blank is left pending only after written text, so leading blanks vanish. It is
            // written only before the next non-blank, so trailing blanks vanish too: "  a \t b "
            // gives "a b".
            blancoPendiente = k > 0;
            continue;
        }
        if (blancoPendiente) {
            o[k++] = u' ';
            blancoPendiente = false;
        }
        o[k++] = tabla.clave[c];
    }
    r.truncate(k);
    return r;
}

// "  bOGOTÁ  d.c. " becomes "Bogotá d.c.": only the first character is upper-cased and the rest is
// lower-cased.
QString PersonasFiltro::capitalizar(const QString &s) {
    const QString t = s.simplified();
    if (t.isEmpty())
        return t;
    return t.left(1).toUpper() + t.mid(1).toLower();
}

bool PersonasFiltro::_b(const QVariant &v) {
    return record::flag(v, record::siCualquiera);
}

QStringList PersonasFiltro::roles(const QVariantMap &p) {
    return record::textos(p, u"roles"_s);
}

std::optional<qint64> PersonasFiltro::grupoId(const QVariantMap &p) {
    return record::entero(p, u"grupo_id"_s);
}

bool PersonasFiltro::tieneFoto(const QVariantMap &p) {
    return _tieneFoto(p.value(u"foto_principal"_s), p.value(u"foto_book_principal"_s));
}

bool PersonasFiltro::_tieneFoto(const QVariant &foto, const QVariant &fotoBook) {
    return !record::texto(foto).isEmpty() || !record::texto(fotoBook).isEmpty();
}

std::optional<double> PersonasFiltro::estaturaCm(const QVariantMap &p) {
    return _estaturaCm(p.value(u"estatura"_s));
}

std::optional<double> PersonasFiltro::_estaturaCm(const QVariant &estatura) {
    // Read like the form's height formatter reads it, so "1,74" is shown and filtered alike.
    const std::optional<double> v = record::decimal(estatura);
    // Non-positive or unreadable heights give none and so fail any height range. Otherwise 1.74
    // becomes 174 cm, 174 stays 174, and 2.5 becomes 250.
    if (!v || *v <= 0)
        return std::nullopt;
    // Below 3 it can only be metres.
    return *v < 3 ? *v * 100 : *v;
}

std::optional<qint64> PersonasFiltro::edadDe(const QVariantMap &p, const QDate &hoy) {
    return _edadDe(p.value(u"edad"_s), p.value(u"fecha_nacimiento"_s), hoy);
}

std::optional<qint64> PersonasFiltro::_edadDe(const QVariant &edad, const QVariant &nacimiento,
                                              const QDate &hoy) {
    // The sources are tried in order: an edad that esEntero accepts, then any non-empty text edad,
    // and only then fecha_nacimiento through persona_opciones::edadDe.
    if (record::esEntero(edad))
        return record::entero(edad);
    // A stated age wins over the birth date even when it cannot be read.
    if (edad.typeId() == QMetaType::QString && !edad.toString().isEmpty())
        return record::entero(edad);
    const std::optional<QDate> dia = record::fecha(nacimiento);
    if (!dia)
        return std::nullopt;
    return persona_opciones::edadDe(*dia, hoy);
}

bool PersonasFiltro::_dimRol(bool modelo, bool estudiante, bool sinRoles) const {
    if (!m_rol)
        return true;
    if (*m_rol == u"modelo"_s)
        return modelo;
    if (*m_rol == u"estudiante"_s)
        return estudiante;
    if (*m_rol == u"sin_rol"_s)
        return sinRoles;
    return true;
}

// Trace with sinGrupo and soloActivos both set: a person without a group passes, one in a
// non-graduated group passes, and one in a graduated group fails.
bool PersonasFiltro::_dimGrupo(std::optional<qint64> grupo, bool graduado) const {
    if (!_filtraGrupo())
        return true;
    if (!grupo)
        return m_sinGrupo;
    // Only persons without a group were asked for.
    if (m_sinGrupo && m_grupos.isEmpty() && !m_soloActivos && !m_soloGraduados)
        return false;
    if (!m_grupos.isEmpty() && !m_grupos.contains(*grupo))
        return false;
    if (m_soloActivos && graduado)
        return false;
    if (m_soloGraduados && !graduado)
        return false;
    return true;
}

// Menor and mayor rest on the record's es_menor_edad flag, not on a computed age. Any other m_edad
// text filters nothing. The range needs a computed age, so records without one fail it.
bool PersonasFiltro::_dimEdad(bool menor, std::optional<qint64> edad) const {
    if (m_edad == u"menor"_s && !menor)
        return false;
    if (m_edad == u"mayor"_s && menor)
        return false;
    if (m_rangoEdad)
        return edad && m_rangoEdad->contiene(double(*edad));
    return true;
}

bool PersonasFiltro::_dimFoto(bool conFoto) const {
    // Any value other than "con" requires a record without a photo.
    return !m_foto || ((*m_foto == u"con"_s) == conFoto);
}

bool PersonasFiltro::_dimPortal(bool activado) const {
    return !m_portal || (activado == (*m_portal == u"activado"_s));
}

bool PersonasFiltro::_dimEstatura(std::optional<double> cm) const {
    return !m_estatura || (cm && m_estatura->contiene(*cm));
}

// An empty set means no restriction. The comparison is exact, so callers pass the record's value
// through capitalizar first, as coincide does.
bool PersonasFiltro::_enConjunto(const QStringList &conjunto, const QString &valor) {
    return conjunto.isEmpty() || conjunto.contains(valor);
}

bool PersonasFiltro::_dimBool(const std::optional<bool> &requerido, bool valor) {
    return !requerido || *requerido == valor;
}

// The dimensions are checked in a fixed order, and the first one that fails returns false. Each
// bit in ignorar skips its dimension entirely, which is how contar leaves one out.
bool PersonasFiltro::coincide(const QVariantMap &p, Dimensiones ignorar, const QDate &hoy) const {
    const auto mira = [ignorar](Dimension d) { return !ignorar.testFlag(d); };
    if (mira(Texto) && !m_texto.trimmed().isEmpty()) {
        // Both the query and each field go through norm, so "jose  PEREZ" finds a record with
        // nombres "José" and apellidos "Pérez".
        const QString q = norm(m_texto);
        // Only nombres and apellidos are joined, so a query can span them. Every other field is
        // searched on its own, and a query never spans two of them.
        const QString campos[] = {
            record::texto(p, u"nombres"_s) + u' ' + record::texto(p, u"apellidos"_s),
            record::texto(p, u"numero_identificacion"_s),
            record::texto(p, u"correo"_s),
            record::texto(p, u"telefono"_s),
            record::texto(p, u"grupo_nombre"_s),
            record::texto(p, u"instagram"_s),
        };
        if (std::none_of(std::begin(campos), std::end(campos),
                         [&q](const QString &campo) { return norm(campo).contains(q); }))
            return false;
    }
    if (mira(Rol)) {
        const QStringList r = roles(p);
        if (!_dimRol(r.contains(u"modelo"_s), r.contains(u"estudiante"_s), r.isEmpty()))
            return false;
    }
    if (mira(Grupo) && !_dimGrupo(grupoId(p), _b(p.value(u"grupo_graduado"_s))))
        return false;
    if (mira(Edad) && !_dimEdad(_b(p.value(u"es_menor_edad"_s)), m_rangoEdad ? edadDe(p, hoy) : std::nullopt))
        return false;
    // capitalizar brings the record's text into the form that opciones lists, so "MEDELLÍN" in a
    // record matches a chosen "Medellín".
    const auto enConjunto = [&p](const QStringList &conjunto, const QString &clave) {
        return _enConjunto(conjunto, capitalizar(record::texto(p, clave)));
    };
    if (mira(Division) && !enConjunto(m_division, u"division"_s))
        return false;
    if (mira(Foto) && !_dimFoto(tieneFoto(p)))
        return false;
    if (mira(Portal) && !_dimPortal(!record::texto(p, u"portal_activado_en"_s).isEmpty()))
        return false;
    if (mira(Estatura) && m_estatura && !_dimEstatura(estaturaCm(p)))
        return false;
    if (mira(Ojos) && !enConjunto(m_ojos, u"color_ojos"_s))
        return false;
    if (mira(Cabello) && !enConjunto(m_cabello, u"color_cabello"_s))
        return false;
    if (mira(Piel) && !enConjunto(m_piel, u"tono_piel"_s))
        return false;
    if (mira(Ciudad) && !enConjunto(m_ciudad, u"ciudad"_s))
        return false;
    if (mira(NewFace) && !_dimBool(m_newFace, _b(p.value(u"es_new_face"_s))))
        return false;
    if (mira(Viaja) && !_dimBool(m_viaja, _b(p.value(u"disponibilidad_viajar"_s))))
        return false;
    return true;
}

int PersonasFiltro::_comparador(const QVariantMap &a, const QVariantMap &b, const QDate &hoy) const {
    return _compararClaves(ClavesRegistro{a, hoy}, ClavesRegistro{b, hoy});
}

// Filters first, then sorts only the records that passed.
QVariantList PersonasFiltro::aplicar(const QVariantList &personas, const QDate &hoy) const {
    QVariantList pasan;
    for (const QVariant &p : personas) {
        if (coincide(p.toMap(), {}, hoy))
            pasan.append(p);
    }
    // std::sort is not stable, so records that are equal on every key in use may come out in any
    // order.
    std::sort(pasan.begin(), pasan.end(), [this, &hoy](const QVariant &a, const QVariant &b) {
        return _comparador(a.toMap(), b.toMap(), hoy) < 0;
    });
    return pasan;
}

// Counts the records that pass every dimension but the given one and also satisfy predicado. An
// option's count therefore does not shrink because of the values already chosen in its own
// dimension.
int PersonasFiltro::contar(const QVariantList &personas, Dimension dimension,
                           const std::function<bool(const QVariantMap &)> &predicado,
                           const QDate &hoy) const {
    int n = 0;
    for (const QVariant &v : personas) {
        const QVariantMap p = v.toMap();
        if (coincide(p, dimension, hoy) && predicado(p))
            ++n;
    }
    return n;
}

// Values are capitalized and blanks skipped, so "bogotá" and "BOGOTÁ" make one option. QSet order
// is unspecified, hence the sort.
QStringList PersonasFiltro::opciones(const QVariantList &personas, const QString &clave) {
    QSet<QString> valores;
    for (const QVariant &p : personas) {
        const QString valor = capitalizar(record::texto(p.toMap(), clave));
        if (!valor.isEmpty())
            valores.insert(valor);
    }
    return _enOrdenDeOpciones(valores.values());
}

// Values are sorted by their norm key, so case and accents do not split the order. Ties fall back
// to a < b on UTF-16 units, which puts "Medellin" before "Medellín" because 'i' is below 'í'.
QStringList PersonasFiltro::_enOrdenDeOpciones(QStringList valores) {
    QHash<QString, QString> clave;
    for (const QString &v : valores)
        clave.insert(v, norm(v));
    // Values with the same key ("Medellin", "Medellín") keep a fixed order between them.
    std::sort(valores.begin(), valores.end(), [&clave](const QString &a, const QString &b) {
        const int c = QString::compare(clave.value(a), clave.value(b));
        return c != 0 ? c < 0 : a < b;
    });
    return valores;
}
