/*
 * Holds the person form's editable state: text holders in m_textos keyed by field name, plus
 * parsed choices for date, ID type, country, availability, flags, division, roles and group.
 * poblar fills it from a list row. completar then fills the holders still empty from the server's
 * full record without overwriting what the row gave. camposInteligentes derives the language and
 * restriction switches from the text, and fusionar copies a loaded state over this one except the
 * parts the user touched. setTexto, setFecha, elegirOpcion and elegirPais keep text and parsed
 * values in step while editing, and cuerpo builds the save request.
 */
#include "screens/personas/persona_form_datos.h"

#include "utils/persona_opciones.h"
#include "utils/record.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {
// What counts as yes: the form's flags accept true or 1, while the travel flag accepts a different
// pair of encodings, so the same stored value can read differently for travel.
constexpr auto kSiForm = record::FormaSi::Verdadero | record::FormaSi::Uno;
constexpr auto kSiViaja = record::FormaSi::Uno | record::FormaSi::TextoUno;

// Keys inside the acudiente object; each becomes a holder named object, underscore, key, such as
// acudiente_telefono, matching camposTexto.
const QStringList &clavesAcudiente() {
    static const QStringList claves{u"nombre"_s, u"telefono"_s, u"correo"_s};
    return claves;
}
const QStringList &clavesEmergencia() {
    static const QStringList claves{u"nombre"_s, u"parentesco"_s, u"telefono"_s};
    return claves;
}

// The guardian's and emergency contact's holders from their objects; nothing when not an object.
void leerObjeto(const QVariantMap &p, const QString &objeto, const QStringList &claves,
                const std::function<void(const QString &, const QString &)> &poner) {
    const QVariant valor = p.value(objeto);
    if (valor.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap mapa = valor.toMap();
    for (const QString &clave : claves)
        poner(objeto + u'_' + clave, record::texto(mapa, clave));
}

// Exact match only: text that differs in case or spacing reads as none.
std::optional<QString> enLista(const QStringList &lista, const QString &texto) {
    if (lista.contains(texto))
        return texto;
    return std::nullopt;
}
} // namespace

// Every holder the form edits as free text; otro_idioma has no field of its own on the server and
// is derived from idiomas in camposInteligentes.
const QStringList &PersonaFormDatos::camposTexto() {
    static const QStringList claves{u"nombres"_s,
                                    u"apellidos"_s,
                                    u"numero_identificacion"_s,
                                    u"ciudad"_s,
                                    u"correo"_s,
                                    u"telefono"_s,
                                    u"estatura"_s,
                                    u"peso"_s,
                                    u"talla_camisa"_s,
                                    u"talla_pantalon"_s,
                                    u"talla_calzado"_s,
                                    u"talla_ropa_interior"_s,
                                    u"talla_pecho"_s,
                                    u"talla_cintura"_s,
                                    u"talla_cadera"_s,
                                    u"color_ojos"_s,
                                    u"color_cabello"_s,
                                    u"tono_piel"_s,
                                    u"restricciones_alimentarias"_s,
                                    u"alergias"_s,
                                    u"instagram"_s,
                                    u"tiktok"_s,
                                    u"book_url"_s,
                                    u"acudiente_nombre"_s,
                                    u"acudiente_telefono"_s,
                                    u"acudiente_correo"_s,
                                    u"emergencia_nombre"_s,
                                    u"emergencia_parentesco"_s,
                                    u"emergencia_telefono"_s,
                                    u"otro_idioma"_s};
    return claves;
}

// Holders kept as text but edited through parsed values or the language picker.
const QStringList &PersonaFormDatos::camposOcultos() {
    static const QStringList claves{u"fecha_nacimiento"_s, u"pais_nacionalidad"_s, u"idiomas"_s,
                                    u"disponibilidad_tiempo"_s, u"tipo_identificacion"_s};
    return claves;
}

// Pickers that can switch to free text with "Otro"; the country tracks its own "Otro" in m_pais
// instead.
const QStringList &PersonaFormDatos::camposOpcion() {
    static const QStringList claves{u"color_ojos"_s, u"color_cabello"_s, u"tono_piel"_s,
                                    u"emergencia_parentesco"_s};
    return claves;
}

// Unknown keys get a static empty list so the returned reference stays valid.
const QStringList &PersonaFormDatos::opcionesDe(const QString &clave) {
    if (clave == u"color_ojos")
        return persona_opciones::coloresOjos();
    if (clave == u"color_cabello")
        return persona_opciones::coloresCabello();
    if (clave == u"tono_piel")
        return persona_opciones::tonosPiel();
    if (clave == u"emergencia_parentesco")
        return persona_opciones::parentescos();
    if (clave == u"pais_nacionalidad")
        return persona_opciones::paises();
    static const QStringList ninguna;
    return ninguna;
}

void PersonaFormDatos::poblar(const QVariantMap &p) {
    // A row carries the contact holders inside its acudiente and emergencia objects, and
    // otro_idioma is derived later, so these are skipped here and the contacts are filled by
    // leerObjeto below.
    for (const QString &clave : camposTexto())
        if (clave != u"otro_idioma" && !clave.startsWith(u"acudiente_") && !clave.startsWith(u"emergencia_"))
            m_textos.insert(clave, record::texto(p, clave));
    for (const QString &clave : camposOcultos())
        m_textos.insert(clave, record::texto(p, clave));
    const auto poner = [this](const QString &clave, const QString &valor) { m_textos.insert(clave, valor); };
    leerObjeto(p, u"acudiente"_s, clavesAcudiente(), poner);
    leerObjeto(p, u"emergencia"_s, clavesEmergencia(), poner);

    // The parsers read the holders just written, so they must run after the inserts above.
    _leerFecha();
    tipoIdentificacion = enLista(persona_opciones::tiposIdentificacion(), texto(u"tipo_identificacion"_s));
    _leerPais();
    _leerDisponibilidad();
    // A readable birth date decides minority; the record's flag is used only when there is none.
    esMenor = fechaNacimiento ? persona_opciones::esMenorDeEdad(*fechaNacimiento)
                              : record::flag(p, u"es_menor_edad"_s, kSiForm);
    viaja = record::flag(p, u"disponibilidad_viajar"_s, kSiViaja);
    newFace = record::flag(p, u"es_new_face"_s, record::siCualquiera);
    const QString div = record::texto(p, u"division"_s).trimmed();
    // A blank or unlisted division falls back to Mujer.
    division = persona_opciones::divisiones().contains(div) ? div : u"Mujer"_s;
    const QStringList roles = record::textos(p, u"roles"_s);
    esEstudiante = roles.contains(u"estudiante"_s);
    esModelo = roles.contains(u"modelo"_s);
    grupoId = record::entero(p, u"grupo_id"_s);
}

void PersonaFormDatos::_leerFecha() {
    fechaNacimiento = record::fecha(texto(u"fecha_nacimiento"_s));
}

void PersonaFormDatos::_leerPais() {
    // Blank gives no country; a listed name selects it; any other text selects "Otro" while the
    // holder keeps the typed country, which cuerpo then sends.
    const QString t = texto(u"pais_nacionalidad"_s);
    if (t.trimmed().isEmpty())
        m_pais.reset();
    else if (persona_opciones::paises().contains(t))
        m_pais = t;
    else
        m_pais = u"Otro"_s;
}

void PersonaFormDatos::_leerDisponibilidad() {
    const QString t = texto(u"disponibilidad_tiempo"_s);
    // Reset first so an unknown or blank value leaves no choice from an earlier read.
    disponibilidadTiempo.reset();
    for (const persona_opciones::OpcionClave &o : persona_opciones::disponibilidadesTiempo())
        if (o.clave == t)
            disponibilidadTiempo = t;
}

// Must run on the final texts: it splits idiomas into the chosen common languages and the rest,
// which goes to otro_idioma.
void PersonaFormDatos::camposInteligentes() {
    const persona_opciones::IdiomasLeidos idiomas = persona_opciones::separarIdiomas(texto(u"idiomas"_s));
    idiomasSel = QSet<QString>(idiomas.comunes.cbegin(), idiomas.comunes.cend());
    m_textos.insert(u"otro_idioma"_s, idiomas.otros);
    syncIdiomas();

    // Text that esNinguna accepts turns the switch off and clears the holder, so the form shows an
    // empty field instead of that text.
    tieneRestricciones = !persona_opciones::esNinguna(texto(u"restricciones_alimentarias"_s));
    if (!tieneRestricciones)
        m_textos.insert(u"restricciones_alimentarias"_s, QString());
    tieneAlergias = !persona_opciones::esNinguna(texto(u"alergias"_s));
    if (!tieneAlergias)
        m_textos.insert(u"alergias"_s, QString());
}

// Writes only on a difference, so an unchanged list keeps its exact text.
void PersonaFormDatos::syncIdiomas() {
    const QString idiomas = persona_opciones::unirIdiomas(idiomasSel.values(), texto(u"otro_idioma"_s));
    if (idiomas != texto(u"idiomas"_s))
        m_textos.insert(u"idiomas"_s, idiomas);
}

// Fills in from the full record what the row lacked, after poblar has run; values the row already
// gave are kept.
void PersonaFormDatos::completar(const QVariantMap &completo, const QVariantMap &fila) {
    QHash<QString, QString> delServidor;
    for (const QString &clave : camposTexto())
        delServidor.insert(clave, record::texto(completo, clave));
    for (const QString &clave : camposOcultos())
        delServidor.insert(clave, record::texto(completo, clave));
    const auto poner = [&delServidor](const QString &clave, const QString &valor) {
        delServidor.insert(clave, valor);
    };
    leerObjeto(completo, u"acudiente"_s, clavesAcudiente(), poner);
    leerObjeto(completo, u"emergencia"_s, clavesEmergencia(), poner);
    // otro_idioma is derived from idiomas, so it is not filled from the record.
    delServidor.remove(u"otro_idioma"_s);

    // Every holder the form edits: a save sends all of them, so none may stay empty only because
    // the row did not carry it.
    for (auto it = delServidor.cbegin(); it != delServidor.cend(); ++it)
        if (texto(it.key()).isEmpty() && !it.value().isEmpty())
            m_textos.insert(it.key(), it.value());

    // Country and availability are parsed again from holders that may just have been filled; the
    // ID type and date only when poblar could not parse them.
    _leerPais();
    _leerDisponibilidad();
    if (!tipoIdentificacion)
        tipoIdentificacion =
            enLista(persona_opciones::tiposIdentificacion(), texto(u"tipo_identificacion"_s));
    if (!fechaNacimiento)
        _leerFecha();
    // Without a date, a row that carried es_menor_edad keeps its value; the record's flag is used
    // only when the row lacked it.
    if (fechaNacimiento)
        esMenor = persona_opciones::esMenorDeEdad(*fechaNacimiento);
    else if (!fila.contains(u"es_menor_edad"_s))
        esMenor = record::flag(completo, u"es_menor_edad"_s, kSiForm);
    // Travel is always taken from the full record, even when the row carried it.
    viaja = record::flag(completo, u"disponibilidad_viajar"_s, kSiViaja);
    if (!fila.contains(u"es_new_face"_s))
        newFace = record::flag(completo, u"es_new_face"_s, record::siCualquiera);
    if (!fila.contains(u"division"_s)) {
        const QString div = record::texto(completo, u"division"_s).trimmed();
        division = persona_opciones::divisiones().contains(div) ? div : u"Mujer"_s;
    }
    if (!fila.contains(u"roles"_s)) {
        const QStringList roles = record::textos(completo, u"roles"_s);
        esEstudiante = roles.contains(u"estudiante"_s);
        esModelo = roles.contains(u"modelo"_s);
    }
    if (!fila.contains(u"grupo_id"_s))
        grupoId = record::entero(completo, u"grupo_id"_s);
    // Runs last, on the completed texts.
    camposInteligentes();
}

// Copies a freshly loaded state over this one except the parts named in tocados, which the user
// has edited. Parts are field names, with estudiante and modelo for the two roles; otro_idioma is
// guarded by the name idiomas.
void PersonaFormDatos::fusionar(const PersonaFormDatos &cargado, const QSet<QString> &tocados) {
    const auto libre = [&tocados](const QString &parte) { return !tocados.contains(parte); };
    for (const QStringList *claves : {&camposTexto(), &camposOcultos()})
        for (const QString &clave : *claves)
            if (libre(clave == u"otro_idioma" ? u"idiomas"_s : clave))
                m_textos.insert(clave, cargado.texto(clave));
    if (libre(u"fecha_nacimiento"_s))
        fechaNacimiento = cargado.fechaNacimiento;
    if (libre(u"tipo_identificacion"_s))
        tipoIdentificacion = cargado.tipoIdentificacion;
    if (libre(u"pais_nacionalidad"_s))
        m_pais = cargado.m_pais;
    if (libre(u"disponibilidad_tiempo"_s))
        disponibilidadTiempo = cargado.disponibilidadTiempo;
    if (libre(u"division"_s))
        division = cargado.division;
    if (libre(u"es_new_face"_s))
        newFace = cargado.newFace;
    if (libre(u"estudiante"_s))
        esEstudiante = cargado.esEstudiante;
    if (libre(u"modelo"_s))
        esModelo = cargado.esModelo;
    if (libre(u"grupo_id"_s))
        grupoId = cargado.grupoId;
    if (libre(u"disponibilidad_viajar"_s))
        viaja = cargado.viaja;
    if (libre(u"restricciones_alimentarias"_s))
        tieneRestricciones = cargado.tieneRestricciones;
    if (libre(u"alergias"_s))
        tieneAlergias = cargado.tieneAlergias;
    if (libre(u"idiomas"_s))
        idiomasSel = cargado.idiomasSel;
    // For each untouched picker, the "Otro" mode is copied from the loaded state, whether set or
    // cleared.
    for (const QString &clave : camposOpcion()) {
        if (!libre(clave))
            continue;
        otros.remove(clave);
        if (cargado.otros.contains(clave))
            otros.insert(clave);
    }
    // With a birth date the minor switch follows it, whoever gave the date.
    if (fechaNacimiento)
        esMenor = persona_opciones::esMenorDeEdad(*fechaNacimiento);
    else if (libre(u"es_menor_edad"_s))
        esMenor = cargado.esMenor;
}

// Editing otro_idioma rewrites idiomas at once; other holders are stored exactly as given.
void PersonaFormDatos::setTexto(const QString &clave, const QString &valor) {
    m_textos.insert(clave, valor);
    if (clave == u"otro_idioma")
        syncIdiomas();
}

// An unreadable date clears fechaNacimiento and leaves esMenor and division as they were. A minor
// with division Mujer moves to Adolescente; any other division is kept.
void PersonaFormDatos::setFecha(const QString &t) {
    m_textos.insert(u"fecha_nacimiento"_s, t);
    _leerFecha();
    if (!fechaNacimiento)
        return;
    esMenor = persona_opciones::esMenorDeEdad(*fechaNacimiento);
    if (esMenor && division == u"Mujer")
        division = u"Adolescente"_s;
}

// Shown choice: "Otro" when the picker is in free-text mode; otherwise the listed option the text
// matches; otherwise "Otro" for non-blank text and an empty string for blank text.
QString PersonaFormDatos::opcionMostrada(const QString &clave) const {
    if (otros.contains(clave))
        return u"Otro"_s;
    const QString t = texto(clave);
    if (const auto m = persona_opciones::matchOpcion(opcionesDe(clave), t))
        return *m;
    return t.trimmed().isEmpty() ? QString() : u"Otro"_s;
}

void PersonaFormDatos::elegirOpcion(const QString &clave, const QString &opcion) {
    // Choosing "Otro" clears the holder only when it holds a listed option, so text already typed
    // stays; a listed option leaves free-text mode and becomes the text.
    if (opcion == u"Otro") {
        otros.insert(clave);
        if (persona_opciones::matchOpcion(opcionesDe(clave), texto(clave)))
            m_textos.insert(clave, QString());
        return;
    }
    otros.remove(clave);
    m_textos.insert(clave, opcion);
}

// No choice clears the text and a listed country writes it; "Otro" clears the text only when it
// names a listed country, so a typed one stays.
void PersonaFormDatos::elegirPais(const std::optional<QString> &pais) {
    m_pais = pais;
    if (!pais)
        m_textos.insert(u"pais_nacionalidad"_s, QString());
    else if (*pais != u"Otro")
        m_textos.insert(u"pais_nacionalidad"_s, *pais);
    else if (persona_opciones::paises().contains(texto(u"pais_nacionalidad"_s)))
        m_textos.insert(u"pais_nacionalidad"_s, QString());
}

// Builds the save request from the current state, trimming every text; flags are sent as 1 or 0.
Http::Fields PersonaFormDatos::cuerpo(const QString &id, const QString &prefijoInstagram,
                                      const QString &prefijoTiktok) const {
    const auto t = [this](const char16_t *clave) { return texto(QString::fromUtf16(clave)).trimmed(); };
    QString fecha;
    // A parsed date is sent as yyyy-MM-dd; otherwise the typed text is sent as it stands.
    if (fechaNacimiento)
        fecha = fechaNacimiento->toString(u"yyyy-MM-dd"_s);
    else
        fecha = t(u"fecha_nacimiento");
    // A country outside the list is kept as its text: sending "Otro" would overwrite it.
    QString pais = t(u"pais_nacionalidad");
    // Example: with m_pais "Otro" and a typed country the text is sent; with m_pais "Otro" and
    // blank text, "Otro" is sent; with no m_pais the text is sent, which elegirPais has cleared.
    if (m_pais && *m_pais != u"Otro")
        pais = *m_pais;
    else if (m_pais && pais.isEmpty())
        pais = u"Otro"_s;
    Http::Fields f;
    const auto add = [&f](const char16_t *clave, const QString &valor) {
        f.append({QString::fromUtf16(clave), valor});
    };
    add(u"id", id);
    add(u"nombres", t(u"nombres"));
    add(u"apellidos", t(u"apellidos"));
    add(u"fecha_nacimiento", fecha);
    add(u"tipo_identificacion", tipoIdentificacion.value_or(QString()));
    add(u"numero_identificacion", t(u"numero_identificacion"));
    add(u"pais_nacionalidad", pais);
    add(u"ciudad", t(u"ciudad"));
    add(u"correo", t(u"correo"));
    add(u"telefono", t(u"telefono"));
    add(u"idiomas", t(u"idiomas"));
    add(u"es_menor_edad", esMenor ? u"1"_s : u"0"_s);
    add(u"division", division);
    add(u"es_new_face", newFace ? u"1"_s : u"0"_s);
    add(u"estatura", persona_opciones::formatEstatura(t(u"estatura")));
    add(u"peso", persona_opciones::formatPeso(t(u"peso")));
    for (const char16_t *clave :
         {u"talla_camisa", u"talla_pantalon", u"talla_calzado", u"talla_ropa_interior", u"talla_pecho",
          u"talla_cintura", u"talla_cadera", u"color_ojos", u"color_cabello", u"tono_piel"})
        add(clave, t(clave));
    add(u"disponibilidad_tiempo", disponibilidadTiempo.value_or(QString()));
    add(u"disponibilidad_viajar", viaja ? u"1"_s : u"0"_s);
    // With the switch off the field is sent empty even if text remains in the holder.
    add(u"restricciones_alimentarias", tieneRestricciones ? t(u"restricciones_alimentarias") : QString());
    add(u"alergias", tieneAlergias ? t(u"alergias") : QString());
    add(u"instagram", persona_opciones::normalizarRed(t(u"instagram"), prefijoInstagram));
    add(u"tiktok", persona_opciones::normalizarRed(t(u"tiktok"), prefijoTiktok));
    add(u"book_url", t(u"book_url"));
    for (const char16_t *clave : {u"acudiente_nombre", u"acudiente_telefono", u"acudiente_correo",
                                  u"emergencia_nombre", u"emergencia_parentesco", u"emergencia_telefono"})
        add(clave, t(clave));
    // A group is sent only for a student who has one; otherwise the field is sent empty.
    add(u"grupo_id", esEstudiante && grupoId ? QString::number(*grupoId) : QString());
    // roles[] is repeated once per role; with neither role no roles field is sent.
    if (esEstudiante)
        add(u"roles[]", u"estudiante"_s);
    if (esModelo)
        add(u"roles[]", u"modelo"_s);
    return f;
}
