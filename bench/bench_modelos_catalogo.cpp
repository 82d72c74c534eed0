// The model catalogue in the real window, its models taken from 20,000 people (offscreen): cached
// catalogue on disk to the first grid frame, a search keystroke and a quick filter to the next
// frame swapped, scrolling frame times once the thumbnails are cached, and resident memory.
//
//   scripts/bench modelos_catalogo        (Release)
//   build/release/bench/bench_modelos_catalogo [people]

#include "../tests/support/personas_generadas.h"
#include "cuadros.h"
#include "screens/modelos/modelos_screen.h"
#include "services/data_cache.h"
#include "screens/personas/persona_tarjeta.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

using namespace cuadros;

int main(int argc, char *argv[]) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is measured
    QTemporaryDir casa;
    aislar(casa);
    QGuiApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 20000;
    sinServidor();

    // The cache holds what the catalogue keeps of the list: its models.
    QVariantList modelos;
    for (const QVariant &p : personas_generadas::Generador(7).personas(n))
        if (PersonaTarjeta::esModelo(p.toMap()))
            modelos << p;
    conFotosDePrueba(modelos, casa);
    QCoro::waitFor(DataCache::save(QString::fromLatin1(ModelosScreen::kCache), modelos));
    const QString archivo = DataCache::folder() + QStringLiteral("/cache_v1_") + ModelosScreen::kCache;
    std::printf("%d people, %lld models, cache file %.1f MB\n", n, qlonglong(modelos.size()),
                double(QFileInfo(archivo).size()) / 1e6);
    const double mParse = parseDesnudo(archivo);
    if (mParse < 0)
        return 1;

    QQmlEngine engine;
    QQuickWindow ventana;
    abrirVentana(ventana, engine, QSize(1280, 800));

    QElapsedTimer desde;
    desde.start();
    QQuickItem *vista = abrirVista(engine, ventana, "qrc:/Velmora/qml/screens/modelos/ModelosScreenView.qml");
    if (!vista)
        return 1;
    auto *screen = vista->property("screen").value<ModelosScreen *>();
    QQuickItem *grid = buscar(vista, QStringLiteral("modelosGrid"));
    const double primerCuadro =
        primerCuadroCon(ventana, desde, [&] { return grid->isVisible() && screen->mostrados() > 0; });
    linea("cached catalogue -> first grid frame", primerCuadro, "ms", 150);
    std::printf("%-58s %9.1f ms\n", "bare JSON parse of the same file (median of 5)", mParse);

    buscar(vista, QStringLiteral("modelosSearch"))->forceActiveFocus();
    hastaElCuadro(ventana, desde);
    Serie teclas;
    teclear(ventana, QStringLiteral("maria"), 3, teclas);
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
    medirDesplazamiento(ventana, grid, 2 * fila, 40 * fila, "resident memory, catalogue loaded and grid shown");
    delete vista;
    return 0;
}
