// The people list in the real window at 20,000 people (offscreen): cached list on disk to the first
// grid frame against the bare JSON parse of the same file, input event to the next frame swapped
// (search keystroke, chip, sort), the filter panel to its first frame, scrolling frame times once
// the thumbnails are cached, and resident memory.
//
//   scripts/bench personas_lista        (Release)
//   build/release/bench/bench_personas_lista [people]

#include "../tests/support/personas_generadas.h"
#include "screens/personas/personas_filtros_panel.h"
#include "screens/personas/personas_screen.h"
#include "services/app_config.h"
#include "services/data_cache.h"
#include "velmora_app.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

QQuickItem *buscar(QQuickItem *raiz, const QString &nombre) {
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
double hastaElCuadro(QQuickWindow &ventana, const QElapsedTimer &desde) {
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
void tecla(QQuickWindow &ventana, int key, const QString &texto) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(&ventana, &press);
    QCoreApplication::sendEvent(&ventana, &release);
}

long rssKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linea : f.readAll().split('\n'))
        if (linea.startsWith("VmRSS:"))
            return linea.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

void linea(const char *que, double valor, const char *unidad, double presupuesto) {
    std::printf("%-58s %9.1f %s   (budget %g %s)%s\n", que, valor, unidad, presupuesto, unidad,
                valor <= presupuesto ? "" : "  OVER");
}

} // namespace

int main(int argc, char *argv[]) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is measured
    QTemporaryDir casa;
    qputenv("XDG_DATA_HOME", casa.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CACHE_HOME", casa.filePath(QStringLiteral("cache")).toUtf8());
    qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")).toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    QGuiApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 20000;
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    VelmoraApp::loadBundledFonts();
    // No server: the list comes from the cache alone (the request is refused at once).
    AppConfig::instance().setBaseAddress(QStringLiteral("http://127.0.0.1:9"));

    // A few small pictures on disk stand in for the photos (every row points at one of them).
    QStringList fotos;
    for (int i = 0; i < 40; ++i) {
        QImage img(600, 800, QImage::Format_RGB32);
        img.fill(QColor::fromHsv((i * 37) % 360, 120, 200));
        const QString ruta = casa.filePath(QStringLiteral("foto%1.jpg").arg(i));
        img.save(ruta, "JPEG", 85);
        fotos << QUrl::fromLocalFile(ruta).toString();
    }
    QVariantList personas = personas_generadas::Generador(7).personas(n);
    for (qsizetype i = 0; i < personas.size(); ++i) {
        QVariantMap p = personas[i].toMap();
        if (!p.value(QStringLiteral("foto_principal")).toString().isEmpty())
            p.insert(QStringLiteral("foto_principal"), fotos[i % fotos.size()]);
        if (!p.value(QStringLiteral("foto_book_principal")).toString().isEmpty())
            p.insert(QStringLiteral("foto_book_principal"), fotos[(i + 7) % fotos.size()]);
        personas[i] = p;
    }
    QCoro::waitFor(DataCache::save(QStringLiteral("personas"), personas));
    const QString archivo = DataCache::folder() + QStringLiteral("/cache_v1_personas");
    std::printf("%d people, cache file %.1f MB\n", n, double(QFileInfo(archivo).size()) / 1e6);

    // The bare parse of the same file: read and decode the JSON, nothing else.
    Serie parse;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        QFile f(archivo);
        f.open(QIODevice::ReadOnly);
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
        parse.v.push_back(ms(t));
        if (!doc.isObject())
            return 1;
    }

    QQmlEngine engine;
    VelmoraApp::prepareEngine(engine);
    QQuickWindow ventana;
    ventana.resize(1280, 800);
    ventana.show();
    while (!ventana.isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    // The section opens inside a running window whose engine has already loaded the toolkit's
    // modules for the shell; the same imports are loaded here first so the figure below is the
    // list's own cost, not the engine's start-up.
    {
        QQmlComponent modulos(&engine);
        modulos.setData("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\nimport QtQuick.Dialogs\n"
                        "import QtCore\nimport Velmora\nItem {}\n",
                        QUrl(QStringLiteral("qrc:/Velmora/bench/modulos.qml")));
        delete modulos.create();
    }

    // Cached list -> first frame with the grid.
    QElapsedTimer desde;
    desde.start();
    QQmlComponent componente(&engine, QUrl(QStringLiteral("qrc:/Velmora/qml/screens/personas/PersonasScreenView.qml")));
    auto *vista = qobject_cast<QQuickItem *>(componente.create());
    if (!vista) {
        std::printf("%s\n", qPrintable(componente.errorString()));
        return 1;
    }
    vista->setParentItem(ventana.contentItem());
    vista->setSize(QSizeF(1280, 800));
    auto *screen = vista->property("screen").value<PersonasScreen *>();
    QQuickItem *grid = buscar(vista, QStringLiteral("personasGrid"));
    double primerCuadro = -1;
    const auto c = QObject::connect(&ventana, &QQuickWindow::frameSwapped, &ventana, [&] {
        if (primerCuadro < 0 && grid->isVisible() && screen->mostradas() > 0)
            primerCuadro = ms(desde);
    });
    while (primerCuadro < 0 && desde.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(c);
    const double mParse = parse.mediana();
    linea("cached list -> first grid frame", primerCuadro, "ms", 150);
    std::printf("%-58s %9.1f ms\n", "bare JSON parse of the same file (median of 5)", mParse);
    linea("ratio first frame / bare parse", primerCuadro / mParse, "x", 1.5);

    // One keystroke in the search field -> next frame.
    QQuickItem *campo = buscar(vista, QStringLiteral("searchField"));
    campo->forceActiveFocus();
    hastaElCuadro(ventana, desde);
    Serie teclas;
    const QString texto = QStringLiteral("maria");
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        for (QChar ch : texto) {
            QElapsedTimer t;
            t.start();
            tecla(ventana, 0, QString(ch));
            teclas.v.push_back(hastaElCuadro(ventana, t));
        }
        for (int i = 0; i < texto.size(); ++i) {
            QElapsedTimer t;
            t.start();
            tecla(ventana, Qt::Key_Backspace, QString());
            teclas.v.push_back(hastaElCuadro(ventana, t));
        }
    }
    linea("search keystroke -> next frame (median)", teclas.mediana(), "ms", 16);
    linea("search keystroke -> next frame (worst)", teclas.maximo(), "ms", 16);

    // A chip (a filter answered by the panel, a chip removed from the bar) -> next frame.
    Serie chips;
    const QList<PersonasFiltro> filtros{
        PersonasFiltro().copyWith({.rol = QStringLiteral("modelo")}),
        PersonasFiltro().copyWith({.rol = QStringLiteral("modelo"), .ciudad = QStringList{"Medellín"}}),
        PersonasFiltro().copyWith({.foto = QStringLiteral("con")}),
        PersonasFiltro().copyWith({.estatura = RangoNum{160, 175}}),
        PersonasFiltro()};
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

    // The filter panel with every count -> its first frame.
    Serie panel;
    QQmlComponent vistaPanel(&engine, QUrl(QStringLiteral("qrc:/Velmora/qml/screens/personas/PersonasFiltrosView.qml")));
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        QElapsedTimer t;
        t.start();
        auto *estado = new PersonasFiltrosPanel(screen->filtro(), screen->indice(), screen->grupos());
        auto *item = qobject_cast<QQuickItem *>(
            vistaPanel.createWithInitialProperties({{QStringLiteral("panel"), QVariant::fromValue<QObject *>(estado)}}));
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

    // Scrolling top to bottom, a step per frame; the first pass fills the thumbnail cache.
    screen->_setFiltro(PersonasFiltro());
    hastaElCuadro(ventana, desde);
    const double paso = 330; // three rows of cards per frame
    const auto recorrer = [&](Serie &cuadros, double hasta) {
        grid->setProperty("contentY", 0);
        hastaElCuadro(ventana, desde);
        for (double y = 0; y < hasta; y += paso) {
            QElapsedTimer t;
            t.start();
            grid->setProperty("contentY", y);
            cuadros.v.push_back(hastaElCuadro(ventana, t));
        }
    };
    const double alto = grid->property("contentHeight").toDouble() - grid->height();
    Serie calentar, desplazar;
    recorrer(calentar, std::min(alto, 40 * 110.0 * 4));
    // Let the asynchronous thumbnail decoding finish.
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    recorrer(desplazar, alto);
    std::printf("%-58s %9zu\n", "scroll frames measured", desplazar.v.size());
    linea("scroll frame (median)", desplazar.mediana(), "ms", 16);
    linea("scroll frame (99th percentile)", desplazar.p99(), "ms", 16);
    linea("scroll frame (worst)", desplazar.maximo(), "ms", 16);

    linea("resident memory, list loaded and grid shown", double(rssKb()) / 1024, "MB", 250);
    delete vista;
    return 0;
}
