// The model catalogue in the real window, its models taken from 20,000 people (offscreen): cached
// catalogue on disk to the first grid frame, a search keystroke and a quick filter to the next
// frame swapped, scrolling frame times once the thumbnails are cached, and resident memory.
//
//   scripts/bench modelos_catalogo        (Release)
//   build/release/bench/bench_modelos_catalogo [people]

#include "../tests/support/personas_generadas.h"
#include "cuadros.h"
#include "screens/modelos/modelos_screen.h"
#include "screens/personas/persona_tarjeta.h"
#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/list_snapshot.h"
#include "services/lista_guardada.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

using namespace Qt::StringLiterals;

using namespace cuadros;

constexpr const char *kVista = "qrc:/Velmora/qml/screens/modelos/ModelosScreenView.qml";

int main(int argc, char *argv[]) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is measured
    if (esArranque(argc, argv))
        return arrancar(argc, argv, kVista, [](QQuickItem *vista) {
            QQuickItem *grid = buscar(vista, u"modelosGrid"_s);
            auto *screen = vista->property("screen").value<ModelosScreen *>();
            return grid && grid->isVisible() && screen && screen->mostrados() > 0;
        });
    QTemporaryDir casa;
    aislar(casa);
    QGuiApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 20000;
    sinServidor();
    cabeceraMemoria();
    pasoMemoria("started, fonts loaded");

    // The cache holds what the catalogue keeps of the list: its models.
    QVariantList modelos;
    for (const QVariant &p : personas_generadas::Generador(7).personas(n))
        if (PersonaTarjeta::esModelo(p.toMap()))
            modelos << p;
    const qsizetype numModelos = modelos.size();
    guardarGeneradas(QString::fromLatin1(ModelosScreen::kCache), std::move(modelos), casa);
    const QString archivo = DataCache::folder() + u"/cache_v1_"_s + ModelosScreen::kCache;
    std::printf("%d people, %lld models, cache file %.1f MB\n", n, qlonglong(numModelos),
                double(QFileInfo(archivo).size()) / 1e6);
    // The snapshot the program writes after a good answer, for the same catalogue.
    const QString clave = QString::fromLatin1(ModelosScreen::kCache);
    const QString dueno = ListSnapshot::owner(AppConfig::instance().baseAddress(), &AuthService::instance());
    {
        auto catalogo = std::make_shared<const ModelosCatalogo>(
            QCoro::waitFor(DataCache::loadJson(clave)).value_or(QJsonValue()).toArray());
        QCoro::waitFor(DataCache::saveSnapshot(clave, dueno, [catalogo] { return catalogo->instantanea(); }));
    }
    malloc_trim(0);
    std::printf("snapshot file %.1f MB\n",
                double(QFileInfo(ListSnapshot::path(DataCache::folder(), clave, dueno)).size()) / 1e6);

    const double mParse = parseDesnudo(archivo);
    if (mParse < 0)
        return 1;
    // The steps of the first frame that happen before the view, each on its own.
    std::optional<QJsonValue> leida;
    const double mLeer = medianaDe3(
        [&] { leida = QCoro::waitFor(DataCache::loadJson(QString::fromLatin1(ModelosScreen::kCache))); });
    const double mCatalogo =
        medianaDe3([&] { ModelosCatalogo catalogo(leida.value_or(QJsonValue()).toArray()); });
    leida.reset(); // not part of what the program holds
    // The snapshot's share of the first frame, and what follows it away from the UI thread.
    std::optional<ListSnapshot::Contents> copia;
    const double mCopia = medianaDe3([&] {
        copia = QCoro::waitFor(DataCache::loadSnapshot(clave, dueno));
        ModelosCatalogo primeros(copia.value_or(ListSnapshot::Contents()).head);
    });
    const double mResto = medianaDe3([&] {
        if (copia)
            QCoro::waitFor(ListaGuardada::prepararInstantanea<ModelosCatalogo>(
                *copia, ListaGuardada::decodificando<ModelosCatalogo>(
                            [](QJsonArray p) { return std::make_shared<const ModelosCatalogo>(p); })));
    });
    if (!copia)
        std::printf("the snapshot could not be read\n");
    const double mbMapeo = memoria().instantanea; // every page of it read by the decoding above
    copia.reset();
    malloc_trim(0);

    QQmlEngine engine;
    QQuickWindow ventana;
    abrirVentana(ventana, engine, QSize(1280, 800));
    pasoMemoria("QML engine, window, toolkit modules");

    QElapsedTimer desde;
    desde.start();
    QQuickItem *vista = abrirVista(engine, ventana, kVista);
    if (!vista)
        return 1;
    const double mCrear = ms(desde); // the view's objects made, before any frame or list
    pasoMemoria("the view created");
    auto *screen = vista->property("screen").value<ModelosScreen *>();
    QQuickItem *grid = buscar(vista, u"modelosGrid"_s);
    const double primerCuadro =
        primerCuadroCon(ventana, desde, [&] { return grid->isVisible() && screen->mostrados() > 0; });
    pasoMemoria("first grid frame (first models)");
    if (!esperar([&] { return screen->conChips(); }))
        std::printf("the whole catalogue did not arrive\n");
    pasoMemoria("whole catalogue in, grid shown");
    std::printf("  %-56s %9.1f MB\n", "alone: the snapshot mapped, all pages read", mbMapeo);
    linea("cached catalogue -> first grid frame", primerCuadro, "ms", 150);
    std::printf("%-58s %9.1f ms\n", "bare JSON parse of the same file (median of 5)", mParse);
    linea("ratio first frame / bare parse", primerCuadro / mParse, "x", 1.0);
    detalle("measured alone: cache entry read on the cache thread", mLeer);
    detalle("measured alone: catalogue prepared", mCatalogo);
    detalle("measured alone: snapshot opened, first models prepared", mCopia);
    detalle("measured alone: snapshot list decoded, catalogue prepared", mResto);
    detalle("part of it: the view created (before its first frame)", mCrear);

    buscar(vista, u"modelosSearch"_s)->forceActiveFocus();
    hastaElCuadro(ventana, desde);
    Serie teclas;
    teclear(ventana, u"maria"_s, 3, teclas);
    linea("search keystroke -> next frame (median)", teclas.mediana(), "ms", 16);
    linea("search keystroke -> next frame (worst)", teclas.maximo(), "ms", 16);

    Serie chips;
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        for (const char *valor : {"con_foto", "sin_foto", "menores", "todos"}) {
            QElapsedTimer t;
            t.start();
            screen->setFiltro(QString::fromLatin1(valor));
            chips.v.push_back(hastaElCuadro(ventana, t));
        }
    }
    linea("quick filter -> next frame (median)", chips.mediana(), "ms", 16);
    linea("quick filter -> next frame (worst)", chips.maximo(), "ms", 16);

    // Scrolling top to bottom, two rows of cards per frame; the first pass fills the thumbnail cache.
    const double fila = grid->property("cellHeight").toDouble();
    const Desplazamiento desplazamiento = medirDesplazamiento(
        ventana, grid, 2 * fila, 40 * fila, "resident memory, catalogue loaded and grid shown");
    // After every figure above, as the parse below, so that what it leaves behind is not counted
    // there: what the list itself takes, each part built alone (the catalogue shares the records).
    QJsonArray registros;
    std::shared_ptr<const ModelosCatalogo> soloCatalogo;
    const double mbRegistros = memoriaDe([&] { registros = registrosDe(archivo); });
    const double mbCatalogo =
        memoriaDe([&] { soloCatalogo = std::make_shared<const ModelosCatalogo>(registros); });
    registros = QJsonArray();
    soloCatalogo.reset();
    std::printf("  %-56s %9.1f MB\n", "alone: the records as decoded JSON (malloc)", mbRegistros);
    std::printf("  %-56s %9.1f MB\n", "alone: the catalogue over them (malloc)", mbCatalogo);
    // Last, so that the memory it leaves behind is not counted above: a thread of its own gets memory
    // no parse has touched yet, as the program's cache reader does when a list first opens.
    const double mFrio = parseEnFrio(archivo);
    std::printf("%-58s %9.1f ms\n", "bare JSON parse, first on a fresh thread (fresh memory)", mFrio);
    delete vista;
    const auto pantalla = [](QQuickItem *v) { return v->property("screen").value<ModelosScreen *>(); };
    const double mReabierta = reabrir(
        engine, ventana, kVista,
        [&](QQuickItem *v) {
            return buscar(v, u"modelosGrid"_s)->isVisible() && pantalla(v)->mostrados() > 0;
        },
        [&](QQuickItem *v) { return pantalla(v)->conChips(); });
    resumen({.primerCuadro = primerCuadro,
             .parse = mParse,
             .parseFrio = mFrio,
             .arranque = arranqueEnFrio(),
             .reabierta = mReabierta,
             .aparte = {{"measured alone: cache entry read on the cache thread", mLeer},
                        {"measured alone: catalogue prepared", mCatalogo},
                        {"measured alone: snapshot opened, first models prepared", mCopia},
                        {"measured alone: snapshot list decoded, catalogue prepared", mResto},
                        {"part of it: the view created (before its first frame)", mCrear}},
             .peores = {{"worst search keystroke -> next frame", teclas.maximo()},
                        {"worst quick filter -> next frame", chips.maximo()}},
             .desplazamiento = desplazamiento});
    return 0;
}
