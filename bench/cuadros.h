#pragma once

// What the window benchmarks share: frame timing, series of figures, input events, memory.

#include "services/app_config.h"
#include "services/data_cache.h"
#include "velmora_app.h"
#include "widgets/card_slot.h"

#include <QColor>
#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QVariantList>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace cuadros {

inline double ms(const QElapsedTimer &t) {
    return double(t.nsecsElapsed()) / 1e6;
}

inline QQuickItem *buscar(QQuickItem *raiz, const QString &nombre) {
    if (!raiz)
        return nullptr;
    if (raiz->objectName() == nombre)
        return raiz;
    for (QQuickItem *hijo : raiz->childItems())
        if (QQuickItem *encontrado = buscar(hijo, nombre))
            return encontrado;
    return nullptr;
}

// Waits for the window's next swapped frame; the time from `desde` to it.
inline double hastaElCuadro(QQuickWindow &ventana, const QElapsedTimer &desde) {
    bool listo = false;
    double alCuadro = -1;
    const auto c = QObject::connect(&ventana, &QQuickWindow::frameSwapped, &ventana, [&] {
        if (!listo) {
            alCuadro = ms(desde);
            listo = true;
        }
    });
    ventana.update();
    QElapsedTimer limite;
    limite.start();
    while (!listo && limite.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Outside exec() nothing runs deleteLater: without this, every dropped card would stay.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QObject::disconnect(c);
    return alCuadro;
}

// Waits until `listo` holds on a swapped frame; the time from `desde` to that frame, -1 past 20 s.
template <typename Condicion>
double primerCuadroCon(QQuickWindow &ventana, const QElapsedTimer &desde, Condicion listo) {
    double alCuadro = -1;
    const auto c = QObject::connect(&ventana, &QQuickWindow::frameSwapped, &ventana, [&] {
        if (alCuadro < 0 && listo())
            alCuadro = ms(desde);
    });
    while (alCuadro < 0 && desde.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(c);
    return alCuadro;
}

// Runs the event loop until `listo` holds (at most 20 s); whether it did.
template <typename Condicion> bool esperar(Condicion listo) {
    QElapsedTimer limite;
    limite.start();
    while (!listo() && limite.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return listo();
}

struct Serie {
    std::vector<double> v;
    double mediana() {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    double maximo() const { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
    double p99() {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))];
    }
};

// A key pressed and released, delivered to the window as the platform would.
inline void tecla(QQuickWindow &ventana, int key, const QString &texto) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(&ventana, &press);
    QCoreApplication::sendEvent(&ventana, &release);
}

// Types `texto` into the focused field and erases it again, `vueltas` times: each key to its frame.
inline void teclear(QQuickWindow &ventana, const QString &texto, int vueltas, Serie &serie) {
    for (int vuelta = 0; vuelta < vueltas; ++vuelta) {
        for (QChar ch : texto) {
            QElapsedTimer t;
            t.start();
            tecla(ventana, 0, QString(ch));
            serie.v.push_back(hastaElCuadro(ventana, t));
        }
        for (int i = 0; i < texto.size(); ++i) {
            QElapsedTimer t;
            t.start();
            tecla(ventana, Qt::Key_Backspace, QString());
            serie.v.push_back(hastaElCuadro(ventana, t));
        }
    }
}

// The grid's rows and cards made and dropped while it scrolls: a reused row is neither, and its
// cards stay with it.
struct Delegados {
    QSet<QObject *> vivos;
    int hechos = 0;
    int soltados = 0;
    QSet<QObject *> tarjetas;
    int tarjetasHechas = 0;
    QObject guardia; // its connections end before the counts do
    void mirar(QQuickItem *grid) {
        const auto *lista = grid->property("flickable").value<QQuickItem *>();
        auto *contenido = lista ? lista->property("contentItem").value<QQuickItem *>() : nullptr;
        if (!contenido)
            return;
        for (QQuickItem *d : contenido->childItems()) {
            for (const QQuickItem *hijo : d->childItems()) // the row's slots are its child items only
                if (const auto *lugar = qobject_cast<const CardSlot *>(hijo);
                    lugar && lugar->item() && !tarjetas.contains(lugar->item())) {
                    QQuickItem *tarjeta = lugar->item();
                    tarjetas.insert(tarjeta);
                    ++tarjetasHechas;
                }
            if (vivos.contains(d))
                continue;
            vivos.insert(d);
            ++hechos;
            QObject::connect(d, &QObject::destroyed, &guardia, [this, d] {
                vivos.remove(d);
                ++soltados;
            });
        }
    }
};

// Scrolls `grid` from the top to `hasta`, `paso` pixels per frame, each frame's time into `cuadros`.
inline void recorrer(QQuickWindow &ventana, QQuickItem *grid, double paso, double hasta, Serie &cuadros,
                     Delegados *delegados = nullptr) {
    QElapsedTimer desde;
    desde.start();
    grid->setProperty("contentY", 0);
    hastaElCuadro(ventana, desde);
    if (delegados) {
        delegados->mirar(grid);
        delegados->hechos = 0;
        delegados->tarjetasHechas = 0;
    }
    for (double y = 0; y < hasta; y += paso) {
        QElapsedTimer t;
        t.start();
        grid->setProperty("contentY", y);
        cuadros.v.push_back(hastaElCuadro(ventana, t));
        if (delegados)
            delegados->mirar(grid);
    }
}

// Lets the asynchronous thumbnail decoding finish.
inline void dejarDecodificar() {
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
}

// A few small pictures on disk stand in for the photos; every person with a photo points at one.
inline void conFotosDePrueba(QVariantList &personas, const QTemporaryDir &casa) {
    QStringList fotos;
    for (int i = 0; i < 40; ++i) {
        QImage img(600, 800, QImage::Format_RGB32);
        img.fill(QColor::fromHsv((i * 37) % 360, 120, 200));
        const QString ruta = casa.filePath(QStringLiteral("foto%1.jpg").arg(i));
        img.save(ruta, "JPEG", 85);
        fotos << QUrl::fromLocalFile(ruta).toString();
    }
    for (qsizetype i = 0; i < personas.size(); ++i) {
        QVariantMap p = personas[i].toMap();
        if (!p.value(QStringLiteral("foto_principal")).toString().isEmpty())
            p.insert(QStringLiteral("foto_principal"), fotos[i % fotos.size()]);
        if (!p.value(QStringLiteral("foto_book_principal")).toString().isEmpty())
            p.insert(QStringLiteral("foto_book_principal"), fotos[(i + 7) % fotos.size()]);
        personas[i] = p;
    }
}

// The generated records with test photos, saved as the cache entry `nombre`; then they are dropped and
// their memory handed back, so the resident memory measured later is the program's own.
inline void guardarGeneradas(const QString &nombre, QVariantList personas, const QTemporaryDir &casa) {
    conFotosDePrueba(personas, casa);
    QCoro::waitFor(DataCache::save(nombre, personas));
    personas = QVariantList();
    malloc_trim(0);
}

// The program's style and fonts, and no server: every request is refused at once, so the lists come
// from the cache alone.
inline void sinServidor() {
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    VelmoraApp::loadBundledFonts();
    AppConfig::instance().setBaseAddress(QStringLiteral("http://127.0.0.1:9"));
}

// A shown window of the given size; then the toolkit's modules loaded once, as the running
// program's shell has them loaded before a section opens, so the figures are the section's own.
inline void abrirVentana(QQuickWindow &ventana, QQmlEngine &engine, QSize tamano, bool precargar = true) {
    VelmoraApp::prepareEngine(engine);
    // As in the program, whose window made in QML drives its engine's incubation: what a view may
    // make asynchronously (a list's buffered rows) is made between frames.
    engine.setIncubationController(ventana.incubationController());
    ventana.resize(tamano);
    ventana.show();
    while (!ventana.isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!precargar)
        return;
    QQmlComponent modulos(&engine);
    modulos.setData(
        "import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\nimport QtQuick.Dialogs\n"
        "import QtCore\nimport Velmora\nItem {}\n",
        QUrl(QStringLiteral("qrc:/Velmora/bench/modulos.qml")));
    delete modulos.create();
}

// The program's folders inside `casa`, so a run neither reads nor leaves anything in the user's.
// A process started by this one inherits the folders.
inline void aislar(const QTemporaryDir &casa) {
    qputenv("XDG_DATA_HOME", casa.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CACHE_HOME", casa.filePath(QStringLiteral("cache")).toUtf8());
    qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")).toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
}

// The benchmark started again as a new program that only opens the view over the cache left by this
// run; the time from starting it to the line it prints at its first grid frame (-1 if it failed).
constexpr const char *kArranque = "--arranque";

inline bool esArranque(int argc, char *argv[]) {
    return argc > 1 && qstrcmp(argv[1], kArranque) == 0;
}

inline double arranqueEnFrio() {
    QProcess programa;
    programa.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    programa.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kArranque)});
    double listo = -1;
    while (listo < 0 && programa.waitForReadyRead(30000))
        if (programa.readAll().contains("listo"))
            listo = ms(t);
    programa.waitForFinished(30000);
    return listo;
}

// The new program's side: the window and the view, as the running program opens them, then "listo".
template <typename Primero> int arrancar(int argc, char *argv[], const char *url, Primero primero) {
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    VelmoraApp::loadBundledFonts();
    AppConfig::instance().setBaseAddress(QStringLiteral("http://127.0.0.1:9"));
    QQmlEngine engine;
    QQuickWindow ventana;
    abrirVentana(ventana, engine, QSize(1280, 800), false);
    QQmlComponent componente(&engine, QUrl(QString::fromLatin1(url)));
    auto *vista = qobject_cast<QQuickItem *>(componente.create());
    if (!vista)
        return 1;
    vista->setParentItem(ventana.contentItem());
    vista->setSize(ventana.size());
    QElapsedTimer desde;
    desde.start();
    if (primerCuadroCon(ventana, desde, [&] { return primero(vista); }) < 0)
        return 1;
    std::printf("listo\n");
    std::fflush(stdout);
    delete vista;
    return 0;
}

// The bare parse of a cache file: read and decode the JSON, nothing else (median of 5; -1 if broken).
inline double parseDesnudo(const QString &archivo) {
    Serie parse;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        QFile f(archivo);
        if (!f.open(QIODevice::ReadOnly) || !QJsonDocument::fromJson(f.readAll()).isObject())
            return -1;
        parse.v.push_back(ms(t));
    }
    return parse.mediana();
}

// The same parse once on a thread of its own, as the program's cache reader meets it when a list
// first opens: every page of the result is touched for the first time (-1 if broken).
inline double parseEnFrio(const QString &archivo) {
    double t = -1;
    std::unique_ptr<QThread> hilo(QThread::create([&] {
        QElapsedTimer reloj;
        reloj.start();
        QFile f(archivo);
        if (f.open(QIODevice::ReadOnly) && QJsonDocument::fromJson(f.readAll()).isObject())
            t = ms(reloj);
    }));
    hilo->start();
    hilo->wait();
    return t;
}

// The median time of three runs of `paso`, in milliseconds.
template <typename Paso> double medianaDe3(Paso paso) {
    Serie s;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        paso();
        s.v.push_back(ms(t));
    }
    return s.mediana();
}

inline void detalle(const char *que, double valor) {
    std::printf("  %-56s %9.1f ms\n", que, valor);
}

// Creates the view of `url` filling the window; null (with the reason printed) if it fails.
inline QQuickItem *abrirVista(QQmlEngine &engine, QQuickWindow &ventana, const char *url) {
    QQmlComponent componente(&engine, QUrl(QString::fromLatin1(url)));
    auto *vista = qobject_cast<QQuickItem *>(componente.create());
    if (!vista) {
        std::printf("%s\n", qPrintable(componente.errorString()));
        return nullptr;
    }
    vista->setParentItem(ventana.contentItem());
    vista->setSize(ventana.size());
    return vista;
}

// The view opened again in the same engine, the first one gone: what only a process's first opening
// pays is paid (its types compiled, its fonts loaded, its thumbnails cached). The time to the first
// frame on which `listo(vista)` holds (-1 if broken); the view is dropped once `completo(vista)`
// holds, its whole list in.
template <typename Listo, typename Completo>
double reabrir(QQmlEngine &engine, QQuickWindow &ventana, const char *url, Listo listo, Completo completo) {
    QElapsedTimer desde;
    desde.start();
    hastaElCuadro(ventana, desde); // the first view's deferred deletions done
    desde.restart();
    const std::unique_ptr<QQuickItem> vista(abrirVista(engine, ventana, url));
    if (!vista)
        return -1;
    const double alCuadro = primerCuadroCon(ventana, desde, [&] { return listo(vista.get()); });
    esperar([&] { return completo(vista.get()); });
    return alCuadro;
}

inline void linea(const char *que, double valor, const char *unidad, double presupuesto) {
    std::printf("%-58s %9.1f %s   (budget %g %s)%s\n", que, valor, unidad, presupuesto, unidad,
                valor <= presupuesto ? "" : "  OVER");
}

inline long rssKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linea : f.readAll().split('\n'))
        if (linea.startsWith("VmRSS:"))
            return linea.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Where the resident memory lives, from the kernel's map of this process, and what malloc holds.
struct Memoria {
    double rss = 0;         // MB, everything resident
    double bibliotecas = 0; // code and data of the program and the shared libraries
    double anonima = 0;     // heap, stacks, anonymous maps: records, index, QML objects, images
    double instantanea = 0; // the snapshot file, mapped
    double fuentes = 0;     // font files and font caches, mapped
    double otros = 0;       // any other mapped file
    double enUso = 0;       // MB malloc has handed out and not got back
    double libre = 0;       // MB malloc keeps free in its arenas (resident or not)
};

inline Memoria memoria() {
    Memoria m;
    QFile f(QStringLiteral("/proc/self/smaps"));
    if (!f.open(QIODevice::ReadOnly))
        return m;
    double *destino = &m.anonima;
    for (const QByteArray &linea : f.readAll().split('\n')) {
        const QList<QByteArray> campos = linea.simplified().split(' ');
        if (campos.isEmpty() || campos.first().isEmpty())
            continue;
        if (!campos.first().endsWith(':')) { // a new mapping: address range, perms, offset, dev, inode, path
            const QByteArray ruta = campos.size() > 5 ? campos.mid(5).join(' ') : QByteArray();
            if (ruta.isEmpty() || ruta.startsWith('['))
                destino = &m.anonima;
            else if (ruta.contains("/snapshot_"))
                destino = &m.instantanea;
            else if (ruta.contains(".so") || ruta == QCoreApplication::applicationFilePath().toUtf8())
                destino = &m.bibliotecas;
            else if (ruta.contains("font") || ruta.endsWith(".ttf") || ruta.endsWith(".otf"))
                destino = &m.fuentes;
            else
                destino = &m.otros;
        } else if (campos.first() == "Rss:" && campos.size() > 1) {
            const double mb = campos.at(1).toDouble() / 1024;
            *destino += mb;
            m.rss += mb;
        }
    }
    const struct mallinfo2 mi = mallinfo2();
    m.enUso = double(mi.uordblks + mi.hblkhd) / (1024 * 1024);
    m.libre = double(mi.fordblks) / (1024 * 1024);
    return m;
}

inline void cabeceraMemoria() {
    std::printf("%-40s %7s %7s %7s %7s %7s %7s %8s %7s\n", "resident memory (MB) at each step", "RSS", "libs",
                "anon", "snapsh", "fonts", "files", "malloc", "free");
}

inline Memoria pasoMemoria(const char *paso) {
    const Memoria m = memoria();
    std::printf("  %-38s %7.1f %7.1f %7.1f %7.1f %7.1f %7.1f %8.1f %7.1f\n", paso, m.rss, m.bibliotecas,
                m.anonima, m.instantanea, m.fuentes, m.otros, m.enUso, m.libre);
    return m;
}

// The records of a cache file, decoded on this thread as the cache reader does.
inline QJsonArray registrosDe(const QString &archivo) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("data")).toArray();
}

// The memory malloc has handed out for what `hacer` builds and keeps (MB), `hacer` run alone.
template <typename Hacer> double memoriaDe(Hacer hacer) {
    malloc_trim(0);
    const double antes = memoria().enUso;
    hacer();
    return memoria().enUso - antes;
}

struct Desplazamiento {
    double p99 = 0;
    double piso = 0; // the repaint floor
    double memoriaMb = 0;
};

// Scrolls the whole grid a step per frame once the first `calentar` pixels have filled the thumbnail
// cache, and prints the frame times; then the resident memory.
inline Desplazamiento medirDesplazamiento(QQuickWindow &ventana, QQuickItem *grid, double paso,
                                          double calentar, const char *memoria) {
    const double alto = grid->property("contentHeight").toDouble() - grid->height();
    Serie calentado, desplazar;
    recorrer(ventana, grid, paso, std::min(alto, calentar), calentado);
    dejarDecodificar();
    Delegados delegados;
    recorrer(ventana, grid, paso, alto, desplazar, &delegados);
    std::printf("%-58s %9zu\n", "scroll frames measured", desplazar.v.size());
    std::printf("  %-56s %9d\n", "rows made during it (the rest reused)", delegados.hechos);
    std::printf("  %-56s %9d\n", "rows dropped during it", delegados.soltados);
    std::printf("  %-56s %9d\n", "cards made during it", delegados.tarjetasHechas);
    linea("scroll frame (median)", desplazar.mediana(), "ms", 16);
    linea("scroll frame (99th percentile)", desplazar.p99(), "ms", 16);
    linea("scroll frame (worst)", desplazar.maximo(), "ms", 16);
    // The same grid a third of the step per frame, over the part whose thumbnails are cached.
    Serie despacio;
    Delegados delegadosDespacio;
    recorrer(ventana, grid, paso / 3, std::min(alto, calentar), despacio, &delegadosDespacio);
    std::printf("  %-56s %9.1f ms\n", "a third of the step: scroll frame (99th percentile)", despacio.p99());
    std::printf("  %-56s %9d of %zu frames\n", "a third of the step: rows made", delegadosDespacio.hechos,
                despacio.v.size());
    std::printf("  %-56s %9d\n", "a third of the step: cards made", delegadosDespacio.tarjetasHechas);
    // The floor under every figure above: moving the grid by one pixel creates no card and binds
    // nothing, so the frame is only the repaint of the window.
    Serie repintar;
    for (int i = 0; i < 40; ++i) {
        QElapsedTimer t;
        t.start();
        grid->setProperty("contentY", alto / 2 + (i % 2));
        repintar.v.push_back(hastaElCuadro(ventana, t));
    }
    Desplazamiento d{desplazar.p99(), repintar.mediana(), double(rssKb()) / 1024};
    detalle("floor: repaint alone, grid moved 1 px (median)", d.piso);
    linea(memoria, d.memoriaMb, "MB", 150);
    cabeceraMemoria();
    pasoMemoria("grid scrolled, thumbnails cached");
    // How much of it is memory malloc holds free: handed back, it leaves the resident figure.
    malloc_trim(0);
    pasoMemoria("the same, malloc's free memory handed back");
    return d;
}

// What a list benchmark measured, for the closing summary.
struct Cifras {
    double primerCuadro = -1;
    double parse = -1;                                   // warm, median of 5
    double parseFrio = -1;                               // first on a fresh thread
    double arranque = -1;                                // a new program to its first grid frame
    double reabierta = -1;                               // the view opened again, see reabrir
    std::vector<std::pair<const char *, double>> aparte; // parts of the first frame measured alone
    std::vector<std::pair<const char *, double>> peores; // worst interaction -> next frame
    Desplazamiento desplazamiento;
};

// The figures side by side with the ratios that carry from one machine to another, each with its
// budget.
inline void resumen(const Cifras &c) {
    std::printf("-- summary (ratios carry between machines; milliseconds do not)\n");
    std::printf("%-58s %9.1f ms\n", "cached list -> first grid frame", c.primerCuadro);
    std::printf("%-58s %9.1f ms\n", "bare JSON parse of the same file (warm, median of 5)", c.parse);
    linea("ratio first frame / warm bare parse", c.primerCuadro / c.parse, "x", 1.0);
    for (const auto &[que, valor] : c.aparte)
        detalle(que, valor);
    detalle("alone: opened again (types, fonts loaded) -> frame", c.reabierta);
    std::printf("%-58s %9.1f x\n", "  ratio of that to the warm bare parse", c.reabierta / c.parse);
    std::printf("%-58s %9.1f ms\n", "repaint floor (grid moved 1 px, nothing rebound)",
                c.desplazamiento.piso);
    for (const auto &[que, valor] : c.peores) {
        std::printf("%-58s %9.1f ms\n", que, valor);
        linea("  ratio to the repaint floor", valor / c.desplazamiento.piso, "x", 2.0);
    }
    std::printf("%-58s %9.1f ms\n", "scroll frame (99th percentile)", c.desplazamiento.p99);
    linea("ratio scroll p99 / repaint floor", c.desplazamiento.p99 / c.desplazamiento.piso, "x", 1.5);
    linea("resident memory, list shown", c.desplazamiento.memoriaMb, "MB", 150);
    std::printf("%-58s %9.1f ms\n", "new program started -> its first grid frame", c.arranque);
    std::printf("%-58s %9.1f ms\n", "  beside: bare JSON parse (warm)", c.parse);
    std::printf("%-58s %9.1f ms\n", "  beside: bare JSON parse (fresh thread)", c.parseFrio);
}
} // namespace cuadros
