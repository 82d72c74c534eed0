// The people list in the real window at 20,000 people (offscreen): cached list on disk to the first
// grid frame against the bare JSON parse of the same file, input event to the next frame swapped
// (search keystroke, chip, sort), the filter panel to its first frame, scrolling frame times once
// the thumbnails are cached, and resident memory.
//
//   scripts/bench personas_lista        (Release)
//   build/release/bench/bench_personas_lista [people]

#include "../tests/support/personas_generadas.h"
#include "cuadros.h"
#include "screens/personas/personas_carga.h"
#include "screens/personas/personas_filtros_panel.h"
#include "screens/personas/personas_lista_modelo.h"
#include "screens/personas/personas_screen.h"
#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/list_snapshot.h"
#include "services/lista_guardada.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

#include <cmath>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

using namespace cuadros;

constexpr const char *kVista = "qrc:/Velmora/qml/screens/personas/PersonasScreenView.qml";

int main(int argc, char *argv[]) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is measured
    if (esArranque(argc, argv))
        return arrancar(argc, argv, kVista, [](QQuickItem *vista) {
            QQuickItem *grid = buscar(vista, u"personasGrid"_s);
            auto *screen = vista->property("screen").value<PersonasScreen *>();
            return grid && grid->isVisible() && screen && screen->mostradas() > 0;
        });
    QTemporaryDir casa;
    aislar(casa);
    QGuiApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 20000;
    sinServidor();
    cabeceraMemoria();
    pasoMemoria("started, fonts loaded");

    guardarGeneradas(u"personas"_s, personas_generadas::Generador(7).personas(n), casa);
    const QString archivo = DataCache::folder() + u"/cache_v1_personas"_s;
    std::printf("%d people, cache file %.1f MB\n", n, double(QFileInfo(archivo).size()) / 1e6);

    // The snapshot the program writes after a good answer, for the same list.
    const QString clave = QString::fromLatin1(PersonasScreen::kCache);
    const QString dueno = ListSnapshot::owner(AppConfig::instance().baseAddress(), &AuthService::instance());
    {
        auto indice = std::make_shared<const PersonasIndice>(
            QCoro::waitFor(DataCache::loadJson(clave)).value_or(QJsonValue()).toArray());
        QCoro::waitFor(
            DataCache::saveSnapshot(clave, dueno, [indice] { return PersonasCarga::instantanea(*indice); }));
    }
    malloc_trim(0);
    std::printf("snapshot file %.1f MB\n",
                double(QFileInfo(ListSnapshot::path(DataCache::folder(), clave, dueno)).size()) / 1e6);

    const double mParse = parseDesnudo(archivo);
    if (mParse < 0)
        return 1;
    // The steps of the first frame that happen before the view, each on its own.
    std::optional<QJsonValue> leida;
    const double mLeer = medianaDe3([&] { leida = QCoro::waitFor(DataCache::loadJson(u"personas"_s)); });
    const double mIndice = medianaDe3([&] { PersonasIndice indice(leida.value_or(QJsonValue()).toArray()); });
    leida.reset(); // not part of what the program holds
    // The snapshot's share of the first frame, and what follows it away from the UI thread.
    std::optional<ListSnapshot::Contents> copia;
    const double mCopia = medianaDe3([&] {
        copia = QCoro::waitFor(DataCache::loadSnapshot(clave, dueno));
        PersonasIndice primeras(copia.value_or(ListSnapshot::Contents()).head);
    });
    const double mResto = medianaDe3([&] {
        if (copia)
            QCoro::waitFor(
                ListaGuardada::prepararInstantanea<PersonasIndice>(*copia, PersonasCarga::indexarTexto));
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

    // Cached list -> first frame with the grid.
    QElapsedTimer desde;
    desde.start();
    QQuickItem *vista = abrirVista(engine, ventana, kVista);
    if (!vista)
        return 1;
    const double mCrear = ms(desde); // the view's objects made, before any frame or list
    pasoMemoria("the view created");
    auto *screen = vista->property("screen").value<PersonasScreen *>();
    QQuickItem *grid = buscar(vista, u"personasGrid"_s);
    const double primerCuadro =
        primerCuadroCon(ventana, desde, [&] { return grid->isVisible() && screen->mostradas() > 0; });
    pasoMemoria("first grid frame (first rows)");
    if (!esperar([&] { return screen->indice() && screen->indice()->size() == n; }))
        std::printf("the whole list did not arrive\n");
    pasoMemoria("whole list in, grid shown");
    std::printf("  %-56s %9.1f MB\n", "alone: the snapshot mapped, all pages read", mbMapeo);
    linea("cached list -> first grid frame", primerCuadro, "ms", 150);
    std::printf("%-58s %9.1f ms\n", "bare JSON parse of the same file (median of 5)", mParse);
    linea("ratio first frame / bare parse", primerCuadro / mParse, "x", 1.0);
    detalle("measured alone: cache entry read on the cache thread", mLeer);
    detalle("measured alone: index prepared", mIndice);
    detalle("measured alone: snapshot opened, first rows indexed", mCopia);
    detalle("measured alone: snapshot list decoded, index prepared", mResto);
    detalle("part of it: the view created (before its first frame)", mCrear);

    // One keystroke in the search field -> next frame.
    QQuickItem *campo = buscar(vista, u"searchField"_s);
    campo->forceActiveFocus();
    hastaElCuadro(ventana, desde);
    Serie teclas;
    teclear(ventana, u"maria"_s, 3, teclas);
    linea("search keystroke -> next frame (median)", teclas.mediana(), "ms", 16);
    linea("search keystroke -> next frame (worst)", teclas.maximo(), "ms", 16);

    // A chip (a filter answered by the panel, a chip removed from the bar) -> next frame.
    Serie chips;
    const QList<PersonasFiltro> filtros{
        PersonasFiltro().copyWith({.rol = u"modelo"_s}),
        PersonasFiltro().copyWith({.rol = u"modelo"_s, .ciudad = QStringList{"Medellín"}}),
        PersonasFiltro().copyWith({.foto = u"con"_s}),
        PersonasFiltro().copyWith({.estatura = RangoNum{160, 175}}), PersonasFiltro()};
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        for (const PersonasFiltro &f : filtros) {
            QElapsedTimer t;
            t.start();
            screen->_setFiltro(f);
            chips.v.push_back(hastaElCuadro(ventana, t));
        }
    }
    linea("chip toggle -> next frame (median)", chips.mediana(), "ms", 16);
    linea("chip toggle -> next frame (worst)", chips.maximo(), "ms", 16);

    Serie orden;
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        for (int o : {4, 4, 2, 3, 5, 1, 0}) {
            QElapsedTimer t;
            t.start();
            screen->elegirOrden(o);
            orden.v.push_back(hastaElCuadro(ventana, t));
        }
    }
    linea("sort change -> next frame (median)", orden.mediana(), "ms", 16);
    linea("sort change -> next frame (worst)", orden.maximo(), "ms", 16);

    // The parts of those frames, each alone: the query of the prepared index with no frame at all, and
    // the visible cards rebound to the rows they already show (nothing computed) to the next frame.
    Serie consulta;
    const std::shared_ptr<const PersonasIndice> indice = screen->indice();
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        for (const PersonasFiltro &f :
             filtros + QList<PersonasFiltro>{PersonasFiltro().copyWith({.texto = u"mar"_s}),
                                             PersonasFiltro().elegirOrden(OrdenPersonas::registro)}) {
            QElapsedTimer t;
            t.start();
            const QList<int> filas = indice->aplicar(f);
            consulta.v.push_back(ms(t));
            Q_UNUSED(filas);
        }
    }
    Serie reenlazar;
    for (int vuelta = 0; vuelta < 10; ++vuelta) {
        QElapsedTimer t;
        t.start();
        screen->modelo()->mostrar(indice, screen->modelo()->posiciones());
        reenlazar.v.push_back(hastaElCuadro(ventana, t));
    }
    // What the screen tells the view besides the rows: the chips and the sort menu, the count line.
    Serie senales, conteo;
    for (int vuelta = 0; vuelta < 10; ++vuelta) {
        QElapsedTimer t;
        t.start();
        emit screen->filtroChanged();
        emit screen->consultaCambiada();
        senales.v.push_back(hastaElCuadro(ventana, t));
        t.restart();
        emit screen->vistaChanged();
        conteo.v.push_back(hastaElCuadro(ventana, t));
    }
    detalle("alone: the query on the index, no frame (worst)", consulta.maximo());
    detalle("alone: visible cards rebound, same rows -> frame (median)", reenlazar.mediana());
    detalle("alone: visible cards rebound, same rows -> frame (worst)", reenlazar.maximo());
    detalle("alone: chips, sort menu, back to top -> frame (worst)", senales.maximo());
    detalle("alone: count line and empty state -> frame (worst)", conteo.maximo());

    // The filter panel with every count -> its first frame.
    Serie panel;
    QQmlComponent vistaPanel(&engine, QUrl(u"qrc:/Velmora/qml/screens/personas/PersonasFiltrosView.qml"_s));
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        QElapsedTimer t;
        t.start();
        auto *estado = new PersonasFiltrosPanel(screen->filtro(), screen->indice(), screen->grupos());
        auto *item = qobject_cast<QQuickItem *>(
            vistaPanel.createWithInitialProperties({{u"panel"_s, QVariant::fromValue<QObject *>(estado)}}));
        if (!item) {
            std::printf("%s\n", qPrintable(vistaPanel.errorString()));
            return 1;
        }
        item->setParentItem(ventana.contentItem());
        item->setZ(10);
        item->setSize(QSizeF(380, 800));
        item->setX(900);
        panel.v.push_back(hastaElCuadro(ventana, t));
        delete item;
        delete estado;
    }
    hastaElCuadro(ventana, desde);
    linea("filter panel with every count -> first frame (median)", panel.mediana(), "ms", 50);
    linea("filter panel with every count -> first frame (worst)", panel.maximo(), "ms", 50);

    // A thumbnail decoded alone, at the size the card asks for (80 px), on this thread.
    Serie decodificar;
    for (int i = 0; i < 40; ++i) {
        QElapsedTimer t;
        t.start();
        QImageReader lector(casa.filePath(u"foto%1.jpg"_s.arg(i)));
        lector.setScaledSize(QSize(80, 107));
        const QImage miniatura = lector.read();
        decodificar.v.push_back(ms(t));
        Q_UNUSED(miniatura);
    }
    detalle("alone: one thumbnail decoded at card size (median)", decodificar.mediana());
    std::printf("  %-56s %9d\n", "cards entering the grid per scroll step",
                int(3 * std::round(grid->width() / grid->property("cellWidth").toDouble())));

    // Scrolling top to bottom, a step per frame; the first pass fills the thumbnail cache.
    screen->_setFiltro(PersonasFiltro());
    hastaElCuadro(ventana, desde);
    const Desplazamiento desplazamiento =
        medirDesplazamiento(ventana, grid, 330 /* three rows of cards per frame */, 40 * 110.0 * 4,
                            "resident memory, list loaded and grid shown");
    // The card alone, away from the grid: made from its component with a row's data, and a made card
    // given another row, as a reused card is while scrolling.
    QQmlComponent componenteTarjeta(&engine, QUrl(u"qrc:/Velmora/qml/screens/personas/PersonaCard.qml"_s));
    PersonasListaModelo *filas = screen->modelo();
    const auto datosDe = [filas](int fila) {
        const QModelIndex i = filas->index(fila % filas->rowCount());
        return QVariantMap{{u"tarjeta"_s, filas->data(i, PersonasListaModelo::TarjetaRol)},
                           {u"foto"_s, filas->data(i, PersonasListaModelo::FotoRol)},
                           {u"seleccionada"_s, false}};
    };
    std::vector<QQuickItem *> tarjetas;
    Serie hacerTarjeta, darFila, darFilas;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer t;
        t.start();
        auto *tarjeta = qobject_cast<QQuickItem *>(componenteTarjeta.createWithInitialProperties(datosDe(i)));
        hacerTarjeta.v.push_back(ms(t));
        if (!tarjeta) {
            std::printf("%s\n", qPrintable(componenteTarjeta.errorString()));
            return 1;
        }
        tarjeta->setParentItem(ventana.contentItem());
        tarjeta->setSize(QSizeF(grid->property("cellWidth").toDouble() - 10, 100));
        tarjeta->setPosition(QPointF(0, 110.0 * i));
        tarjeta->setZ(20);
        tarjetas.push_back(tarjeta);
    }
    hastaElCuadro(ventana, desde);
    for (int vuelta = 1; vuelta <= 20; ++vuelta) {
        QElapsedTimer t;
        t.start();
        for (size_t i = 0; i < tarjetas.size(); ++i) {
            QElapsedTimer una;
            una.start();
            const QVariantMap datos = datosDe(int(vuelta * 37 + i * 101));
            tarjetas[i]->setProperty("tarjeta", datos.value(u"tarjeta"_s));
            tarjetas[i]->setProperty("foto", datos.value(u"foto"_s));
            darFila.v.push_back(ms(una));
        }
        darFilas.v.push_back(hastaElCuadro(ventana, t));
    }
    std::function<int(QObject *)> contar = [&contar](QObject *o) {
        int n = 1;
        for (QObject *hijo : o->children())
            n += contar(hijo);
        return n;
    };
    std::function<int(QQuickItem *)> contarItems = [&contarItems](QQuickItem *item) {
        int n = 1;
        for (QQuickItem *hijo : item->childItems())
            n += contarItems(hijo);
        return n;
    };
    std::printf("  %-56s %9d\n", "objects in one card (items)", contarItems(tarjetas.front()));
    std::printf("  %-56s %9d\n", "objects in one card (every QObject)", contar(tarjetas.front()));
    detalle("alone: one card made, no frame (median)", hacerTarjeta.mediana());
    detalle("alone: one card made, no frame (worst)", hacerTarjeta.maximo());
    detalle("alone: one made card given another row, no frame (median)", darFila.mediana());
    detalle("alone: one made card given another row, no frame (worst)", darFila.maximo());
    detalle("alone: 9 cards given other rows -> frame (median)", darFilas.mediana());
    detalle("alone: 9 cards given other rows -> frame (worst)", darFilas.maximo());
    for (QQuickItem *tarjeta : tarjetas)
        delete tarjeta;
    hastaElCuadro(ventana, desde);

    // After every figure above, as the parse below, so that what it leaves behind is not counted
    // there: what the list itself takes. The index keeps the records as their JSON text; the decoded
    // records beside it are what that saves.
    QJsonArray registros;
    std::shared_ptr<const PersonasIndice> soloIndice;
    const double mbRegistros = memoriaDe([&] { registros = registrosDe(archivo); });
    const double mbIndice =
        memoriaDe([&] { soloIndice = std::make_shared<const PersonasIndice>(registros); });
    registros = QJsonArray();
    soloIndice.reset();
    std::printf("  %-56s %9.1f MB\n", "alone: the records as decoded JSON (malloc)", mbRegistros);
    std::printf("  %-56s %9.1f MB\n", "alone: the index with the records' text (malloc)", mbIndice);
    // Last, so that the memory it leaves behind is not counted above: a thread of its own gets memory
    // no parse has touched yet, as the program's cache reader does when a list first opens.
    const double mFrio = parseEnFrio(archivo);
    std::printf("%-58s %9.1f ms\n", "bare JSON parse, first on a fresh thread (fresh memory)", mFrio);
    std::printf("%-58s %9.1f x\n", "ratio first frame / that parse", primerCuadro / mFrio);
    delete vista;
    const auto pantalla = [](QQuickItem *v) { return v->property("screen").value<PersonasScreen *>(); };
    const double mReabierta = reabrir(
        engine, ventana, kVista,
        [&](QQuickItem *v) {
            return buscar(v, u"personasGrid"_s)->isVisible() && pantalla(v)->mostradas() > 0;
        },
        [&](QQuickItem *v) { return pantalla(v)->indice() && pantalla(v)->indice()->size() == n; });
    resumen({.primerCuadro = primerCuadro,
             .parse = mParse,
             .parseFrio = mFrio,
             .arranque = arranqueEnFrio(),
             .reabierta = mReabierta,
             .aparte = {{"measured alone: cache entry read on the cache thread", mLeer},
                        {"measured alone: index prepared", mIndice},
                        {"measured alone: snapshot opened, first rows indexed", mCopia},
                        {"measured alone: snapshot list decoded, index prepared", mResto},
                        {"part of it: the view created (before its first frame)", mCrear}},
             .peores = {{"worst search keystroke -> next frame", teclas.maximo()},
                        {"worst chip toggle -> next frame", chips.maximo()},
                        {"worst sort change -> next frame", orden.maximo()}},
             .desplazamiento = desplazamiento});
    return 0;
}
