#pragma once

#include "view_test.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

class DemoServer;

// The program's whole window (qml/Main.qml) for end-to-end tests: what its screen stack shows and
// the screen objects inside it.
class AppWindow {
public:
    // Starts the demo server and the program against it with empty stores, as every end-to-end test
    // begins; false (the reason in the server's errorString) when the server would not start.
    static bool startAgainst(DemoServer &server);

    // Loads the window; false when it could not be made.
    bool open();

    QQuickWindow *window() const { return m_window; }
    ViewTest &viewTest() { return m_vt; }

    // The QML type of the screen on top of the stack, e.g. "MainScreenView"; "" when none.
    QString currentView() const;
    int depth() const;
    // A screen is sliding in or out; the stack takes no input meanwhile.
    bool busy() const;

    // The window's listener to the Ui service (a QML Connections). Tests switch it off while they
    // answer image picker requests themselves: Qt 6.4's file dialog crashes on opening offscreen.
    QObject *uiListener() const;

    // The newest object of that type anywhere in the window, or null.
    template <typename T> T *find() const {
        const QList<T *> all = m_window->findChildren<T *>();
        return all.isEmpty() ? nullptr : all.last();
    }

private:
    QQuickItem *stack() const;

    ViewTest m_vt;
    QQuickWindow *m_window = nullptr;
};
