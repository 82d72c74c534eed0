/*
 * Turns a person record from the list into what a person card shows: full name, initials, which
 * photo to show and its URL, badges, a sentence for a screen reader, and the options of the row's
 * menu. Nothing is kept between calls; each function reads the map through the record helpers, and
 * PersonasFiltro supplies the roles and the group id.
 */
#include "screens/personas/persona_tarjeta.h"

#include "utils/personas_filtro.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

namespace PersonaTarjeta {

// Trimmed so a missing part leaves no stray space; with both missing the result is "".
QString nombreCompleto(const QVariantMap &p) {
    return (record::texto(p, u"nombres"_s) + u' ' + record::texto(p, u"apellidos"_s)).trimmed();
}

// Only the first two words count: "Ana María López" gives "AM", one word gives one letter, an
// empty name gives "".
QString iniciales(const QString &nombreCompleto) {
    QString letras;
    int piezas = 0;
    for (const QString &pieza : nombreCompleto.split(u' ', Qt::SkipEmptyParts)) {
        if (piezas++ == 2)
            break;
        letras += pieza.left(1).toUpper();
    }
    return letras;
}

bool esModelo(const QVariantMap &p) {
    return PersonasFiltro::roles(p).contains(u"modelo"_s);
}

// Models show their book photo first, everyone else the polaroid; each falls back to the other,
// and with neither the result is "".
QString fotoDe(const QVariantMap &p) {
    const QString polaroid = record::texto(p, u"foto_principal"_s);
    const QString book = record::texto(p, u"foto_book_principal"_s);
    if (esModelo(p))
        return book.isEmpty() ? polaroid : book;
    return polaroid.isEmpty() ? book : polaroid;
}

QUrl fotoUrl(const QVariantMap &p, const QUrl &base) {
    return fotoUrl(fotoDe(p), base);
}

// A relative path is resolved against `base`; an empty path gives an empty QUrl.
QUrl fotoUrl(const QString &foto, const QUrl &base) {
    if (foto.isEmpty())
        return {};
    return base.resolved(QUrl(foto));
}

// A missing or unreadable id reads as 0.
qint64 idDe(const QVariantMap &p) {
    return record::entero(p, u"id"_s).value_or(0);
}

namespace {
// Used for the new-face and graduated flags; es_menor_edad and es_principal are read with
// Verdadero alone.
const auto siCard = record::FormaSi::Verdadero | record::FormaSi::Uno;

QVariantMap insignia(const QString &texto, const QString &tono, const QString &ayuda) {
    return {{u"texto"_s, texto}, {u"tono"_s, tono}, {u"ayuda"_s, ayuda}};
}
} // namespace

QVariantMap datos(const QVariantMap &p) {
    const QString nombre = nombreCompleto(p);
    const QStringList roles = PersonasFiltro::roles(p);
    QStringList etiquetas;
    for (const QString &rol : roles)
        etiquetas << rol.toUpper();
    const QString grupo = record::texto(p, u"grupo_nombre"_s);
    // A graduated flag without a group name is ignored.
    const bool graduado = !grupo.isEmpty() && record::flag(p, u"grupo_graduado"_s, siCard);

    // Email comes first, then phone; with neither the icon stays "person", which also sets
    // sinContacto below.
    QString icono = u"person"_s, contacto = u"Sin contacto"_s;
    if (const QString correo = record::texto(p, u"correo"_s); !correo.isEmpty()) {
        icono = u"mail"_s;
        contacto = correo;
    } else if (const QString telefono = record::texto(p, u"telefono"_s); !telefono.isEmpty()) {
        icono = u"phone"_s;
        contacto = telefono;
    }

    QVariantList insignias;
    if (!record::texto(p, u"foto_principal"_s).isEmpty())
        insignias << insignia(u"P"_s, u"polaroid"_s, u"Tiene polaroid"_s);
    if (!record::texto(p, u"foto_book_principal"_s).isEmpty())
        insignias << insignia(u"B"_s, u"book"_s, u"Tiene book"_s);
    // The new-face and division badges appear only for models. A blank division counts as "Mujer";
    // any value other than "Mujer" or "Hombre" gets "A" and keeps its own text in the help.
    if (esModelo(p)) {
        if (record::flag(p, u"es_new_face"_s, siCard))
            insignias << insignia(u"NF"_s, u"newface"_s, u"New Face"_s);
        QString division = record::texto(p, u"division"_s).trimmed();
        if (division.isEmpty())
            division = u"Mujer"_s;
        const QString letra = division == u"Mujer"_s ? u"M"_s : division == u"Hombre"_s ? u"H"_s : u"A"_s;
        insignias << insignia(letra, u"division"_s, u"División: "_s + division);
    }

    // Read aloud in the card's order: who, what, which group, whether under age, how to reach them.
    QStringList resumen{nombre.isEmpty() ? u"Sin nombre"_s : nombre};
    if (!roles.isEmpty())
        resumen << roles.join(u", "_s);
    if (!grupo.isEmpty())
        resumen << (graduado ? u"graduado del grupo "_s : u"grupo "_s) + grupo;
    const bool menor = record::flag(p, u"es_menor_edad"_s, record::FormaSi::Verdadero);
    if (menor)
        resumen << u"menor de edad"_s;
    resumen << contacto;

    // An empty name shows "—" on the card but "Sin nombre" in the summary.
    return {{u"nombre"_s, nombre.isEmpty() ? u"—"_s : nombre},
            {u"resumen"_s, resumen.join(u", "_s)},
            {u"nombreMenu"_s, u"Más opciones de "_s + (nombre.isEmpty() ? u"sin nombre"_s : nombre)},
            {u"iniciales"_s, iniciales(nombre)},
            {u"menor"_s, menor},
            {u"etiquetasRol"_s, etiquetas},
            {u"grupo"_s, grupo.toUpper()},
            {u"graduado"_s, graduado},
            {u"conEtiquetas"_s, !roles.isEmpty() || !grupo.isEmpty()},
            {u"contactoIcono"_s, icono},
            {u"contacto"_s, contacto},
            {u"sinContacto"_s, icono == u"person"_s},
            {u"insignias"_s, insignias},
            {u"tieneGrupo"_s, PersonasFiltro::grupoId(p).has_value()}};
}

// Order is fixed: assign (worded by whether the person has a group), remove only with a group,
// edit, then delete, the one marked as danger; a person without a group gets three entries.
QVariantList opciones(const QVariantMap &p) {
    const bool conGrupo = PersonasFiltro::grupoId(p).has_value();
    const auto opcion = [](const QString &valor, const QString &texto, bool peligro) {
        return QVariantMap{{u"valor"_s, valor}, {u"texto"_s, texto}, {u"peligro"_s, peligro}};
    };
    QVariantList lista{opcion(u"asignar"_s, conGrupo ? u"Cambiar de grupo"_s : u"Asignar a grupo"_s, false)};
    if (conGrupo)
        lista << opcion(u"retirar"_s, u"Retirar del grupo"_s, false);
    lista << opcion(u"edit"_s, u"Editar"_s, false) << opcion(u"delete"_s, u"Eliminar"_s, true);
    return lista;
}

} // namespace PersonaTarjeta
