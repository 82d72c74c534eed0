#pragma once

#include <QDate>
#include <QFlags>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <concepts>
#include <functional>
#include <optional>

// Sort keys of the people list, in the order the sort menu offers them.
enum class OrdenPersonas { apellido, nombre, edad, estatura, registro, grupo };

// An inclusive range of real numbers (ages in years, heights in centimetres).
struct RangoNum {
    double min = 0;
    double max = 0;

    bool contiene(double v) const { return min <= v && v <= max; }
    friend bool operator==(const RangoNum &, const RangoNum &) = default;
};
size_t qHash(const RangoNum &rango, size_t seed = 0) noexcept;

// The argument of copyWith for a field that may be none: left out it keeps the field,
// std::nullopt clears it, a value sets it.
template <typename T> class Cambio {
public:
    Cambio() = default;
    Cambio(std::nullopt_t) : m_dado(true) {}
    Cambio(std::optional<T> valor) : m_dado(true), m_valor(std::move(valor)) {}
    template <std::convertible_to<T> U>
    Cambio(U &&valor) : m_dado(true), m_valor(T(std::forward<U>(valor))) {}

    std::optional<T> sobre(const std::optional<T> &actual) const { return m_dado ? m_valor : actual; }

private:
    bool m_dado = false;
    std::optional<T> m_valor;
};

struct FiltroActivo;

// One state of the people search: free text, thirteen filter dimensions and the sort order.
// An immutable value; every change makes a new one with copyWith.
//
// The members below implement the rules literally on the records. They are the reference: the
// people list runs the same rules through PersonasIndice, which precomputes per-record values
// once per loaded list.
class PersonasFiltro {
public:
    // The dimensions coincide and contar can leave out; each is also one bit of Dimensiones.
    enum Dimension : quint16 {
        Texto = 1 << 0,
        Rol = 1 << 1,
        Grupo = 1 << 2,
        Edad = 1 << 3,
        Division = 1 << 4,
        Foto = 1 << 5,
        Portal = 1 << 6,
        Estatura = 1 << 7,
        Ojos = 1 << 8,
        Cabello = 1 << 9,
        Piel = 1 << 10,
        Ciudad = 1 << 11,
        NewFace = 1 << 12,
        Viaja = 1 << 13,
    };
    Q_DECLARE_FLAGS(Dimensiones, Dimension)
    static constexpr int numDimensiones = 14;

    // Named arguments of copyWith, in field order: f.copyWith({.rol = "modelo", .desc = true}).
    // Sets are given as lists; repeated values are dropped.
    struct Cambios {
        std::optional<QString> texto{};
        Cambio<QString> rol{};
        std::optional<QList<qint64>> grupos{};
        std::optional<bool> sinGrupo{};
        std::optional<bool> soloActivos{};
        std::optional<bool> soloGraduados{};
        Cambio<QString> edad{};
        Cambio<RangoNum> rangoEdad{};
        std::optional<QStringList> division{};
        Cambio<QString> foto{};
        Cambio<QString> portal{};
        Cambio<RangoNum> estatura{};
        std::optional<QStringList> ojos{};
        std::optional<QStringList> cabello{};
        std::optional<QStringList> piel{};
        std::optional<QStringList> ciudad{};
        Cambio<bool> newFace{};
        Cambio<bool> viaja{};
        std::optional<OrdenPersonas> orden{};
        std::optional<bool> desc{};
    };

    PersonasFiltro() = default;

    PersonasFiltro copyWith(const Cambios &c) const;
    // Every filter dimension back to its default; the search text and the order stay.
    PersonasFiltro limpiar() const;
    // The sort menu's choice: the current order flips the direction; another order starts
    // descending for `registro` (newest first) and ascending otherwise.
    PersonasFiltro elegirOrden(OrdenPersonas orden) const;

    bool hayFiltros() const { return activos() > 0; }
    int activos() const;
    int activosFisicos() const;
    // One removable chip per active condition, labelled with the group names where known.
    QList<FiltroActivo> resumen(const QHash<qint64, QString> &nombresGrupo = {}) const;

    QVariantList aplicar(const QVariantList &personas, const QDate &hoy = QDate::currentDate()) const;
    bool coincide(const QVariantMap &p, Dimensiones ignorar = {},
                  const QDate &hoy = QDate::currentDate()) const;
    int contar(const QVariantList &personas, Dimension dimension,
               const std::function<bool(const QVariantMap &)> &predicado,
               const QDate &hoy = QDate::currentDate()) const;
    static QStringList opciones(const QVariantList &personas, const QString &clave);
    // Negative, zero or positive as `a` sorts before, with or after `b`.
    int _comparador(const QVariantMap &a, const QVariantMap &b, const QDate &hoy) const;

    static std::optional<qint64> edadDe(const QVariantMap &p, const QDate &hoy = QDate::currentDate());
    static std::optional<double> estaturaCm(const QVariantMap &p);
    static bool tieneFoto(const QVariantMap &p);
    static std::optional<qint64> grupoId(const QVariantMap &p);
    static QStringList roles(const QVariantMap &p);
    static bool _b(const QVariant &v);
    static QString norm(const QString &s);
    static QString capitalizar(const QString &s);

    const QString &texto() const { return m_texto; }
    const std::optional<QString> &rol() const { return m_rol; }
    const QList<qint64> &grupos() const { return m_grupos; }
    bool sinGrupo() const { return m_sinGrupo; }
    bool soloActivos() const { return m_soloActivos; }
    bool soloGraduados() const { return m_soloGraduados; }
    const std::optional<QString> &edad() const { return m_edad; }
    const std::optional<RangoNum> &rangoEdad() const { return m_rangoEdad; }
    const QStringList &division() const { return m_division; }
    const std::optional<QString> &foto() const { return m_foto; }
    const std::optional<QString> &portal() const { return m_portal; }
    const std::optional<RangoNum> &estatura() const { return m_estatura; }
    const QStringList &ojos() const { return m_ojos; }
    const QStringList &cabello() const { return m_cabello; }
    const QStringList &piel() const { return m_piel; }
    const QStringList &ciudad() const { return m_ciudad; }
    const std::optional<bool> &newFace() const { return m_newFace; }
    const std::optional<bool> &viaja() const { return m_viaja; }
    OrdenPersonas orden() const { return m_orden; }
    bool desc() const { return m_desc; }

    // Sets compare as sets, whatever order their values were added in.
    bool operator==(const PersonasFiltro &otro) const;

private:
    friend class PersonasIndice;

    // The readers on values already taken from a record.
    static std::optional<qint64> _edadDe(const QVariant &edad, const QVariant &nacimiento, const QDate &hoy);
    static std::optional<double> _estaturaCm(const QVariant &estatura);
    static bool _tieneFoto(const QVariant &foto, const QVariant &fotoBook);

    // Dimension rules on values already read from a record, shared with PersonasIndice.
    bool _dimRol(bool modelo, bool estudiante, bool sinRoles) const;
    bool _dimGrupo(std::optional<qint64> grupo, bool graduado) const;
    bool _dimEdad(bool menor, std::optional<qint64> edad) const;
    bool _dimFoto(bool conFoto) const;
    bool _dimPortal(bool activado) const;
    bool _dimEstatura(std::optional<double> cm) const;
    static bool _dimBool(const std::optional<bool> &requerido, bool valor);
    static bool _enConjunto(const QStringList &conjunto, const QString &valor);
    bool _filtraGrupo() const;
    // The sort rules over any source of sort keys: the records themselves or precomputed ranks.
    template <typename Claves> int _compararClaves(const Claves &a, const Claves &b) const;
    // Distinct option values in their display order.
    static QStringList _enOrdenDeOpciones(QStringList valores);
    int _flip(int comparacion) const { return m_desc ? -comparacion : comparacion; }

    QString m_texto;
    std::optional<QString> m_rol;
    QList<qint64> m_grupos;
    bool m_sinGrupo = false;
    bool m_soloActivos = false;
    bool m_soloGraduados = false;
    std::optional<QString> m_edad;
    std::optional<RangoNum> m_rangoEdad;
    QStringList m_division;
    std::optional<QString> m_foto;
    std::optional<QString> m_portal;
    std::optional<RangoNum> m_estatura;
    QStringList m_ojos;
    QStringList m_cabello;
    QStringList m_piel;
    QStringList m_ciudad;
    std::optional<bool> m_newFace;
    std::optional<bool> m_viaja;
    OrdenPersonas m_orden = OrdenPersonas::apellido;
    bool m_desc = false;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(PersonasFiltro::Dimensiones)

// One chip of the active-filter bar: its label, and the filter without that one condition.
struct FiltroActivo {
    QString etiqueta;
    std::function<PersonasFiltro()> quitar;
};

namespace personas_filtro_detalle {
inline int tresVias(const QString &a, const QString &b) {
    return QString::compare(a, b);
}
template <typename T> int tresVias(const T &a, const T &b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}
} // namespace personas_filtro_detalle

// Claves provides, for one record: apellidoNombre(), nombreApellido(), registro(), grupo() (text
// keys or their ranks), grupoVacio(), edad() and estatura() (optional numbers).
template <typename Claves> int PersonasFiltro::_compararClaves(const Claves &a, const Claves &b) const {
    using personas_filtro_detalle::tresVias;
    const auto porApellido = [&] { return _flip(tresVias(a.apellidoNombre(), b.apellidoNombre())); };
    // Records without the number go last in both directions.
    const auto conFaltantes = [&](const auto &x, const auto &y) {
        if (!x || !y)
            return int(!x) - int(!y);
        const int c = _flip(tresVias(*x, *y));
        return c != 0 ? c : porApellido();
    };
    switch (m_orden) {
    case OrdenPersonas::apellido:
        return porApellido();
    case OrdenPersonas::nombre:
        return _flip(tresVias(a.nombreApellido(), b.nombreApellido()));
    case OrdenPersonas::edad:
        return conFaltantes(a.edad(), b.edad());
    case OrdenPersonas::estatura:
        return conFaltantes(a.estatura(), b.estatura());
    case OrdenPersonas::registro: {
        const int c = _flip(tresVias(a.registro(), b.registro()));
        return c != 0 ? c : porApellido();
    }
    case OrdenPersonas::grupo: {
        // A person without group name goes last in both directions.
        if (a.grupoVacio() != b.grupoVacio())
            return a.grupoVacio() ? 1 : -1;
        const int c = _flip(tresVias(a.grupo(), b.grupo()));
        return c != 0 ? c : porApellido();
    }
    }
    return 0;
}
