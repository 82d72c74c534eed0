#pragma once

#include "services/nav_bus.h"
#include "view_test.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>

class DemoServer;
class PortalShell;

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
    // answer image picker requests themselves instead of driving the window's file dialog.
    QObject *uiListener() const;

    // Signs in on the sign-in screen as a user would and waits for the back office; false when it
    // did not open within `timeoutMs`.
    bool signIn(const QString &email, const QString &password, int timeoutMs = 20000);
    // The same for the portal (the portal switch on): false when its shell did not open in time.
    bool signInToPortal(const QString &email, const QString &password, int timeoutMs = 20000);
    // Signs the program's portal session out when it is signed in, so the next test starts at the
    // sign-in screen.
    static void signOutOfPortal();
    // The portal's shell once its first load is over; null when there is none or it did not finish.
    PortalShell *loadedPortalShell(int timeoutMs = 20000) const;

    // The first object of that type under the window's content, depth first: a screen inside a
    // section of the shell included. Null when there is none.
    template <typename T> T *screen() const { return screenUnder<T>(m_window->contentItem()); }

    // Asks the back office for the section and waits for its screen object; null when it did not
    // appear within `timeoutMs`.
    template <typename T> T *openSection(Section section, int timeoutMs = 5000) const {
        NavBus::goTo(section);
        T *found = nullptr;
        (void)QTest::qWaitFor([&] { return (found = screen<T>()) != nullptr; }, timeoutMs);
        return found;
    }

    // The newest object of that type anywhere in the window, or null.
    template <typename T> T *find() const {
        const QList<T *> all = m_window->findChildren<T *>();
        return all.isEmpty() ? nullptr : all.last();
    }

private:
    QQuickItem *stack() const;

    template <typename T> static T *screenUnder(QQuickItem *item) {
        if (T *own = item->findChild<T *>(QString(), Qt::FindDirectChildrenOnly))
            return own;
        for (QQuickItem *child : item->childItems())
            if (T *found = screenUnder<T>(child))
                return found;
        return nullptr;
    }

    ViewTest m_vt;
    QQuickWindow *m_window = nullptr;
};
