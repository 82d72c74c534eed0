/*
 * Drives the program's whole window for end-to-end tests. startAgainst points the program at a
 * started demo server and resets the stores before start-up runs. open loads qml/Main.qml and
 * waits until the window is exposed with a screen stack inside. The other methods read that
 * stack's properties, or fill the sign-in screen and poll currentView until the expected screen is
 * on top. Each stack query dereferences stack() directly, so open must have succeeded first.
 */
#include "app_window.h"

#include "demo_server.h"
#include "stores.h"

#include "screens/auth/login_screen.h"
#include "screens/portal/portal_shell.h"
#include "services/app_config.h"
#include "services/portal_auth_service.h"
#include "services/ui.h"
#include "velmora_app.h"

#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

// The base address is set before VelmoraApp::startUp, so start-up already runs against this
// server.
bool AppWindow::startAgainst(DemoServer &server) {
    if (!server.start())
        return false;
    AppConfig::instance().setBaseAddress(server.baseUrl());
    TestStores::reset();
    QCoro::waitFor(VelmoraApp::startUp());
    return true;
}

bool AppWindow::open() {
    m_window = qobject_cast<QQuickWindow *>(m_vt.loadFile(u"qml/Main.qml"_s));
    // Succeeds only when the loaded root is a QQuickWindow, the window gets exposed, and a
    // StackView exists somewhere under it.
    return m_window && QTest::qWaitForWindowExposed(m_window) && stack();
}

// The stack is matched by class name: the first QQuickItem descendant that inherits
// QQuickStackView.
QQuickItem *AppWindow::stack() const {
    for (QQuickItem *item : m_window->findChildren<QQuickItem *>())
        if (item->inherits("QQuickStackView"))
            return item;
    return nullptr;
}

int AppWindow::depth() const {
    return stack()->property("depth").toInt();
}

bool AppWindow::busy() const {
    return stack()->property("busy").toBool();
}

QString AppWindow::currentView() const {
    const auto *item = stack()->property("currentItem").value<QQuickItem *>();
    if (!item)
        return {};
    // QML types show as "<Name>_QMLTYPE_<n>".
    const QString name = QString::fromLatin1(item->metaObject()->className());
    // "MainScreenView_QMLTYPE_12" gives "MainScreenView"; a name without "_QML" makes indexOf
    // return -1, and left(-1) keeps the whole name.
    return name.left(name.indexOf("_QML"_L1));
}

// Matched by class name and by the Connections' target property, which must be the Ui singleton.
QObject *AppWindow::uiListener() const {
    for (QObject *o : m_window->findChildren<QObject *>())
        if (o->inherits("QQmlConnections") && o->property("target").value<QObject *>() == &Ui::instance())
            return o;
    return nullptr;
}

bool AppWindow::signIn(const QString &email, const QString &password, int timeoutMs) {
    LoginScreen *login = find<LoginScreen>();
    if (!login)
        return false;
    login->setEmail(email);
    login->setPassword(password);
    login->login();
    // qWaitFor keeps the event loop running, so the sign-in request completes while waiting; only
    // the main screen topping the stack counts as success.
    return QTest::qWaitFor([this] { return currentView() == "MainScreenView"_L1; }, timeoutMs);
}

bool AppWindow::signInToPortal(const QString &email, const QString &password, int timeoutMs) {
    LoginScreen *login = find<LoginScreen>();
    if (!login)
        return false;
    // Same steps as signIn with the portal switch turned on, waiting for PortalShellView instead.
    login->setPortal(true);
    login->setEmail(email);
    login->setPassword(password);
    login->login();
    return QTest::qWaitFor([this] { return currentView() == "PortalShellView"_L1; }, timeoutMs);
}

PortalShell *AppWindow::loadedPortalShell(int timeoutMs) const {
    PortalShell *shell = find<PortalShell>();
    // A missing shell is returned as null at once; a shell still loading when the timeout ends
    // also gives null.
    if (shell && !QTest::qWaitFor([&] { return !shell->loading(); }, timeoutMs))
        return nullptr;
    return shell;
}

void AppWindow::signOutOfPortal() {
    // Blocks until the logout coroutine has finished, so the next test starts signed out.
    if (PortalAuthService::instance().isSignedIn())
        QCoro::waitFor(PortalAuthService::instance().logout());
}
