#pragma once

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <memory>

// Loads QML views offscreen the way the program does and collects every QML warning or error,
// so a view test can fail on any of them.
class ViewTest {
public:
    ViewTest();
    ~ViewTest();

    QQmlEngine &engine() { return *m_engine; }

    // A view under qml/screens, e.g. "auth/LoginScreenView", placed in a window of the given size.
    QQuickItem *loadView(const QString &view, const QVariantMap &properties = {}, QSize size = {1280, 800});
    // Any QML file of the module, e.g. "qml/Main.qml"; returns the root object.
    QObject *loadFile(const QString &path, const QVariantMap &properties = {});

    QQuickWindow *window() { return m_window.get(); }
    // Everything the QML engine complained about so far.
    QStringList warnings() const { return m_warnings; }

    static QUrl moduleUrl(const QString &path);
    // Waits until two pictures of the window a few frames apart are the same: the entry animations
    // and focus marks have ended (an endless animation gives up after 3 s).
    static void settle(QQuickWindow *window);

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QList<QObject *> m_roots;
    QStringList m_warnings;
};

// Fails the current test when the engine reported anything.
#define VIEW_VERIFY_NO_WARNINGS(vt)                                                                          \
    QVERIFY2((vt).warnings().isEmpty(), qPrintable((vt).warnings().join('\n')))
