#pragma once

#include "services/view_registry.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

class QQmlEngine;
class QJSEngine;
class QCoreApplication;

// The root object: chooses the bottom screen of the window from the two session services and
// re-chooses it on every change they announce.
class VelmoraApp : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The view (under qml/screens) that is the root screen now.
    Q_PROPERTY(QString rootView READ rootView NOTIFY rootViewChanged)
    // True while someone is signed in: a flow open on top of the sign-in screen (first-time
    // activation) then finishes before the new root takes its place.
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY rootViewChanged)

public:
    enum class Root { Main, Portal, Login };

    static VelmoraApp &instance();
    static VelmoraApp *create(QQmlEngine *, QJSEngine *);

    // The entry point: start-up in order, then the window.
    static int run(int argc, char *argv[]);

    // What every engine that shows our views needs (tests use it too): import path, fonts.
    static void prepareEngine(QQmlEngine &engine);
    static void loadBundledFonts();
    static void installLocale(QCoreApplication &app);

    // Start-up after the toolkit and locale: version, staff session, portal session (only without a
    // staff session), then the root listens to both services.
    static QCoro::Task<> startUp();

    static Root chooseRoot(bool staffAuthenticated, bool portalSignedIn);
    static View viewFor(Root root);

    QString rootView() const { return ViewRegistry::name(viewFor(m_root)); }
    bool signedIn() const { return m_root != Root::Login; }
    // Listener of both session services: re-evaluates the root.
    void _onAuthChanged();

signals:
    void rootViewChanged();

private:
    VelmoraApp() = default;
    Root m_root = Root::Login;
};
