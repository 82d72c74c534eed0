/*
 * Holds the fixed option lists of the person and profile forms, plus small pure helpers that
 * match, clean and reformat what people type. Each list is built once and handed out by reference.
 * matchOpcion folds both sides through _plano and is reused by separarIdiomas, whose result
 * unirIdiomas joins back into one stored text. The age, email, profile-link, weight and height
 * helpers use only their arguments.
 */
#include "utils/persona_opciones.h"

#include "utils/dias_semana.h"
#include "utils/record.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace persona_opciones {

// Each list is built on the first call and shared after that, so the returned reference stays
// valid for the whole run.
const QStringList &tiposIdentificacion() {
    static const QStringList lista{u"Registro civil"_s,
                                   u"Tarjeta de identidad"_s,
                                   u"Cedula de ciudadanía"_s,
                                   u"Cedula de extranjería"_s,
                                   u"Permiso temporal"_s,
                                   u"Pasaporte"_s,
                                   u"Otro"_s};
    return lista;
}

const QStringList &paises() {
    static const QStringList lista{u"Colombia"_s,  u"Venezuela"_s,      u"Ecuador"_s, u"Perú"_s,
                                   u"Argentina"_s, u"México"_s,         u"Chile"_s,   u"Brasil"_s,
                                   u"España"_s,    u"Estados Unidos"_s, u"Otro"_s};
    return lista;
}

const QStringList &coloresOjos() {
    static const QStringList lista{u"Negros"_s, u"Cafés"_s,  u"Cafés claros"_s, u"Miel"_s,
                                   u"Verdes"_s, u"Azules"_s, u"Grises"_s,       u"Otro"_s};
    return lista;
}

const QStringList &coloresCabello() {
    static const QStringList lista{u"Negro"_s, u"Castaño oscuro"_s, u"Castaño"_s, u"Castaño claro"_s,
                                   u"Rubio"_s, u"Pelirrojo"_s,      u"Otro"_s};
    return lista;
}

const QStringList &tonosPiel() {
    static const QStringList lista{u"Blanca"_s, u"Trigueña clara"_s, u"Trigueña"_s,
                                   u"Morena"_s, u"Negra"_s,          u"Otro"_s};
    return lista;
}

const QStringList &parentescos() {
    static const QStringList lista{u"Madre"_s, u"Padre"_s,  u"Hermano/a"_s, u"Abuelo/a"_s,
                                   u"Tío/a"_s, u"Pareja"_s, u"Amigo/a"_s,   u"Otro"_s};
    return lista;
}

const QStringList &idiomasComunes() {
    static const QStringList lista{u"Español"_s,   u"Inglés"_s,   u"Francés"_s,
                                   u"Portugués"_s, u"Italiano"_s, u"Alemán"_s};
    return lista;
}

const QStringList &divisiones() {
    static const QStringList lista{u"Mujer"_s, u"Hombre"_s, u"Adolescente"_s};
    return lista;
}

// Records hold the lower-case clave, so stored values and lookups must use clave, never the shown
// etiqueta.
const QList<OpcionClave> &disponibilidadesTiempo() {
    static const QList<OpcionClave> lista{
        {u"baja"_s, u"Baja"_s}, {u"media"_s, u"Media"_s}, {u"alta"_s, u"Alta"_s}};
    return lista;
}

const QStringList &palabrasNinguna() {
    static const QStringList lista{u"no"_s, u"ninguna"_s, u"ninguno"_s, u"n/a"_s};
    return lista;
}

// Trims first, so "  N/A " and "Ninguno" both count as none, and so does a blank-only text.
bool esNinguna(const QString &texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() || palabrasNinguna().contains(t, Qt::CaseInsensitive);
}

// Subtracts the years, then takes one off while this year's birthday is still ahead: born
// 2000-05-20 gives 23 on 2024-05-19 and 24 on 2024-05-20. A 29 February birthday adds the year on
// 1 March in non-leap years.
int edadDe(const QDate &nacimiento, const QDate &hoy) {
    int edad = hoy.year() - nacimiento.year();
    if (hoy.month() < nacimiento.month() ||
        (hoy.month() == nacimiento.month() && hoy.day() < nacimiento.day()))
        --edad;
    return edad;
}

bool esMenorDeEdad(const QDate &nacimiento, const QDate &hoy) {
    return edadDe(nacimiento, hoy) < 18;
}

QString _plano(const QString &texto) {
    // Lower-casing first lets the one accent fold of the weekday rules serve here too.
    return dias_semana::_stripAccents(texto.toLower().trimmed());
}

// The first list entry that matches wins. "verde" finds "Verdes" through pConS, and "cafe" finds
// "Cafés" because that folds to "cafes". Blank input never matches.
std::optional<QString> matchOpcion(const QStringList &opciones, const QString &valor) {
    const QString p = _plano(valor);
    if (p.isEmpty())
        return std::nullopt;
    const QString pConS = p + u's';
    for (const QString &opcion : opciones) {
        const QString t = _plano(opcion);
        if (t == p || t == pConS || t + u's' == p)
            return opcion;
    }
    return std::nullopt;
}

QString normalizarRed(const QString &valor, const QString &prefijo) {
    QString v = valor.trimmed();
    if (v.isEmpty())
        return {};
    if (v.startsWith(u"http://") || v.startsWith(u"https://"))
        return v;
    if (v.startsWith(u"www.") || v.contains(u".com/") || v.contains(u".co/"))
        return u"https://"_s + v;
    // Every kind of blank: a pasted handle may carry a tab or a no-break space.
    v.removeIf([](QChar c) { return c == u'@' || c.isSpace(); });
    return prefijo + v;
}

bool esCorreoValido(const QString &valor) {
    static const QRegularExpression correo(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s,
                                           QRegularExpression::UseUnicodePropertiesOption);
    return correo.match(valor.trimmed()).hasMatch();
}

// "Inglés y francés; Quechua/ingles" splits into four pieces. Both spellings of English fold to
// "Inglés", so comunes is [Inglés, Francés] in the order met, and otros is "Quechua".
IdiomasLeidos separarIdiomas(const QString &idiomas) {
    static const QRegularExpression separador(u"[,;/]| y "_s);
    IdiomasLeidos leidos;
    QStringList otros;
    for (const QString &pieza : idiomas.split(separador)) {
        const QString t = pieza.trimmed();
        if (t.isEmpty())
            continue;
        if (const auto m = matchOpcion(idiomasComunes(), t)) {
            if (!leidos.comunes.contains(*m))
                leidos.comunes << *m;
        } else {
            otros << t;
        }
    }
    leidos.otros = otros.join(u", "_s);
    return leidos;
}

// The output follows the idiomasComunes() order, not the order of elegidos: ["Francés", "Español"]
// with " Quechua " gives "Español, Francés, Quechua". Entries of elegidos outside that list are
// dropped.
QString unirIdiomas(const QStringList &elegidos, const QString &otros) {
    QStringList partes;
    for (const QString &idioma : idiomasComunes())
        if (elegidos.contains(idioma))
            partes << idioma;
    if (!otros.trimmed().isEmpty())
        partes << otros.trimmed();
    return partes.join(u", "_s);
}

// "55,0" becomes "55.0", reads as 55 and prints "55". "55,5" comes back as "55.5" with a point.
// "abc" comes back only trimmed.
QString formatPeso(const QString &valor) {
    const QString t = valor.trimmed();
    if (t.isEmpty())
        return t;
    const QString conPunto = QString(t).replace(u',', u'.');
    const std::optional<double> n = record::real(conPunto);
    if (!n)
        return t;
    // Adding 0.0 turns a negative zero into plain zero, so it prints "0" and not "-0".
    if (*n == std::trunc(*n))
        return QString::number(*n + 0.0, 'f', 0);
    return conPunto;
}

QString formatEstatura(const QString &valor) {
    const QString t = valor.trimmed();
    if (t.isEmpty())
        return t;
    const bool separador = t.contains(u',') || t.contains(u'.');
    const std::optional<double> n = record::decimal(t);
    if (!n)
        return t;
    // Without a separator, 50 or more is taken as centimetres: "174" gives 1.74, while "45" stays
    // 45 and prints "45.00". With a comma or a point the number is kept as metres, so "174.0"
    // prints "174.00".
    const double metros = (!separador && *n >= 50) ? *n / 100 : *n;
    return QString::number(metros, 'f', 2);
}

} // namespace persona_opciones
