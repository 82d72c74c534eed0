// People search, chips, sort and filter-sheet counts at 20,000 people: the precomputed index
// against the rules applied literally to the records, each against the 16 ms frame.
//
//   cmake --preset release && cmake --build build/release -j2 --target bench_personas_filtro
//   build/release/bench/bench_personas_filtro [people]

#include "../tests/support/personas_generadas.h"
#include "utils/personas_indice.h"
#include "utils/record.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Every figure is also printed as a share of this frame, e.g. 4 ms is 0.25 frame.
constexpr double frameMs = 16.0;
// A fixed day, so rules that depend on age or dates pick the same people on every run.
const QDate hoy(2025, 6, 15);

// Times a single run, in milliseconds from nanoseconds.
double medirMs(const std::function<void()> &trabajo) {
    QElapsedTimer t;
    t.start();
    trabajo();
    return double(t.nsecsElapsed()) / 1e6;
}

struct Cifra {
    double mediana = 0;
    double minimo = 0;
};

// Median and best of several runs: the machine is shared, so one slow run should not decide the figure.
Cifra medianaMs(const std::function<void()> &trabajo, int veces = 7) {
    std::vector<double> ms;
    for (int i = 0; i < veces; ++i)
        ms.push_back(medirMs(trabajo));
    std::sort(ms.begin(), ms.end());
    // With 7 runs, element 3 is the median and the front is the best run.
    return {ms[size_t(veces / 2)], ms.front()};
}

// A literal of 0 or less leaves out the literal columns, as the prepare line does. Otherwise the
// ratio is printed, e.g. 0.8 ms against 400 ms gives 0.00200.
void linea(const char *que, Cifra opt, double literal) {
    std::printf("%-46s %8.2f ms (best %7.2f)  %5.2f frame", que, opt.mediana, opt.minimo,
                opt.mediana / frameMs);
    if (literal > 0)
        std::printf("   literal %8.1f ms  optimised/literal %.5f", literal, opt.mediana / literal);
    std::printf("\n");
}

// The worst step of a sequence of interactions, each one a new filter on the list.
void secuencia(const char *que, const PersonasIndice &ix, const QVariantList &personas,
               const QList<PersonasFiltro> &pasos) {
    // Starts at zero. The worst median and the worst best run are kept separately, so they may
    // come from different steps.
    Cifra peorOpt;
    double peorLit = 0;
    for (const PersonasFiltro &f : pasos) {
        int n = 0;
        const Cifra c = medianaMs([&] { n = int(ix.aplicar(f).size()); });
        peorOpt = {std::max(peorOpt.mediana, c.mediana), std::max(peorOpt.minimo, c.minimo)};
        int m = 0;
        // The literal rules are timed once per step, not as a median of 7.
        peorLit = std::max(peorLit, medirMs([&] { m = int(f.aplicar(personas, hoy).size()); }));
        // Both paths must return the same number of rows. A mismatch is printed, and the timing is
        // still reported.
        if (n != m)
            std::printf("  MISMATCH: %d rows against %d\n", n, m);
    }
    linea(que, peorOpt, peorLit);
}

// Every count the filter sheet shows, literally: one contar per chip.
int conteosLiterales(const PersonasFiltro &f, const QVariantList &personas, const PersonasIndice &ix) {
    using F = PersonasFiltro;
    using Pred = std::function<bool(const QVariantMap &)>;
    int chips = 0;
    // Each call adds one to chips and counts the people matching pred in dimension d under filter
    // f.
    const auto contar = [&](F::Dimension d, const Pred &pred) {
        ++chips;
        return f.contar(personas, d, pred, hoy);
    };
    int total = 0;
    total += contar(F::Rol, [](const QVariantMap &p) { return F::roles(p).contains("modelo"); });
    total += contar(F::Rol, [](const QVariantMap &p) { return F::roles(p).contains("estudiante"); });
    total += contar(F::Rol, [](const QVariantMap &p) { return F::roles(p).isEmpty(); });
    total += contar(F::Grupo, [](const QVariantMap &p) { return !F::grupoId(p); });
    // One chip per distinct group id found in the records; people without a group add nothing
    // here.
    QSet<qint64> grupos;
    for (const QVariant &p : personas)
        if (const auto g = F::grupoId(p.toMap()))
            grupos.insert(*g);
    for (qint64 g : grupos)
        total += contar(F::Grupo, [g](const QVariantMap &p) { return F::grupoId(p) == g; });
    total += contar(F::Edad, [](const QVariantMap &p) { return F::_b(p.value("es_menor_edad")); });
    total += contar(F::Edad, [](const QVariantMap &p) { return !F::_b(p.value("es_menor_edad")); });
    // One count per option, comparing the capitalised field text with the option.
    const auto valores = [&](F::Dimension d, const QString &clave, const QStringList &opciones) {
        for (const QString &v : opciones)
            total +=
                contar(d, [&](const QVariantMap &p) { return F::capitalizar(record::texto(p, clave)) == v; });
    };
    valores(F::Division, "division", {"Mujer", "Hombre", "Adolescente"});
    total += contar(F::Foto, [](const QVariantMap &p) { return F::tieneFoto(p); });
    total += contar(F::Foto, [](const QVariantMap &p) { return !F::tieneFoto(p); });
    total += contar(F::Portal,
                    [](const QVariantMap &p) { return !record::texto(p, "portal_activado_en").isEmpty(); });
    total += contar(F::Portal,
                    [](const QVariantMap &p) { return record::texto(p, "portal_activado_en").isEmpty(); });
    // The option lists come from the index, so the literal counts cover the same values the sheet
    // shows. Their lookup time is inside the literal figure.
    valores(F::Ojos, "color_ojos", ix.opciones("color_ojos"));
    valores(F::Cabello, "color_cabello", ix.opciones("color_cabello"));
    valores(F::Piel, "tono_piel", ix.opciones("tono_piel"));
    valores(F::Ciudad, "ciudad", ix.opciones("ciudad"));
    std::printf("  (%d chips, %d in total)\n", chips, total);
    return chips;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // A non-numeric argument gives 0, which the max turns into 1 person.
    const int n = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20000;
    const QVariantList personas = personas_generadas::Generador(20250615).personas(n);
    std::printf(
        "bench_personas_filtro: %d generated people; figures: median of 7 runs (best run), its share of\n"
        "the %.0f ms frame, the literal rules on the records (one run) and the ratio optimised/literal\n\n",
        n, frameMs);

    // The index is built 7 times, and the last one stays in ix for the steps below.
    PersonasIndice ix;
    linea("prepare the loaded list (once per load)", medianaMs([&] { ix = PersonasIndice(personas, hoy); }),
          0);

    const PersonasFiltro base;
    QList<PersonasFiltro> teclas;
    QString texto;
    // Five growing searches, g, go, gom, gome and gomez, each a copy of base.
    for (QChar c : u"gomez"_s) {
        texto += c;
        teclas.append(base.copyWith({.texto = texto}));
    }
    secuencia("search keystroke (g … gomez; worst)", ix, personas, teclas);

    // The city chip stays on while the role is switched on and then off. The later steps start
    // again from base.
    const PersonasFiltro medellin = base.copyWith({.ciudad = QStringList{"Medellín"}});
    secuencia("chip toggle (role, city, group, age…; worst)", ix, personas,
              {medellin, medellin.copyWith({.rol = "modelo"}), medellin.copyWith({.rol = std::nullopt}),
               base.copyWith({.grupos = QList<qint64>{12}, .sinGrupo = true}),
               base.copyWith({.edad = "menor"}), base.copyWith({.foto = "con"}),
               base.copyWith({.estatura = RangoNum{160, 175}}), base.copyWith({.soloActivos = true})});

    QList<PersonasFiltro> ordenes;
    // Orders 0 to 5, with descending order on the odd ones.
    for (int o = 0; o < 6; ++o)
        ordenes.append(base.copyWith({.orden = OrdenPersonas(o), .desc = o % 2 == 1}));
    secuencia("sort change (each order, whole list; worst)", ix, personas, ordenes);

    const PersonasFiltro hoja = medellin.copyWith({.rol = "estudiante", .edad = "mayor"});
    // The chip counts and the footer total are timed together, and both results are discarded.
    const Cifra conteosOpt = medianaMs([&] {
        const ConteosFiltro c = ix.conteos(hoja);
        (void)ix.cuantas(hoja);
        Q_UNUSED(c);
    });
    double conteosLit = 0;
    conteosLit = medirMs([&] { conteosLiterales(hoja, personas, ix); });
    linea("filter sheet: every chip count + footer", conteosOpt, conteosLit);
    // The index's cached value lists, against PersonasFiltro::opciones scanning the records.
    linea("filter sheet: value lists of 4 sections", medianaMs([&] {
              for (const char *clave : {"color_ojos", "color_cabello", "tono_piel", "ciudad"})
                  (void)ix.opciones(clave);
          }),
          medirMs([&] {
              for (const char *clave : {"color_ojos", "color_cabello", "tono_piel", "ciudad"})
                  (void)PersonasFiltro::opciones(personas, clave);
          }));
    return 0;
}
