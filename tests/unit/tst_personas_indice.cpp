// PersonasIndice against the literal rules of PersonasFiltro on generated lists (records of every
// shape included) and generated filters, and the filter sheet's counts.
#include "personas_generadas.h"
#include "personas_prueba.h"
#include "utils/personas_indice.h"
#include "utils/record.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;
using F = PersonasFiltro;

namespace {

// A fixed day, so results that depend on age come out the same whenever the test runs.
const QDate hoy(2025, 6, 15);
constexpr int numPersonas = 2000;
constexpr int numFiltros = 1000;

// Every dimension once, so the tests can loop over them; the array size must equal
// F::numDimensiones.
const std::array<F::Dimension, F::numDimensiones> dimensiones{
    F::Texto,    F::Rol,  F::Grupo,   F::Edad, F::Division, F::Foto,    F::Portal,
    F::Estatura, F::Ojos, F::Cabello, F::Piel, F::Ciudad,   F::NewFace, F::Viaja};

// Every dimension except d; passed as coincide's second argument, it leaves d as the only
// dimension checked.
F::Dimensiones todasMenos(F::Dimension d) {
    F::Dimensiones todas;
    for (F::Dimension x : dimensiones)
        todas |= x;
    return todas & ~F::Dimensiones(d);
}

// Every count of the filter sheet taken literally: one contar per chip.
ConteosFiltro conteosLiterales(const F &f, const QVariantList &ps, const PersonasIndice &ix) {
    using Pred = std::function<bool(const QVariantMap &)>;
    // Each count names its chip's dimension, so f's own choice in that dimension does not narrow
    // it, as conteosAreWhatEachChoiceLeaves checks against cuantas.
    const auto contar = [&](F::Dimension d, const Pred &pred) { return f.contar(ps, d, pred, hoy); };
    ConteosFiltro c;
    c.modelos = contar(F::Rol, [](const QVariantMap &p) { return F::roles(p).contains(u"modelo"_s); });
    c.estudiantes =
        contar(F::Rol, [](const QVariantMap &p) { return F::roles(p).contains(u"estudiante"_s); });
    c.sinRol = contar(F::Rol, [](const QVariantMap &p) { return F::roles(p).isEmpty(); });
    c.sinGrupo = contar(F::Grupo, [](const QVariantMap &p) { return !F::grupoId(p); });
    // Group ids are taken from the records themselves; only those with a count above zero are
    // inserted, so the QHash compares equal only if the index also leaves out empty groups.
    QSet<qint64> grupos;
    for (const QVariant &v : ps) {
        if (const std::optional<qint64> g = F::grupoId(v.toMap()))
            grupos.insert(*g);
    }
    for (qint64 g : std::as_const(grupos)) {
        if (const int n = contar(F::Grupo, [g](const QVariantMap &p) { return F::grupoId(p) == g; }); n > 0)
            c.porGrupo.insert(g, n);
    }
    // Minors are read through F::_b, so the loose forms true, 1 and "1" all count, as
    // roleCountsIgnoreTheRoleChoice shows.
    c.menores = contar(F::Edad, [](const QVariantMap &p) { return F::_b(p.value(u"es_menor_edad"_s)); });
    c.mayores = contar(F::Edad, [](const QVariantMap &p) { return !F::_b(p.value(u"es_menor_edad"_s)); });
    c.conFoto = contar(F::Foto, [](const QVariantMap &p) { return F::tieneFoto(p); });
    c.sinFoto = contar(F::Foto, [](const QVariantMap &p) { return !F::tieneFoto(p); });
    const auto activado = [](const QVariantMap &p) {
        return !record::texto(p, u"portal_activado_en"_s).isEmpty();
    };
    c.portalActivado = contar(F::Portal, activado);
    c.portalSinActivar = contar(F::Portal, [&](const QVariantMap &p) { return !activado(p); });
    // For each option the index offers for the key, counts records whose capitalised value equals
    // it; zero counts are left out, as with the groups.
    const auto valores = [&](F::Dimension d, const QString &clave, QHash<QString, int> &destino) {
        for (const QString &v : ix.opciones(clave)) {
            const int n =
                contar(d, [&](const QVariantMap &p) { return F::capitalizar(record::texto(p, clave)) == v; });
            if (n > 0)
                destino.insert(v, n);
        }
    };
    valores(F::Division, u"division"_s, c.division);
    valores(F::Ojos, u"color_ojos"_s, c.ojos);
    valores(F::Cabello, u"color_cabello"_s, c.cabello);
    valores(F::Piel, u"tono_piel"_s, c.piel);
    valores(F::Ciudad, u"ciudad"_s, c.ciudad);
    return c;
}

// Compares field by field, so a failure names the count that differs.
void compararConteos(const ConteosFiltro &a, const ConteosFiltro &b) {
    QCOMPARE(a.modelos, b.modelos);
    QCOMPARE(a.estudiantes, b.estudiantes);
    QCOMPARE(a.sinRol, b.sinRol);
    QCOMPARE(a.sinGrupo, b.sinGrupo);
    QCOMPARE(a.porGrupo, b.porGrupo);
    QCOMPARE(a.menores, b.menores);
    QCOMPARE(a.mayores, b.mayores);
    QCOMPARE(a.conFoto, b.conFoto);
    QCOMPARE(a.sinFoto, b.sinFoto);
    QCOMPARE(a.portalActivado, b.portalActivado);
    QCOMPARE(a.portalSinActivar, b.portalSinActivar);
    QCOMPARE(a.division, b.division);
    QCOMPARE(a.ojos, b.ojos);
    QCOMPARE(a.cabello, b.cabello);
    QCOMPARE(a.piel, b.piel);
    QCOMPARE(a.ciudad, b.ciudad);
}

} // namespace

// Checks PersonasIndice against F's literal methods over 2000 generated people plus four entries
// that are not objects, using 1000 generated filters and one empty filter.
class TstPersonasIndice : public QObject {
    Q_OBJECT

    QVariantList m_personas;
    QList<F> m_filtros;
    PersonasIndice m_indice;

private slots:
    void initTestCase() {
        personas_generadas::Generador gen(8, true);
        m_personas = gen.personas(numPersonas, 40);
        // Entries that are not objects at all read as records without keys.
        m_personas.insert(10, u"no soy una persona"_s);
        m_personas.insert(20, QVariant());
        m_personas.insert(30, QVariantList{1, 2});
        m_personas.insert(40, 7);
        for (int i = 0; i < numFiltros; ++i)
            m_filtros.append(gen.filtro(m_personas));
        // The empty filter comes last, at position 1000, which the step-4 loops reach.
        m_filtros.append(F());
        m_indice = PersonasIndice(m_personas, hoy);
    }

    // Every fourth filter, 251 of the 1001, is applied both ways; the row counts must match
    // exactly, while order is checked through the comparator.
    void aplicarAgreesWithLiteral() {
        int conFilas = 0;
        for (int k = 0; k < m_filtros.size(); k += 4) {
            const F &f = m_filtros[k];
            const QVariantList literal = f.aplicar(m_personas, hoy);
            const QList<int> filas = m_indice.aplicar(f);
            QCOMPARE(filas.size(), literal.size());
            conFilas += !filas.isEmpty();
            // Records equal on every sort key may come in any order: compare position by position
            // with the comparator, and check the index's order is sorted.
            for (qsizetype i = 0; i < filas.size(); ++i) {
                const QVariantMap p = m_personas[filas[i]].toMap();
                // A comparator result of 0 means both records tie on every sort key, which is all
                // a tie-tolerant comparison can demand.
                QCOMPARE(f._comparador(p, literal[i].toMap(), hoy), 0);
                if (i > 0)
                    QVERIFY(f._comparador(m_personas[filas[i - 1]].toMap(), p, hoy) <= 0);
            }
        }
        // The generated filters must exercise the rows, not only reject them all.
        QVERIFY2(conFilas > numFiltros / 16, qPrintable(QString::number(conFilas)));
    }

    void fallosAgreeWithLiteralPerDimension() {
        int fallosVistos = 0;
        for (int k = 0; k < m_filtros.size(); ++k) {
            const F &f = m_filtros[k];
            // fallos gives, for each record, the set of dimensions it fails under f.
            const QList<F::Dimensiones> fallos = m_indice.fallos(f);
            QCOMPARE(fallos.size(), m_personas.size());
            // Each filter against a rotating quarter of the records, each dimension on its own against
            // a fortieth: every record meets hundreds of filters and the literal side stays affordable.
            for (qsizetype i = k % 4; i < m_personas.size(); i += 4) {
                const QVariantMap p = m_personas[i].toMap();
                // A record matches the whole filter exactly when it fails no dimension.
                QCOMPARE(f.coincide(p, {}, hoy), fallos[i] == F::Dimensiones());
                if ((i + k) % 40 != 0)
                    continue;
                for (F::Dimension d : dimensiones) {
                    const bool pasa = f.coincide(p, todasMenos(d), hoy);
                    // With every other dimension ignored, a record must pass exactly when d is not
                    // in its failure set.
                    if (pasa == fallos[i].testFlag(d))
                        QFAIL(qPrintable(u"filter %1, record %2, dimension %3"_s.arg(k).arg(i).arg(int(d))));
                    fallosVistos += !pasa;
                }
            }
        }
        // More than 500 single-dimension failures must be seen, or the generated data would barely
        // test fallos.
        QVERIFY2(fallosVistos > 500, qPrintable(QString::number(fallosVistos)));
    }

    void conteosAgreeWithLiteralContar() {
        // One literal contar per chip is slow: a share of the list.
        const QVariantList parte = m_personas.mid(0, 400);
        // The index is built on the same 400 records, so its options and counts come from what the
        // literal side sees; filters 0, 100, ..., 1000 give 11 comparisons.
        const PersonasIndice ix(parte, hoy);
        for (int k = 0; k < m_filtros.size(); k += 100)
            compararConteos(ix.conteos(m_filtros[k]), conteosLiterales(m_filtros[k], parte, ix));
    }

    void conteosAreWhatEachChoiceLeaves() {
        // A chip's number is how many persons the list shows once that chip is chosen.
        for (int k = 0; k < m_filtros.size(); k += 4) {
            const F &filtro = m_filtros[k];
            const ConteosFiltro c = m_indice.conteos(filtro);
            // The role choice is cleared first, so each role chip's count is that of choosing that
            // role alone.
            const F sinRol = filtro.copyWith({.rol = std::nullopt});
            QCOMPARE(c.modelos, m_indice.cuantas(sinRol.copyWith({.rol = u"modelo"_s})));
            QCOMPARE(c.estudiantes, m_indice.cuantas(sinRol.copyWith({.rol = u"estudiante"_s})));
            QCOMPARE(c.sinRol, m_indice.cuantas(sinRol.copyWith({.rol = u"sin_rol"_s})));
            // Age chips ignore both the age choice and the age range, so both are cleared.
            const F sinEdad = filtro.copyWith({.edad = std::nullopt, .rangoEdad = std::nullopt});
            QCOMPARE(c.menores, m_indice.cuantas(sinEdad.copyWith({.edad = u"menor"_s})));
            QCOMPARE(c.mayores, m_indice.cuantas(sinEdad.copyWith({.edad = u"mayor"_s})));
            const F sinFoto = filtro.copyWith({.foto = std::nullopt});
            QCOMPARE(c.conFoto, m_indice.cuantas(sinFoto.copyWith({.foto = u"con"_s})));
            // Portal, like photo, takes one value, so setting "no" replaces any earlier choice
            // without clearing it first.
            QCOMPARE(c.portalSinActivar, m_indice.cuantas(filtro.copyWith({.portal = u"no"_s})));
            // Group chips ignore all four group fields together.
            const F sinGrupo = filtro.copyWith(
                {.grupos = QList<qint64>{}, .sinGrupo = false, .soloActivos = false, .soloGraduados = false});
            QCOMPARE(c.sinGrupo, m_indice.cuantas(sinGrupo.copyWith({.sinGrupo = true})));
            for (auto it = c.porGrupo.cbegin(); it != c.porGrupo.cend(); ++it)
                QCOMPARE(it.value(),
                         m_indice.cuantas(sinGrupo.copyWith({.grupos = QList<qint64>{it.key()}})));
            for (auto it = c.ciudad.cbegin(); it != c.ciudad.cend(); ++it)
                QCOMPARE(it.value(), m_indice.cuantas(filtro.copyWith({.ciudad = QStringList{it.key()}})));
        }
    }

    void opcionesAgreeWithLiteral() {
        for (const QString &clave :
             {u"division"_s, u"color_ojos"_s, u"color_cabello"_s, u"tono_piel"_s, u"ciudad"_s, u"nombres"_s})
            QCOMPARE(m_indice.opciones(clave), F::opciones(m_personas, clave));
    }

    // Roles: records 1 and 2 are models, 2 and 3 students, and 4 (empty list) and 5 (no key) have
    // no role, giving 2, 2, 2 whatever role is chosen; limiting to Medellín (records 2, 3, 5)
    // gives 1, 2, 1.
    void roleCountsIgnoreTheRoleChoice() {
        using personas_prueba::personas;
        const QVariantList ps = personas(R"([
            {"roles": ["modelo"], "ciudad": "Bello", "es_menor_edad": "1"},
            {"roles": ["modelo", "estudiante"], "ciudad": "Medellín", "es_menor_edad": 1},
            {"roles": ["estudiante"], "ciudad": "Medellín", "es_menor_edad": true},
            {"roles": [], "ciudad": "Bello"},
            {"ciudad": "Medellín", "es_menor_edad": "true"}])");
        const PersonasIndice ix(ps, hoy);
        const auto roles = [&ix](const F &f) {
            const ConteosFiltro c = ix.conteos(f);
            return QList<int>{c.modelos, c.estudiantes, c.sinRol};
        };
        QCOMPARE(roles(F()), (QList<int>{2, 2, 2}));
        QCOMPARE(roles(F().copyWith({.rol = u"modelo"_s})), (QList<int>{2, 2, 2}));
        QCOMPARE(roles(F().copyWith({.rol = u"sin_rol"_s})), (QList<int>{2, 2, 2}));
        QCOMPARE(roles(F().copyWith({.ciudad = QStringList{u"Medellín"_s}})), (QList<int>{1, 2, 1}));
        // Minors are those the "Menores" chip would show: true, 1 and "1".
        const ConteosFiltro c = ix.conteos(F().copyWith({.edad = u"menor"_s}));
        QCOMPARE(c.menores, 3);
        QCOMPARE(c.mayores, 2);
        QCOMPARE(c.ciudad.value(u"Medellín"_s), 2);
        QCOMPARE(c.ciudad.value(u"Bello"_s), 1);
    }

    void recordsAndIdsByPosition() {
        using personas_prueba::personas;
        const QVariantList ps = personas(R"([
            {"id": 7, "nombres": "Ana", "roles": ["modelo"], "estatura": null},
            {"id": "12"},
            {"nombres": "Sin id"},
            {"id": "x"}])");
        // Five positions are read from four records, so position 4 is past the end.
        const PersonasIndice ix(ps, hoy);
        // A record comes back as the map it was, whatever form the index keeps it in.
        QCOMPARE(ix.persona(0), ps[0].toMap());
        QCOMPARE(ix.persona(2), ps[2].toMap());
        QCOMPARE(ix.persona(4), QVariantMap());
        QCOMPARE(ix.persona(-1), QVariantMap());
        // ids come from numbers and numeric strings; a missing id, a non-numeric one and any
        // position out of range all give 0.
        QCOMPARE((QList<qint64>{ix.id(0), ix.id(1), ix.id(2), ix.id(3), ix.id(4), ix.id(-1)}),
                 (QList<qint64>{7, 12, 0, 0, 0, 0}));
    }

    // The list's text gives the index the list gives: the same rows for every filter, the same
    // records, the same text; written with spaces too.
    void theListsTextGivesTheSameIndex() {
        // The same list written as indented text, to check that whitespace does not change what
        // deTexto builds.
        const QByteArray suelto = QJsonDocument(m_indice.personas()).toJson(QJsonDocument::Indented);
        for (const QByteArray &texto : {m_indice.json(), suelto}) {
            const std::optional<PersonasIndice> ix = PersonasIndice::deTexto(texto, hoy);
            QVERIFY(ix);
            QCOMPARE(ix->size(), m_indice.size());
            for (int k = 0; k < m_filtros.size(); k += 20)
                QCOMPARE(ix->aplicar(m_filtros[k]), m_indice.aplicar(m_filtros[k]));
            for (qsizetype i = 0; i < m_indice.size(); ++i)
                QCOMPARE(ix->registro(i), m_indice.registro(i));
            QCOMPARE(ix->personas(), m_indice.personas());
        }
        // The index keeps the list's text, compact, and hands the records back as they came.
        QCOMPARE(QJsonDocument::fromJson(m_indice.json()).array(), m_indice.personas());
        QCOMPARE(m_indice.registro(0).toVariantMap(), m_personas[0].toMap());
    }

    // registros is the expected record count, or -1 when deTexto must refuse the text.
    void textThatIsNotAListOfRecordsIsRefused_data() {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<int>("registros"); // -1: refused
        QTest::newRow("empty list") << QByteArray(" [ ] ") << 0;
        // Braces, brackets, escaped quotes and an escaped backslash inside strings must not be
        // taken for structure: two records.
        QTest::newRow("braces and quotes inside strings")
            << QByteArray("[{\"n\":\"a}\\\"{b\",\"m\":[\"]\"]} , {\"n\":\"\\\\\"}]") << 2;
        QTest::newRow("no text") << QByteArray() << -1;
        QTest::newRow("an object") << QByteArray("{\"personas\":[]}") << -1;
        QTest::newRow("an element that is not an object") << QByteArray("[{\"id\":1},2]") << -1;
        QTest::newRow("a record that does not decode") << QByteArray("[{\"id\":1},{\"id\":tru}]") << -1;
        QTest::newRow("cut short") << QByteArray("[{\"id\":1},{\"id\"") << -1;
        QTest::newRow("a string left open") << QByteArray("[{\"id\":\"1}]") << -1;
        QTest::newRow("text after the list") << QByteArray("[{\"id\":1}] x") << -1;
        QTest::newRow("no comma") << QByteArray("[{\"id\":1}{\"id\":2}]") << -1;
        QTest::newRow("a comma too many") << QByteArray("[{\"id\":1},]") << -1;
        QTest::newRow("brackets crossed") << QByteArray("[{\"id\":[1}]]") << -1;
    }
    void textThatIsNotAListOfRecordsIsRefused() {
        QFETCH(QByteArray, texto);
        QFETCH(int, registros);
        const std::optional<PersonasIndice> ix = PersonasIndice::deTexto(texto, hoy);
        QCOMPARE(ix.has_value(), registros >= 0);
        if (!ix)
            return;
        QCOMPARE(ix->size(), registros);
        // An accepted text gives the same records as QJsonDocument's own parse of it.
        QCOMPARE(ix->personas(), QJsonDocument::fromJson(texto).array());
    }

    // A default-constructed index holds no records, and every query on it returns zero or empty.
    void emptyList() {
        const PersonasIndice ix;
        QVERIFY(ix.aplicar(F()).isEmpty());
        QCOMPARE(ix.cuantas(F()), 0);
        QCOMPARE(ix.conteos(F()).sinGrupo, 0);
        QVERIFY(ix.opciones(u"ciudad"_s).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstPersonasIndice)
#include "tst_personas_indice.moc"
