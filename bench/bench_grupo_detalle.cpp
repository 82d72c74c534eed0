// A group detail with 40 students and a full-year calendar (~100 classes): from the moment the
// answer arrives to the first frame swapped in a window, against the 100 ms budget; then the
// classes tab to its first frame.
//
//   cmake --preset release && cmake --build build/release -j2 --target bench_grupo_detalle
//   QT_QPA_PLATFORM=offscreen build/release/bench/bench_grupo_detalle

#include "screens/grupos/grupo_detalle_screen.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/http_client.h"
#include "velmora_app.h"

#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The exit status depends on this budget: main returns 2 when the median time from answer to first
// frame is above it.
constexpr double budgetMs = 100.0;

// The answer of ver_grupo.php for a group meeting Monday and Wednesday, with a calendar of about
// two classes a week over a year, half of them still to come.
QByteArray answer() {
    // Every date is relative to the current day, so the group started six months ago and about
    // half of the year-long calendar is still ahead whenever the bench runs.
    const QDate hoy = QDate::currentDate();
    QJsonObject grupo{{"id", 1},
                      {"nombre", "Pasarela lunes y miércoles 5-7 pm"},
                      {"calendario", "A"},
                      {"semestre", "I"},
                      {"dias_semana", "Lunes, Miércoles"},
                      {"mensualidad", 250000},
                      {"fecha_inicio", hoy.addMonths(-6).toString("yyyy-MM-dd")},
                      {"graduado", false},
                      {"total_estudiantes", 40}};
    // Forty students with ids 500 to 539 and persona_id 1000 to 1039, all without a photo.
    QJsonArray estudiantes;
    for (int i = 0; i < 40; ++i)
        estudiantes.append(QJsonObject{{"id", 500 + i},
                                       {"nombre", QString("Estudiante %1 Apellido Segundo").arg(i + 1)},
                                       {"persona_id", 1000 + i},
                                       {"persona_foto", ""}});
    QJsonArray clases;
    // The calendar starts on the first Monday on or after the start date; the loop moves forward
    // one day at a time until dayOfWeek is 1.
    QDate d = hoy.addMonths(-6);
    while (d.dayOfWeek() != 1)
        d = d.addDays(1);
    // Odd n falls on Monday d and even n on Wednesday d + 2, and d moves a week ahead after each
    // even n. So n = 1 and n = 2 share a week, and 104 classes cover 52 weeks.
    for (int n = 1; n <= 104; ++n) {
        const QDate fecha = n % 2 ? d : d.addDays(2);
        if (n % 2 == 0)
            d = d.addDays(7);
        clases.append(QJsonObject{{"id", n},
                                  {"calendario", "A"},
                                  {"fecha", fecha.toString("yyyy-MM-dd")},
                                  {"numero_clase", n},
                                  {"semestre", "I"},
                                  {"titulo", QString("Clase %1: pasarela, postura y giro").arg(n)},
                                  {"enfoque", n % 3 ? "Pasarela" : "Expresión"}});
    }
    // Forty weekly attendance entries going back from today, each listing students 500 to 502 as
    // present.
    QJsonArray asistencias;
    for (int i = 0; i < 40; ++i)
        asistencias.append(QJsonObject{{"fecha", hoy.addDays(-7 * i).toString("yyyy-MM-dd")},
                                       {"presentes", QJsonArray{500, 501, 502}}});
    const QJsonObject root{{"ok", true},
                           {"grupo", grupo},
                           {"estudiantes", estudiantes},
                           {"clases", clases},
                           {"asistencias", asistencias},
                           {"notas", QJsonArray()}};
    // Compact JSON; its byte size is printed at the end.
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Waits for the window's next swapped frame; the time it took, in ms, since `since` started.
double untilNextFrame(QQuickWindow &window, const QElapsedTimer &since) {
    QEventLoop loop;
    double ms = -1;
    // The lambda captures ms and loop by reference. The disconnect below keeps later frames from
    // reaching it after these locals are gone.
    const auto c = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        ms = double(since.nsecsElapsed()) / 1e6;
        loop.quit();
    });
    // If no frame is swapped within 5 s, the loop still quits and the result stays -1, which then
    // enters the figures like any other time.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    // The connection is made before the update is requested, so the frame cannot be swapped before
    // anything is listening for it.
    window.requestUpdate();
    loop.exec();
    QObject::disconnect(c);
    return ms;
}

// Spins the event loop for ms milliseconds, so pending timers, socket events and renders are
// handled.
void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Depth-first and pre-order over the visual children. It returns the first item whose objectName
// matches, or null if none does.
QQuickItem *byName(QQuickItem *root, const QString &name) {
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = byName(child, name))
            return found;
    return nullptr;
}

struct Cifra {
    double mediana, minimo, maximo;
};

// The vector is a sorted copy. With the 9 runs used here, the median is element 4, the fifth
// fastest.
Cifra resumir(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(u"Basic"_s);
    VelmoraApp::loadBundledFonts();

    // A server that accepts and never answers: the detail waits, as it does for a real answer.
    QTcpServer silent;
    // Listens on any free local port. serverPort reports that port, so the screen's request
    // connects and then stays pending.
    silent.listen(QHostAddress::LocalHost);
    AppConfig::instance().setBaseAddress(u"http://127.0.0.1:%1"_s.arg(silent.serverPort()));
    AuthService::instance().updateUserData({{"nombre", "Ana"}, {"rol", "admin"}});

    const QByteArray body = answer();
    QQmlEngine engine;
    VelmoraApp::prepareEngine(engine);
    // The component is compiled once and instantiated on each run.
    QQmlComponent component(&engine, QUrl(u"qrc:/Velmora/qml/screens/grupos/GrupoDetalleScreenView.qml"_s));
    if (component.isError()) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow window;
    window.resize(1280, 800);
    window.show();

    std::vector<double> primero, clases;
    for (int run = 0; run < 9; ++run) {
        // Each run gets a new view, starting from its loading state. The unique_ptr deletes it at
        // the end of the iteration, before the next one is made.
        std::unique_ptr<QObject> object(component.createWithInitialProperties(
            {{"grupo", QVariantMap{{"id", 1}, {"nombre", "Pasarela lunes y miércoles 5-7 pm"}}}}));
        auto *view = qobject_cast<QQuickItem *>(object.get());
        view->setParentItem(window.contentItem());
        view->setSize(window.size());
        auto *screen = view->findChild<GrupoDetalleScreen *>();
        settle(100); // the spinner is on screen and the request is waiting
        // If loading is already false, the request has ended (for example because the connection
        // failed), and injecting the answer would not measure a first load.
        if (!screen->loading()) {
            std::fprintf(stderr, "the request ended early\n");
            return 1;
        }

        QElapsedTimer t;
        t.start();
        // The answer is handed straight to the screen, bypassing the network. The timer therefore
        // covers decoding the JSON, filling the models and rendering.
        screen->_recibir(HttpResponse{200, body, {}});
        primero.push_back(untilNextFrame(window, t));

        QQuickItem *tabs = byName(view, u"detailTabs"_s);
        t.restart();
        // Index 1 is taken as the classes tab, as the printed line says.
        tabs->setProperty("currentIndex", 1);
        clases.push_back(untilNextFrame(window, t));
        // Lets remaining work finish before the view is deleted.
        settle(50);
    }

    const Cifra a = resumir(primero);
    const Cifra b = resumir(clases);
    std::printf("answer (40 students, 104 classes) -> first frame  %7.2f ms (best %6.2f, worst %6.2f)  "
                "budget %.0f ms\n",
                a.mediana, a.minimo, a.maximo, budgetMs);
    std::printf("classes tab -> first frame                      %7.2f ms (best %6.2f, worst %6.2f)\n",
                b.mediana, b.minimo, b.maximo);
    std::printf("answer size %lld bytes\n", qlonglong(body.size()));
    // Exits 0 within budget and 2 over it; 1 is kept for setup failures.
    return a.mediana <= budgetMs ? 0 : 2;
}
