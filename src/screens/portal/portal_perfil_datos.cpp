/*
 * Holds the portal profile form's texts and choices and converts them to and from the person's
 * record. A table of five selects links each select key to its record key, its free-text holder
 * and its option list. poblar reads the record into texts, choices, languages, date and switches;
 * snapshot flattens that state into strings for comparison; cuerpo builds the request from the
 * same state. poblar also notes which keys the record carried, and cuerpo uses that to leave out
 * empty values for absent keys. _syncIdiomas keeps the combined languages text in step whenever
 * the chosen languages or their free text change.
 */
#include "screens/portal/portal_perfil_datos.h"

#include "utils/persona_opciones.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

namespace {

// One select: clave is its key in the form, otro the holder for a value outside the list, and
// opciones the function that returns its list.
struct Select {
    QString clave;
    QString registro; // the record key (inside `emergencia` for the relationship)
    QString otro;
    const QStringList &(*opciones)();
};

// Built once, on first use. selectDe returns pointers into this list, and those pointers stay
// valid because the list is never changed.
const QList<Select> &tablaSelects() {
    static const QList<Select> tabla{
        {u"pais"_s, u"pais_nacionalidad"_s, u"pais_otro"_s, &persona_opciones::paises},
        {u"ojos"_s, u"color_ojos"_s, u"ojos_otro"_s, &persona_opciones::coloresOjos},
        {u"cabello"_s, u"color_cabello"_s, u"cabello_otro"_s, &persona_opciones::coloresCabello},
        {u"piel"_s, u"tono_piel"_s, u"piel_otro"_s, &persona_opciones::tonosPiel},
        {u"parentesco"_s, u"emergencia_parentesco"_s, u"emergencia_parentesco_otro"_s,
         &persona_opciones::parentescos},
    };
    return tabla;
}

// A linear search over the table. An unknown key gives nullptr, and every caller checks for it.
const Select *selectDe(const QString &clave) {
    for (const Select &s : tablaSelects())
        if (s.clave == clave)
            return &s;
    return nullptr;
}

// Switches are compared in the snapshot and sent in the request as "1" or "0".
QString si(bool v) {
    return v ? u"1"_s : u"0"_s;
}

// The keys of an object of the record, as "<objeto>_<clave>" ("emergencia_nombre").
void presentesDe(const QVariantMap &p, const QString &objeto, QSet<QString> &presentes) {
    // A missing object, or a value of any other type, adds nothing. For example, {"emergencia":
    // {"nombre": ...}} adds "emergencia_nombre".
    const QVariant valor = p.value(objeto);
    if (valor.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap mapa = valor.toMap();
    for (auto it = mapa.cbegin(); it != mapa.cend(); ++it)
        presentes.insert(objeto + u'_' + it.key());
}

} // namespace

// The fixed set of holders that poblar resets and snapshot compares. setTexto ignores any other
// key, so a new field must be listed here to be editable.
const QStringList &PortalPerfilDatos::camposTexto() {
    static const QStringList claves{u"nombres"_s,
                                    u"apellidos"_s,
                                    u"telefono"_s,
                                    u"ciudad"_s,
                                    u"idiomas"_s,
                                    u"estatura"_s,
                                    u"peso"_s,
                                    u"talla_camisa"_s,
                                    u"talla_pantalon"_s,
                                    u"talla_calzado"_s,
                                    u"talla_ropa_interior"_s,
                                    u"talla_pecho"_s,
                                    u"talla_cintura"_s,
                                    u"talla_cadera"_s,
                                    u"restricciones_texto"_s,
                                    u"alergias_texto"_s,
                                    u"instagram"_s,
                                    u"tiktok"_s,
                                    u"pais_otro"_s,
                                    u"ojos_otro"_s,
                                    u"cabello_otro"_s,
                                    u"piel_otro"_s,
                                    u"idiomas_otro"_s,
                                    u"acudiente_nombre"_s,
                                    u"acudiente_telefono"_s,
                                    u"acudiente_correo"_s,
                                    u"emergencia_nombre"_s,
                                    u"emergencia_parentesco_otro"_s,
                                    u"emergencia_telefono"_s};
    return claves;
}

const QStringList &PortalPerfilDatos::selects() {
    // Derived from the select table, so its order matches tablaSelects.
    static const QStringList claves = [] {
        QStringList c;
        for (const Select &s : tablaSelects())
            c << s.clave;
        return c;
    }();
    return claves;
}

const QStringList &PortalPerfilDatos::opcionesDe(const QString &select) {
    static const QStringList ninguna;
    const Select *s = selectDe(select);
    // An unknown select gets a static empty list, so the returned reference stays valid.
    return s ? s->opciones() : ninguna;
}

QString PortalPerfilDatos::campoOtro(const QString &select) {
    const Select *s = selectDe(select);
    return s ? s->otro : QString();
}

void PortalPerfilDatos::poblar(const QVariantMap &p) {
    // Every holder is reset to empty first, so holders not read below keep nothing from a previous
    // record.
    m_textos.clear();
    for (const QString &clave : camposTexto())
        m_textos.insert(clave, QString());
    // Plain texts copied as the record has them; the remaining holders need parsing.
    for (const char16_t *clave : {u"nombres", u"apellidos", u"telefono", u"ciudad", u"talla_camisa",
                                  u"talla_pantalon", u"talla_calzado", u"talla_ropa_interior", u"talla_pecho",
                                  u"talla_cintura", u"talla_cadera", u"instagram", u"tiktok"}) {
        const QString k = QString::fromUtf16(clave);
        m_textos.insert(k, record::texto(p, k));
    }

    // The languages are split into the known ones, which become chips, and the rest, which go to
    // the free text. _syncIdiomas then rebuilds the combined holder from both.
    const persona_opciones::IdiomasLeidos idiomas =
        persona_opciones::separarIdiomas(record::texto(p, u"idiomas"_s));
    idiomasSel = QSet<QString>(idiomas.comunes.cbegin(), idiomas.comunes.cend());
    m_textos.insert(u"idiomas_otro"_s, idiomas.otros);
    _syncIdiomas();

    // Height and weight are stored already formatted, with the same functions normalizar applies
    // before a save.
    m_textos.insert(u"estatura"_s, persona_opciones::formatEstatura(record::texto(p, u"estatura"_s)));
    m_textos.insert(u"peso"_s, persona_opciones::formatPeso(record::texto(p, u"peso"_s)));
    fechaNac = record::fecha(p, u"fecha_nacimiento"_s);

    const QVariantMap emergencia = p.value(u"emergencia"_s).toMap();
    const QVariantMap acudiente = p.value(u"acudiente"_s).toMap();
    // The relationship is read from `parentesco` inside `emergencia`; the other selects read their
    // record key at the top level. A value that matchOpcion accepts selects the option it returns.
    // Any other non-blank value selects "Otro" and goes to the free-text holder, and a blank one
    // leaves no choice. For example, a country missing from the list gives "Otro", with the
    // country in pais_otro.
    for (const Select &s : tablaSelects()) {
        const QString valor = s.clave == u"parentesco" ? record::texto(emergencia, u"parentesco"_s)
                                                       : record::texto(p, s.registro);
        if (const auto m = persona_opciones::matchOpcion(s.opciones(), valor)) {
            m_sel.insert(s.clave, *m);
        } else if (!valor.trimmed().isEmpty()) {
            m_sel.insert(s.clave, u"Otro"_s);
            m_textos.insert(s.otro, valor);
        } else {
            m_sel.insert(s.clave, std::nullopt);
        }
    }

    const QString restricciones = record::texto(p, u"restricciones_alimentarias"_s);
    // A restriction counts only when its flattened text is not a "none" answer. Otherwise the text
    // holder stays empty, so the switch and its text start out in agreement.
    rest = !persona_opciones::esNinguna(persona_opciones::_plano(restricciones));
    m_textos.insert(u"restricciones_texto"_s, rest ? restricciones : QString());
    const QString alergias = record::texto(p, u"alergias"_s);
    aler = !persona_opciones::esNinguna(persona_opciones::_plano(alergias));
    m_textos.insert(u"alergias_texto"_s, aler ? alergias : QString());

    const QString tiempo = record::texto(p, u"disponibilidad_tiempo"_s);
    // Only a time availability equal to one of the known option keys is kept; anything else leaves
    // it unset.
    dispTiempo.reset();
    for (const persona_opciones::OpcionClave &o : persona_opciones::disponibilidadesTiempo())
        if (o.clave == tiempo)
            dispTiempo = tiempo;
    dispViajar = record::flag(p, u"disponibilidad_viajar"_s, record::siCualquiera);

    m_textos.insert(u"acudiente_nombre"_s, record::texto(acudiente, u"nombre"_s));
    m_textos.insert(u"acudiente_telefono"_s, record::texto(acudiente, u"telefono"_s));
    m_textos.insert(u"acudiente_correo"_s, record::texto(acudiente, u"correo"_s));
    m_textos.insert(u"emergencia_nombre"_s, record::texto(emergencia, u"nombre"_s));
    m_textos.insert(u"emergencia_telefono"_s, record::texto(emergencia, u"telefono"_s));
    // Used by esMenor only when no birth date was read.
    m_menorRegistro = record::flag(p, u"es_menor_edad"_s, record::siCualquiera);

    // Records which keys came in, both top-level and as "<objeto>_<clave>" from the two nested
    // objects, for cuerpo's rule on empty values.
    m_presentes.clear();
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        m_presentes.insert(it.key());
    presentesDe(p, u"acudiente"_s, m_presentes);
    presentesDe(p, u"emergencia"_s, m_presentes);
}

// The extra entries start with "_", so they cannot collide with holder keys. Texts are trimmed, so
// spaces added at either end do not count as an edit.
QMap<QString, QString> PortalPerfilDatos::snapshot() const {
    QMap<QString, QString> s;
    for (const QString &clave : camposTexto())
        s.insert(clave, texto(clave).trimmed());
    s.insert(u"_fechaNac"_s, fechaNac ? fechaNac->toString(Qt::ISODate) : QString());
    for (const Select &sel : tablaSelects())
        s.insert(u'_' + sel.clave, m_sel.value(sel.clave).value_or(QString()));
    s.insert(u"_dispTiempo"_s, dispTiempo.value_or(QString()));
    s.insert(u"_dispViajar"_s, si(dispViajar));
    s.insert(u"_rest"_s, si(rest));
    s.insert(u"_aler"_s, si(aler));
    return s;
}

void PortalPerfilDatos::setTexto(const QString &clave, const QString &valor) {
    // Unknown keys are ignored, which keeps the holders to the set that poblar created.
    if (!m_textos.contains(clave))
        return;
    m_textos.insert(clave, valor);
    if (clave == u"idiomas_otro")
        _syncIdiomas();
}

void PortalPerfilDatos::alternarIdioma(const QString &idioma) {
    // Only common languages toggle. remove returns false when the language was absent, and in that
    // case it is added.
    if (!persona_opciones::idiomasComunes().contains(idioma))
        return;
    if (!idiomasSel.remove(idioma))
        idiomasSel.insert(idioma);
    _syncIdiomas();
}

void PortalPerfilDatos::elegir(const QString &select, const std::optional<QString> &opcion) {
    const Select *s = selectDe(select);
    // An unknown select, or an option missing from its list, changes nothing. nullopt is accepted
    // and clears the choice.
    if (!s || (opcion && !s->opciones().contains(*opcion)))
        return;
    m_sel.insert(select, opcion);
    // Leaving "Otro", or choosing anything else, empties the hidden free text so it does not
    // linger in the snapshot.
    if (opcion != u"Otro"_s)
        m_textos.insert(s->otro, QString());
}

void PortalPerfilDatos::_syncIdiomas() {
    const QString idiomas = persona_opciones::unirIdiomas(idiomasSel.values(), texto(u"idiomas_otro"_s));
    if (idiomas != texto(u"idiomas"_s))
        m_textos.insert(u"idiomas"_s, idiomas);
}

bool PortalPerfilDatos::esMenor() const {
    // A birth date on the form overrides the record's flag, so changing the date can switch on the
    // guardian checks.
    return fechaNac ? persona_opciones::esMenorDeEdad(*fechaNac) : m_menorRegistro;
}

QString PortalPerfilDatos::validar() const {
    // The order decides which single message appears: the name first, then the guardian checks
    // (only for a minor), then the two switches that need their text. The guardian's e-mail is
    // optional and is checked only when filled in.
    const auto t = [this](const char16_t *clave) { return texto(QString::fromUtf16(clave)).trimmed(); };
    if (t(u"nombres").isEmpty())
        return u"El nombre es requerido"_s;
    if (esMenor()) {
        if (t(u"acudiente_nombre").isEmpty())
            return u"Como eres menor de edad, necesitamos el nombre de tu acudiente"_s;
        if (!t(u"acudiente_correo").isEmpty() && !persona_opciones::esCorreoValido(t(u"acudiente_correo")))
            return u"El correo del acudiente no es válido"_s;
    }
    if (rest && t(u"restricciones_texto").isEmpty())
        return u"Cuéntanos cuál es tu restricción alimentaria"_s;
    if (aler && t(u"alergias_texto").isEmpty())
        return u"Cuéntanos cuál es tu alergia"_s;
    return {};
}

void PortalPerfilDatos::normalizar(const QString &prefijoInstagram, const QString &prefijoTiktok) {
    // Rewrites the holders in place, so the caller must compare snapshots again afterwards.
    m_textos.insert(u"instagram"_s, persona_opciones::normalizarRed(texto(u"instagram"_s), prefijoInstagram));
    m_textos.insert(u"tiktok"_s, persona_opciones::normalizarRed(texto(u"tiktok"_s), prefijoTiktok));
    m_textos.insert(u"estatura"_s, persona_opciones::formatEstatura(texto(u"estatura"_s)));
    m_textos.insert(u"peso"_s, persona_opciones::formatPeso(texto(u"peso"_s)));
}

QString PortalPerfilDatos::_valorSel(const QString &select) const {
    // No choice gives "". "Otro" gives the trimmed free text, so the request carries the typed
    // value rather than the word "Otro".
    const std::optional<QString> e = m_sel.value(select);
    if (!e)
        return {};
    if (*e == u"Otro")
        return texto(campoOtro(select)).trimmed();
    return *e;
}

Http::Fields PortalPerfilDatos::cuerpo() const {
    Http::Fields f;
    // `vacio` is the value that counts as empty; for disponibilidad_viajar it is "0". For example,
    // if the record has no tiktok key and the holder is empty, no tiktok field is sent. If the
    // record does have tiktok, "" is sent and clears it.
    const auto add = [&f, this](const char16_t *clave, const QString &valor, const QString &vacio = {}) {
        const QString k = QString::fromUtf16(clave);
        if (valor == vacio && !m_presentes.contains(k))
            return;
        f.append({k, valor});
    };
    const auto t = [this](const char16_t *clave) { return texto(QString::fromUtf16(clave)).trimmed(); };
    add(u"nombres", t(u"nombres"));
    add(u"apellidos", t(u"apellidos"));
    add(u"telefono", t(u"telefono"));
    // Sent as yyyy-MM-dd, or empty when no date is set.
    add(u"fecha_nacimiento", fechaNac ? fechaNac->toString(u"yyyy-MM-dd"_s) : QString());
    add(u"pais_nacionalidad", _valorSel(u"pais"_s));
    add(u"ciudad", t(u"ciudad"));
    add(u"idiomas", t(u"idiomas"));
    for (const char16_t *clave : {u"estatura", u"peso", u"talla_camisa", u"talla_pantalon", u"talla_calzado",
                                  u"talla_ropa_interior", u"talla_pecho", u"talla_cintura", u"talla_cadera"})
        add(clave, t(clave));
    add(u"color_ojos", _valorSel(u"ojos"_s));
    add(u"color_cabello", _valorSel(u"cabello"_s));
    add(u"tono_piel", _valorSel(u"piel"_s));
    // With the switch off, the field goes out empty, which clears it when the record carried it.
    add(u"restricciones_alimentarias", rest ? t(u"restricciones_texto") : QString());
    add(u"alergias", aler ? t(u"alergias_texto") : QString());
    add(u"disponibilidad_tiempo", dispTiempo.value_or(QString()));
    add(u"disponibilidad_viajar", si(dispViajar), u"0"_s);
    add(u"instagram", t(u"instagram"));
    add(u"tiktok", t(u"tiktok"));
    add(u"emergencia_nombre", t(u"emergencia_nombre"));
    add(u"emergencia_parentesco", _valorSel(u"parentesco"_s));
    add(u"emergencia_telefono", t(u"emergencia_telefono"));
    // The guardian fields are sent only for a minor; for an adult the request carries none of
    // them.
    if (esMenor()) {
        add(u"acudiente_nombre", t(u"acudiente_nombre"));
        add(u"acudiente_telefono", t(u"acudiente_telefono"));
        add(u"acudiente_correo", t(u"acudiente_correo"));
    }
    return f;
}
