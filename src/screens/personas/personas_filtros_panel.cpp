/*
 * Holds the filter being edited in the side panel and derives everything the panel view draws from
 * it. The constructor copies the filter and takes the index, or an empty one when none is given.
 * It moves the age and height ranges into slider state and computes the option lists, per-value
 * counts and the matching total. Each chip tap builds a PersonasFiltro::Cambios, replaces m_f
 * through copyWith, recounts and emits changed, while slider moves only recount the total. mostrar
 * opens the sheet and yields final() only when the view answers a boolean true.
 */
#include "screens/personas/personas_filtros_panel.h"

#include "services/ui.h"
#include "utils/record.h"

#include <QPointer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Example: conCuenta("Modelos", 12) gives "Modelos · 12".
QString conCuenta(const QString &texto, int n) {
    return texto + u" · "_s + QString::number(n);
}

// std::lround rounds halves away from zero, so 17.5 shows as 18.
QString redondo(double v) {
    return QString::number(std::lround(v));
}

// The value sections in their order: title, record key, the filter's set.
struct Multi {
    const char *titulo;
    const char *clave;
    const char *dim;
};
// titulo is read as UTF-8, clave and dim as Latin-1. This order must match the four sets and count
// tables in multis() and the m_opciones slots.
constexpr std::array<Multi, 4> kMultis{{{"Color de ojos", "color_ojos", "ojos"},
                                        {"Color de cabello", "color_cabello", "cabello"},
                                        {"Tono de piel", "tono_piel", "piel"},
                                        {"Ciudad", "ciudad", "ciudad"}}};

// Removes the first equal value when present, otherwise appends it. Values therefore stay in the
// order they were tapped.
QStringList alternado(QStringList conjunto, const QString &valor) {
    if (!conjunto.removeOne(valor))
        conjunto.append(valor);
    return conjunto;
}

} // namespace

// m_cuantas goes through final(), which reads m_edad and m_estatura, so the ranges must be loaded
// before that line. The counts use m_f as given.
PersonasFiltrosPanel::PersonasFiltrosPanel(const PersonasFiltro &filtro,
                                           std::shared_ptr<const PersonasIndice> indice,
                                           const QVariantList &grupos, QObject *parent)
    : QObject(parent), m_f(filtro),
      m_indice(indice ? std::move(indice) : std::make_shared<const PersonasIndice>()), m_grupos(grupos) {
    if (const auto &r = filtro.rangoEdad()) {
        m_edad = {r->min, r->max};
        m_edadActiva = true;
    }
    if (const auto &r = filtro.estatura()) {
        m_estatura = {r->min, r->max};
        m_estaturaActiva = true;
    }
    for (size_t i = 0; i < kMultis.size(); ++i)
        m_opciones[i] = m_indice->opciones(QString::fromLatin1(kMultis[i].clave));
    m_conteos = m_indice->conteos(m_f);
    m_cuantas = m_indice->cuantas(final());
}

// The QPointer covers the panel being deleted while the sheet is open. Any answer but a boolean
// true, such as a cancel or a dismissal, gives nullopt and the caller keeps its filter.
QCoro::Task<std::optional<PersonasFiltro>> PersonasFiltrosPanel::mostrar(PersonasFiltrosPanel *panel) {
    QPointer guard(panel);
    const QVariantMap args{{u"panel"_s, QVariant::fromValue<QObject *>(panel)}};
    const QVariant respuesta = co_await Ui::instance().sheet(View::PersonasFiltros, args, Ui::SidePanel);
    if (!guard || respuesta.typeId() != QMetaType::Bool || !respuesta.toBool())
        co_return std::nullopt;
    co_return guard->final();
}

// While the sliders move, the ranges live outside m_f. final() puts them back, and an inactive
// range clears that dimension.
PersonasFiltro PersonasFiltrosPanel::final() const {
    PersonasFiltro::Cambios c;
    c.rangoEdad = m_edadActiva ? Cambio<RangoNum>(RangoNum{m_edad.first, m_edad.second})
                               : Cambio<RangoNum>(std::nullopt);
    c.estatura = m_estaturaActiva ? Cambio<RangoNum>(RangoNum{m_estatura.first, m_estatura.second})
                                  : Cambio<RangoNum>(std::nullopt);
    return m_f.copyWith(c);
}

QVariantMap PersonasFiltrosPanel::_chip(const QString &dim, const QVariant &valor, const QString &texto,
                                        bool sel) const {
    return {{u"dim"_s, dim}, {u"valor"_s, valor}, {u"texto"_s, texto}, {u"sel"_s, sel}};
}

// A chip is selected when the filter's single role equals its value. Tapping it again releases the
// role.
QVariantList PersonasFiltrosPanel::chipsRol() const {
    const QString rol = m_f.rol().value_or(QString());
    return {_chip(u"rol"_s, u"modelo"_s, conCuenta(u"Modelos"_s, m_conteos.modelos), rol == u"modelo"_s),
            _chip(u"rol"_s, u"estudiante"_s, conCuenta(u"Estudiantes"_s, m_conteos.estudiantes),
                  rol == u"estudiante"_s),
            _chip(u"rol"_s, u"sin_rol"_s, conCuenta(u"Sin rol"_s, m_conteos.sinRol), rol == u"sin_rol"_s)};
}

// Only "Sin grupo" carries a count; the other two are plain switches.
QVariantList PersonasFiltrosPanel::chipsGrupo() const {
    return {_chip(u"sinGrupo"_s, true, conCuenta(u"Sin grupo"_s, m_conteos.sinGrupo), m_f.sinGrupo()),
            _chip(u"soloActivos"_s, true, u"Solo activos"_s, m_f.soloActivos()),
            _chip(u"soloGraduados"_s, true, u"Solo graduados"_s, m_f.soloGraduados())};
}

// Matches the group search text, passed through norm, against each normalized name. Graduated
// groups and the rest are listed by separate calls. A group without an id gets -1 as its value,
// and a group missing from the counts shows 0.
QVariantList PersonasFiltrosPanel::_grupos(bool graduados) const {
    const QString q = PersonasFiltro::norm(m_qGrupo);
    QVariantList chips;
    for (const QVariant &g : m_grupos) {
        const QVariantMap grupo = g.toMap();
        const QString nombre = record::texto(grupo, u"nombre"_s);
        const bool graduado =
            record::flag(grupo, u"graduado"_s, record::FormaSi::Verdadero | record::FormaSi::Uno);
        if (graduado != graduados || !PersonasFiltro::norm(nombre).contains(q))
            continue;
        const qint64 id = record::entero(grupo, u"id"_s).value_or(-1);
        chips << _chip(u"grupo"_s, id, conCuenta(nombre, m_conteos.porGrupo.value(id)),
                       m_f.grupos().contains(id));
    }
    return chips;
}

QVariantList PersonasFiltrosPanel::chipsEdad() const {
    const QString edad = m_f.edad().value_or(QString());
    return {_chip(u"edad"_s, u"menor"_s, conCuenta(u"Menores"_s, m_conteos.menores), edad == u"menor"_s),
            _chip(u"edad"_s, u"mayor"_s, conCuenta(u"Mayores"_s, m_conteos.mayores), edad == u"mayor"_s)};
}

// The three divisions are fixed. A division missing from the counts shows 0.
QVariantList PersonasFiltrosPanel::chipsDivision() const {
    QVariantList chips;
    for (const QString &d : {u"Mujer"_s, u"Hombre"_s, u"Adolescente"_s})
        chips << _chip(u"division"_s, d, conCuenta(d, m_conteos.division.value(d)),
                       m_f.division().contains(d));
    return chips;
}

QVariantList PersonasFiltrosPanel::chipsFoto() const {
    const QString foto = m_f.foto().value_or(QString());
    return {_chip(u"foto"_s, u"con"_s, conCuenta(u"Con foto"_s, m_conteos.conFoto), foto == u"con"_s),
            _chip(u"foto"_s, u"sin"_s, conCuenta(u"Sin foto"_s, m_conteos.sinFoto), foto == u"sin"_s)};
}

QVariantList PersonasFiltrosPanel::chipsPortal() const {
    const QString portal = m_f.portal().value_or(QString());
    return {_chip(u"portal"_s, u"activado"_s, conCuenta(u"Activado"_s, m_conteos.portalActivado),
                  portal == u"activado"_s),
            _chip(u"portal"_s, u"no"_s, conCuenta(u"Sin activar"_s, m_conteos.portalSinActivar),
                  portal == u"no"_s)};
}

// desde and hasta are the slider limits, and pasos is their difference, so each step is one unit:
// age gives 5 to 60 with 55 steps. An active label reads like "Rango de edad: 18 – 25 años".
QVariantMap PersonasFiltrosPanel::_rango(const QString &titulo, const QString &unidad,
                                         std::pair<double, double> ends, bool activo, double desde,
                                         double hasta) const {
    const QString etiqueta =
        activo ? titulo + u": "_s + redondo(ends.first) + u" – "_s + redondo(ends.second) + u' ' + unidad
               : titulo + u": cualquiera"_s;
    return {{u"etiqueta"_s, etiqueta},
            {u"activo"_s, activo},
            {u"min"_s, ends.first},
            {u"max"_s, ends.second},
            {u"desde"_s, desde},
            {u"hasta"_s, hasta},
            {u"pasos"_s, hasta - desde},
            {u"minTexto"_s, redondo(ends.first)},
            {u"maxTexto"_s, redondo(ends.second)}};
}

QVariantMap PersonasFiltrosPanel::rangoEdad() const {
    return _rango(u"Rango de edad"_s, u"años"_s, m_edad, m_edadActiva, 5, 60);
}

QVariantMap PersonasFiltrosPanel::rangoEstatura() const {
    return _rango(u"Rango de estatura"_s, u"cm"_s, m_estatura, m_estaturaActiva, 140, 200);
}

// Sections with no known values are skipped. Each chip shows its value's count (0 when unknown)
// and is selected when its value is in the filter's set.
QVariantList PersonasFiltrosPanel::multis() const {
    const std::array<const QStringList *, 4> conjuntos{&m_f.ojos(), &m_f.cabello(), &m_f.piel(),
                                                       &m_f.ciudad()};
    const std::array<const QHash<QString, int> *, 4> cuentas{&m_conteos.ojos, &m_conteos.cabello,
                                                             &m_conteos.piel, &m_conteos.ciudad};
    QVariantList secciones;
    for (size_t i = 0; i < kMultis.size(); ++i) {
        if (m_opciones[i].isEmpty())
            continue;
        const QString dim = QString::fromLatin1(kMultis[i].dim);
        QVariantList chips;
        for (const QString &valor : m_opciones[i])
            chips << _chip(dim, valor, conCuenta(valor, cuentas[i]->value(valor)),
                           conjuntos[i]->contains(valor));
        secciones << QVariantMap{{u"titulo"_s, QString::fromUtf8(kMultis[i].titulo)}, {u"chips"_s, chips}};
    }
    return secciones;
}

// Counts the dimensions of final(), ranges included. Example: 1 gives "1 filtro activo", 3 gives
// "3 filtros activos".
QString PersonasFiltrosPanel::textoActivos() const {
    const int n = final().activos();
    if (n == 0)
        return u"Sin filtros"_s;
    const QString s = n == 1 ? QString() : u"s"_s;
    return QString::number(n) + u" filtro"_s + s + u" activo"_s + s;
}

// m_cuantas is the total under final(). Example: 1 gives "Ver 1 persona", 0 gives "Ver 0
// personas".
QString PersonasFiltrosPanel::textoVer() const {
    return u"Ver "_s + QString::number(m_cuantas) + u" persona"_s + (m_cuantas == 1 ? QString() : u"s"_s);
}

// No signal when the text is unchanged. The group chips read m_qGrupo on their next query.
void PersonasFiltrosPanel::setQGrupo(const QString &q) {
    if (q == m_qGrupo)
        return;
    m_qGrupo = q;
    emit changed();
}

// Segment 1 means yes and 2 means no. Any other segment, such as 0, clears the condition.
Cambio<bool> PersonasFiltrosPanel::_deTri(int segmento) {
    if (segmento == 1)
        return true;
    if (segmento == 2)
        return false;
    return std::nullopt;
}

// An unknown dimension returns before copyWith, so nothing is recounted and no signal is sent.
void PersonasFiltrosPanel::tocar(const QString &dim, const QVariant &valor) {
    const QString v = valor.toString();
    // Single choice: the selected chip tapped again releases the dimension.
    const auto unico = [&v](const std::optional<QString> &actual) {
        return actual == v ? Cambio<QString>(std::nullopt) : Cambio<QString>(v);
    };
    PersonasFiltro::Cambios c;
    if (dim == u"rol"_s)
        c.rol = unico(m_f.rol());
    else if (dim == u"edad"_s)
        c.edad = unico(m_f.edad());
    else if (dim == u"foto"_s)
        c.foto = unico(m_f.foto());
    else if (dim == u"portal"_s)
        c.portal = unico(m_f.portal());
    else if (dim == u"division"_s)
        c.division = alternado(m_f.division(), v);
    else if (dim == u"ojos"_s)
        c.ojos = alternado(m_f.ojos(), v);
    else if (dim == u"cabello"_s)
        c.cabello = alternado(m_f.cabello(), v);
    else if (dim == u"piel"_s)
        c.piel = alternado(m_f.piel(), v);
    else if (dim == u"ciudad"_s)
        c.ciudad = alternado(m_f.ciudad(), v);
    else if (dim == u"grupo"_s) {
        // Group ids toggle like the value sets, read from the chip value as an integer.
        QList<qint64> grupos = m_f.grupos();
        const qint64 id = valor.toLongLong();
        if (!grupos.removeOne(id))
            grupos.append(id);
        c.grupos = grupos;
    } else if (dim == u"sinGrupo"_s)
        c.sinGrupo = !m_f.sinGrupo();
    else if (dim == u"soloActivos"_s) {
        // "Solo activos" and "Solo graduados" exclude each other.
        c.soloActivos = !m_f.soloActivos();
        c.soloGraduados = false;
    } else if (dim == u"soloGraduados"_s) {
        c.soloGraduados = !m_f.soloGraduados();
        c.soloActivos = false;
    } else
        return;
    m_f = m_f.copyWith(c);
    _cambioFiltro();
}

// Moving a slider also switches its range on.
void PersonasFiltrosPanel::moverEdad(double min, double max) {
    m_edad = {min, max};
    m_edadActiva = true;
    _cambioRango();
}

void PersonasFiltrosPanel::activarEdad(bool activo) {
    m_edadActiva = activo;
    _cambioRango();
}

void PersonasFiltrosPanel::moverEstatura(double min, double max) {
    m_estatura = {min, max};
    m_estaturaActiva = true;
    _cambioRango();
}

void PersonasFiltrosPanel::activarEstatura(bool activo) {
    m_estaturaActiva = activo;
    _cambioRango();
}

void PersonasFiltrosPanel::setNewFace(int segmento) {
    m_f = m_f.copyWith({.newFace = _deTri(segmento)});
    _cambioFiltro();
}

void PersonasFiltrosPanel::setViaja(int segmento) {
    m_f = m_f.copyWith({.viaja = _deTri(segmento)});
    _cambioFiltro();
}

// Resets the filter through limpiar, then the panel's own range switches and group search text.
void PersonasFiltrosPanel::limpiarTodo() {
    m_f = m_f.limpiar();
    // The ranges are released; their ends stay where they were.
    m_edadActiva = false;
    m_estaturaActiva = false;
    m_qGrupo.clear();
    _cambioFiltro();
}

// The counts depend only on the chip filter, so range moves skip them. Every change recounts the
// total, which includes the ranges.
void PersonasFiltrosPanel::_cambioFiltro() {
    m_conteos = m_indice->conteos(m_f);
    _cambioRango();
}

void PersonasFiltrosPanel::_cambioRango() {
    m_cuantas = m_indice->cuantas(final());
    emit changed();
}
