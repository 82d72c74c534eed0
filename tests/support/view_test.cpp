/*
 * Hosts QML views in one engine per ViewTest and catches QML complaints two ways: the engine's
 * warnings signal, and a process-wide message handler. The handler sends QML-related log lines to
 * the newest live ViewTest. g_sinks tracks the live instances, so the first installs the handler
 * and the last restores the previous one. loadFile() owns the roots it creates, loadView() also
 * places them in a window, and settle() waits for the window's picture to stop changing.
 */
#include "view_test.h"

#include "services/http_client.h"
#include "velmora_app.h"

#include <QElapsedTimer>
#include <QImage>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The live views' warning lists, newest last: views may overlap, and only the first one installs the
// handler (a second install would make the handler call itself).
QList<QStringList *> g_sinks;
QtMessageHandler g_previous = nullptr;

// A line counts when its category starts with qt.qml or is qml, or its text mentions .qml or
// starts with QQmlComponent:. Debug and info lines never count.
void collect(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    // Anything QML says at warning level or above is a failure of the view.
    if (!g_sinks.isEmpty() && type != QtDebugMsg && type != QtInfoMsg &&
        (QByteArray(context.category ? context.category : "").startsWith("qt.qml") ||
         message.contains(".qml"_L1) || message.startsWith("QQmlComponent:"_L1) ||
         QByteArray(context.category ? context.category : "") == "qml"))
        g_sinks.last()->append(message);
    // Every message still reaches the handler that was there before.
    if (g_previous)
        g_previous(type, context, message);
}
} // namespace

ViewTest::ViewTest() : m_engine(std::make_unique<QQmlEngine>()) {
    // The style and fonts apply process-wide, so they are set only once however many ViewTests are
    // made.
    static bool once = false;
    if (!once) {
        QQuickStyle::setStyle(u"Basic"_s);
        VelmoraApp::loadBundledFonts();
        once = true;
    }
    VelmoraApp::prepareEngine(*m_engine);
    if (g_sinks.isEmpty())
        g_previous = qInstallMessageHandler(collect);
    g_sinks.append(&m_warnings);
    QObject::connect(m_engine.get(), &QQmlEngine::warnings, m_engine.get(),
                     [this](const QList<QQmlError> &errors) {
                         for (const QQmlError &e : errors)
                             m_warnings << e.toString();
                     });
}

ViewTest::~ViewTest() {
    // Roots go before the window and the engine that their items and bindings depend on.
    qDeleteAll(m_roots);
    m_roots.clear();
    m_window.reset();
    m_engine.reset();
    // The screens' requests end before the next test, so none is left suspended when the program ends.
    (void)QTest::qWaitFor([] { return Http::waiting() == 0; });
    g_sinks.removeOne(&m_warnings);
    if (g_sinks.isEmpty())
        qInstallMessageHandler(g_previous);
}

QUrl ViewTest::moduleUrl(const QString &path) {
    return QUrl(u"qrc:/Velmora/"_s + path);
}

QObject *ViewTest::loadFile(const QString &path, const QVariantMap &properties) {
    QQmlComponent component(m_engine.get(), moduleUrl(path));
    if (component.isError()) {
        for (const QQmlError &e : component.errors())
            m_warnings << e.toString();
        return nullptr;
    }
    QObject *object = component.createWithInitialProperties(properties);
    if (!object) {
        for (const QQmlError &e : component.errors())
            m_warnings << e.toString();
        return nullptr;
    }
    m_roots << object;
    return object;
}

QQuickItem *ViewTest::loadView(const QString &view, const QVariantMap &properties, QSize size) {
    QObject *object = loadFile(u"qml/screens/"_s + view + u".qml"_s, properties);
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        if (object)
            m_warnings << u"%1 is not a visual item"_s.arg(view);
        return nullptr;
    }
    // One window per ViewTest, reused and resized for each later view.
    if (!m_window)
        m_window = std::make_unique<QQuickWindow>();
    m_window->resize(size);
    item->setParentItem(m_window->contentItem());
    item->setSize(size);
    m_window->show();
    return item;
}

void ViewTest::settle(QQuickWindow *window) {
    QImage last = window->grabWindow();
    QElapsedTimer since;
    since.start();
    (void)QTest::qWaitFor(
        [&] {
            // Only frames at least 80 ms apart are compared, and the clock restarts after each
            // grab. Two equal grabs in a row end the wait; after 3000 ms it gives up without
            // failing.
            if (since.elapsed() < 80)
                return false;
            const QImage now = window->grabWindow();
            const bool same = now == last;
            last = now;
            since.restart();
            return same;
        },
        3000);
}
