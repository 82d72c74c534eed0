/*
 * Builds what a person's detail screen shows from the person's record map: name lines and their
 * font size, tags, the measures band and tiles, missing fields, a contact warning, grouped
 * sections of label/value rows, and social links. Each function reads the map through the record
 * helpers and returns plain strings, lists or QVariantMaps. Every row carries a "resumen" for
 * screen readers that keeps the label's own case. fusionar lays a server answer over the map the
 * screen already holds.
 */
#include "screens/personas/persona_detalle_reglas.h"

#include "screens/personas/persona_tarjeta.h"
#include "utils/persona_opciones.h"
#include "utils/personas_filtro.h"
#include "utils/record.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace PersonaDetalleReglas {
namespace {
QString t(const QVariantMap &p, const char16_t *clave) {
    // Every value read through t is trimmed, so a value of only spaces counts as empty wherever t
    // is used.
    return record::texto(p, QString::fromUtf16(clave)).trimmed();
}

// A value with its unit. Heights are kept in metres ("1.74", as the form writes them): shown with
// " cm" they would read 1.74 cm, so a height that reads as a number is shown in centimetres.
QString conUnidad(const QVariantMap &p, const QString &clave, const QString &valor, const QString &unidad) {
    // Only "estatura" is converted. If estaturaCm yields 174.0, the result is "174 cm"; otherwise
    // the raw text gets the unit.
    if (clave == u"estatura"_s)
        if (const std::optional<double> cm = PersonasFiltro::estaturaCm(p))
            return QString::number(qRound(*cm)) + unidad;
    return valor + unidad;
}

// What a screen reader says for one label and its value: the label as written, not in capitals.
QString resumen(const QString &etiqueta, const QString &valor) {
    return etiqueta + u": "_s + valor;
}

// "clave" is set only for the social rows in secciones, where it names the field enlaceRed
// expects.
QVariantMap fila(const QString &etiqueta, const QString &valor, const QString &clave = {}) {
    return {{u"etiqueta"_s, etiqueta},
            {u"valor"_s, valor},
            {u"clave"_s, clave},
            {u"resumen"_s, resumen(etiqueta, valor)}};
}

// The first principal photo's address in a list of photo maps.
QString principalDe(const QVariantList &fotos) {
    // Returns the first photo flagged principal in any accepted form. A list with no flagged photo
    // gives an empty address.
    for (const QVariant &f : fotos) {
        const QVariantMap foto = f.toMap();
        if (record::flag(foto, u"es_principal"_s, record::siCualquiera))
            return record::texto(foto, u"url"_s);
    }
    return {};
}
} // namespace

QVariantMap fusionar(const QVariantMap &actual, const QVariantMap &delServidor) {
    // Server values replace the ones with the same key. Keys the server did not send keep their
    // current value.
    QVariantMap r = actual;
    for (auto it = delServidor.cbegin(); it != delServidor.cend(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

QString nombreCompleto(const QVariantMap &p) {
    return PersonaTarjeta::nombreCompleto(p);
}

QString iniciales(const QVariantMap &p) {
    return PersonaTarjeta::iniciales(nombreCompleto(p));
}

bool esEstudiante(const QVariantMap &p) {
    return record::textos(p, u"roles"_s).contains(u"estudiante"_s);
}

bool esModelo(const QVariantMap &p) {
    return record::textos(p, u"roles"_s).contains(u"modelo"_s);
}

QStringList lineasNombre(const QString &nombre) {
    const QStringList piezas = nombre.split(u' ', Qt::SkipEmptyParts);
    // Always two lines. Four or more words split after the second, so "Ana María López Ruiz" gives
    // "Ana María" / "López Ruiz". Three words split after the first. One word, or an empty name,
    // gives the name and an empty second line.
    if (piezas.size() >= 4)
        return {piezas.mid(0, 2).join(u' '), piezas.mid(2).join(u' ')};
    if (piezas.size() == 3)
        return {piezas.at(0), piezas.mid(1).join(u' ')};
    if (piezas.size() == 2)
        return {piezas.at(0), piezas.at(1)};
    return {nombre, QString()};
}

int tamanoNombre(const QStringList &lineas, bool ancho) {
    qsizetype n = 0;
    // Uses the longest line's length. In the wide layout a longest line of 16 characters gives 40;
    // in the narrow one it gives 24.
    for (const QString &l : lineas)
        n = std::max(n, l.size());
    if (ancho)
        return n < 15 ? 44 : n < 19 ? 40 : 36;
    return n < 13 ? 28 : n < 17 ? 26 : 24;
}

QString sobretitulo(const QVariantMap &p) {
    const QStringList roles = record::textos(p, u"roles"_s);
    // Only the first role is used, in capitals; a person with no roles gets "PERFIL".
    return roles.isEmpty() ? u"PERFIL"_s : roles.first().toUpper();
}

QVariantList etiquetas(const QVariantMap &p) {
    const auto tag = [](const QString &texto, const char16_t *tipo) {
        return QVariantMap{{u"texto"_s, texto}, {u"tipo"_s, QString::fromUtf16(tipo)}};
    };
    QVariantList r;
    // The order is fixed: MENOR, then each role, then the group, then GRADUADO. The "tipo" chooses
    // the style: filled, bordered or gold.
    if (record::flag(p, u"es_menor_edad"_s, record::FormaSi::Verdadero | record::FormaSi::Uno))
        r << tag(u"MENOR"_s, u"lleno");
    for (const QString &rol : record::textos(p, u"roles"_s))
        r << tag(rol.toUpper(), u"lleno");
    const QString grupo = t(p, u"grupo_nombre");
    if (!grupo.isEmpty())
        r << tag(grupo.toUpper(), u"borde");
    if (record::flag(p, u"grupo_graduado"_s, record::FormaSi::Verdadero | record::FormaSi::Uno))
        r << tag(u"GRADUADO"_s, u"oro");
    return r;
}

QString fotoPrincipal(const QVariantList &fotosBook, const QVariantList &fotosPolaroid, bool modelo) {
    const QString book = principalDe(fotosBook);
    const QString polaroid = principalDe(fotosPolaroid);
    // Models prefer their book photo and others their polaroid; each falls back to the other list,
    // and the result is empty when both are empty.
    if (modelo)
        return !book.isEmpty() ? book : polaroid;
    return !polaroid.isEmpty() ? polaroid : book;
}

QVariantList bandaMedidas(const QVariantMap &p) {
    struct Item {
        const char16_t *etiqueta, *clave, *unidad;
    };
    static const Item items[] = {{u"Estatura", u"estatura", u" cm"},   {u"Peso", u"peso", u" kg"},
                                 {u"Pecho", u"talla_pecho", u""},      {u"Cintura", u"talla_cintura", u" cm"},
                                 {u"Cadera", u"talla_cadera", u" cm"}, {u"Calzado", u"talla_calzado", u""},
                                 {u"Ciudad", u"ciudad", u""}};
    QVariantList r;
    // Fields with no text are left out of the band, so it may be empty. It shows the city but not
    // the shirt or trouser sizes.
    for (const Item &i : items) {
        const QString v = t(p, i.clave);
        if (!v.isEmpty()) {
            const QString valor = conUnidad(p, QString::fromUtf16(i.clave), v, QString::fromUtf16(i.unidad));
            r << QVariantMap{{u"etiqueta"_s, QString::fromUtf16(i.etiqueta).toUpper()},
                             {u"valor"_s, valor},
                             {u"resumen"_s, resumen(QString::fromUtf16(i.etiqueta), valor)}};
        }
    }
    return r;
}

bool conMedidas(const QVariantMap &p) {
    // True as soon as one of the eight measure fields has text; the city does not count.
    for (const char16_t *k : {u"estatura", u"peso", u"talla_camisa", u"talla_pantalon", u"talla_calzado",
                              u"talla_pecho", u"talla_cintura", u"talla_cadera"})
        if (!record::texto(p, QString::fromUtf16(k)).isEmpty())
            return true;
    return false;
}

QVariantList tilesMedidas(const QVariantMap &p) {
    struct Tile {
        const char16_t *etiqueta, *clave, *unidad;
    };
    static const Tile tiles[] = {
        {u"Estatura", u"estatura", u" cm"},        {u"Peso", u"peso", u" kg"},
        {u"Pecho", u"talla_pecho", nullptr},       {u"Cintura", u"talla_cintura", u" cm"},
        {u"Cadera", u"talla_cadera", u" cm"},      {u"Camisa", u"talla_camisa", nullptr},
        {u"Pantalón", u"talla_pantalon", nullptr}, {u"Calzado", u"talla_calzado", nullptr}};
    QVariantList r;
    // Always eight tiles in this fixed order, whatever is filled in, with a dash where a value is
    // missing.
    for (const Tile &tile : tiles) {
        const QString clave = QString::fromUtf16(tile.clave);
        const QString v = record::texto(p, clave);
        QString valor;
        bool vacio = false;
        // With a unit, an empty text becomes a dash; the spoken summary then says "sin dato"
        // instead of the dash.
        if (tile.unidad) {
            vacio = v.isEmpty();
            valor = vacio ? u"—"_s : conUnidad(p, clave, v, QString::fromUtf16(tile.unidad));
        } else {
            // Without a unit only a missing value is a dash; an empty text stays empty.
            const QVariant crudo = p.value(clave);
            vacio = !crudo.isValid() || crudo.isNull();
            valor = vacio ? u"—"_s : v;
        }
        r << QVariantMap{
            {u"etiqueta"_s, QString::fromUtf16(tile.etiqueta).toUpper()},
            {u"valor"_s, valor},
            {u"vacio"_s, vacio},
            {u"resumen"_s, resumen(QString::fromUtf16(tile.etiqueta), vacio ? u"sin dato"_s : valor)}};
    }
    return r;
}

QStringList camposFaltantes(const QVariantMap &p) {
    static const std::pair<const char16_t *, const char16_t *> requeridos[] = {
        {u"talla_pecho", u"Pecho"},
        {u"talla_cadera", u"Cadera"},
        {u"talla_cintura", u"Cintura"},
        {u"estatura", u"Altura / Estatura"},
        {u"talla_calzado", u"Talla calzado"},
        {u"color_ojos", u"Color de ojos"},
        {u"color_cabello", u"Color de cabello"},
        {u"talla_camisa", u"Talla camisa"},
        {u"talla_pantalon", u"Talla pantalón"},
        {u"peso", u"Peso"},
        {u"tono_piel", u"Tono de piel"},
        {u"ciudad", u"Ciudad"}};
    QStringList r;
    // Labels come out in the order of this table, one for each field whose text is empty.
    for (const auto &[clave, etiqueta] : requeridos)
        if (record::texto(p, QString::fromUtf16(clave)).isEmpty())
            r << QString::fromUtf16(etiqueta);
    return r;
}

QString contactoIncompleto(const QVariantMap &p) {
    QStringList faltan;
    if (record::texto(p, u"correo"_s).isEmpty())
        faltan << u"correo"_s;
    if (record::texto(p, u"telefono"_s).isEmpty())
        faltan << u"teléfono"_s;
    if (faltan.isEmpty())
        return {};
    // With both missing this reads "Falta el correo y teléfono." followed by the sentence about
    // the portal. An empty result means both are present.
    return u"Falta el "_s + faltan.join(u" y "_s) +
           u". Sin contacto no se pueden enviar avisos ni activar el portal."_s;
}

QVariantList secciones(const QVariantMap &p) {
    // Rows with an empty value are dropped. A section left with no rows becomes an empty map and
    // is filtered out at the end.
    const auto seccion = [](const QString &titulo, const QString &icono, const QVariantList &filas) {
        QVariantList conValor;
        for (const QVariant &f : filas)
            if (!f.toMap().value(u"valor"_s).toString().isEmpty())
                conValor << f;
        return conValor.isEmpty()
                   ? QVariantMap()
                   : QVariantMap{{u"titulo"_s, titulo}, {u"icono"_s, icono}, {u"filas"_s, conValor}};
    };
    const auto v = [&p](const char16_t *clave) { return record::texto(p, QString::fromUtf16(clave)); };
    // Only a nested map counts. Anything else gives an empty map, and the section is skipped.
    const auto objeto = [&p](const QString &clave) {
        const QVariant o = p.value(clave);
        return o.typeId() == QMetaType::QVariantMap ? o.toMap() : QVariantMap();
    };
    QList<QVariantMap> todas;
    if (!v(u"color_ojos").isEmpty() || !v(u"color_cabello").isEmpty() || !v(u"tono_piel").isEmpty())
        todas << seccion(u"Características"_s, u"palette"_s,
                         {fila(u"Color ojos"_s, v(u"color_ojos")),
                          fila(u"Color cabello"_s, v(u"color_cabello")),
                          fila(u"Tono de piel"_s, v(u"tono_piel"))});
    todas << seccion(
        u"Identificación"_s, u"badge"_s,
        {fila(u"Tipo"_s, v(u"tipo_identificacion")), fila(u"Número"_s, v(u"numero_identificacion")),
         fila(u"Fecha nac."_s, v(u"fecha_nacimiento")), fila(u"Nacionalidad"_s, v(u"pais_nacionalidad"))});
    todas << seccion(u"Contacto"_s, u"contact_mail"_s,
                     {fila(u"Correo"_s, v(u"correo")), fila(u"Teléfono"_s, v(u"telefono")),
                      fila(u"Idiomas"_s, v(u"idiomas"))});
    const bool viaja =
        record::flag(p, u"disponibilidad_viajar"_s, record::FormaSi::Uno | record::FormaSi::TextoUno);
    // The "Viajar" row always has "Sí" or "No", so this section is always shown even when the time
    // is empty.
    todas << seccion(
        u"Disponibilidad"_s, u"event_available"_s,
        {fila(u"Tiempo"_s, v(u"disponibilidad_tiempo")), fila(u"Viajar"_s, viaja ? u"Sí"_s : u"No"_s)});
    if (!v(u"restricciones_alimentarias").isEmpty() || !v(u"alergias").isEmpty())
        todas << seccion(u"Salud"_s, u"health_and_safety"_s,
                         {fila(u"Restricciones"_s, v(u"restricciones_alimentarias")),
                          fila(u"Alergias"_s, v(u"alergias"))});
    if (!v(u"instagram").isEmpty() || !v(u"tiktok").isEmpty() || !v(u"book_url").isEmpty())
        todas << seccion(u"Redes sociales"_s, u"public"_s,
                         {fila(u"Instagram"_s, v(u"instagram"), u"instagram"_s),
                          fila(u"TikTok"_s, v(u"tiktok"), u"tiktok"_s),
                          fila(u"Book URL"_s, v(u"book_url"), u"book_url"_s)});
    const QVariantMap acudiente = objeto(u"acudiente"_s);
    if (!acudiente.isEmpty())
        todas << seccion(u"Acudiente"_s, u"family_restroom"_s,
                         {fila(u"Nombre"_s, record::texto(acudiente, u"nombre"_s)),
                          fila(u"Teléfono"_s, record::texto(acudiente, u"telefono"_s)),
                          fila(u"Correo"_s, record::texto(acudiente, u"correo"_s))});
    const QVariantMap emergencia = objeto(u"emergencia"_s);
    if (!emergencia.isEmpty())
        todas << seccion(u"Contacto de emergencia"_s, u"emergency"_s,
                         {fila(u"Nombre"_s, record::texto(emergencia, u"nombre"_s)),
                          fila(u"Parentesco"_s, record::texto(emergencia, u"parentesco"_s)),
                          fila(u"Teléfono"_s, record::texto(emergencia, u"telefono"_s))});
    QVariantList r;
    for (const QVariantMap &s : todas)
        if (!s.isEmpty())
            r << s;
    return r;
}

QUrl enlaceRed(const QString &clave, const QString &valor, const QString &prefijoInstagram,
               const QString &prefijoTiktok) {
    QString prefijo;
    // Only instagram, tiktok and book_url produce links; any other key gives an empty URL.
    if (clave == u"instagram")
        prefijo = prefijoInstagram;
    else if (clave == u"tiktok")
        prefijo = prefijoTiktok;
    else if (clave != u"book_url")
        return {};
    // A stored value naming another scheme (file:, javascript:, …) is never turned into a profile.
    static const QRegularExpression esquema(u"^[A-Za-z][A-Za-z0-9+.-]*:"_s);
    const QString limpio = valor.trimmed();
    if (esquema.match(limpio).hasMatch() && !limpio.startsWith(u"https://"_s) &&
        !limpio.startsWith(u"http://"_s))
        return {};
    const QString direccion =
        clave == u"book_url" ? valor.trimmed() : persona_opciones::normalizarRed(valor, prefijo);
    const QUrl url(direccion, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty())
        return {};
    if (!prefijo.isEmpty()) {
        const QUrl base(prefijo);
        // For a profile, the normalised address must start with the prefix and keep its host, so a
        // value cannot point the link to another site. With an empty prefix this check is skipped.
        if (base.scheme() != u"https" || !direccion.startsWith(prefijo) || url.host() != base.host())
            return {};
    }
    return url;
}

} // namespace PersonaDetalleReglas
