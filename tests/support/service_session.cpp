/*
 * Starts and stops what each session kind tests against. Each start makes a scripted server and
 * points the AppConfig base address at it. The agency, scripted and portal kinds also build a
 * fresh service of their own, while the view kinds use the program's singletons. Sign-in helpers
 * block on the coroutine with QCoro::waitFor and report through QTest, so the running test fails
 * with a message.
 */
#include "service_session.h"

#include "services/app_config.h"
#include "stores.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::StringLiterals;

void AgencySession::startAgency() {
    // The stores are wiped before the new AuthService exists, so no saved session or cached data
    // from an earlier test reaches it.
    TestStores::reset();
    agency = std::make_unique<FakeAgency>();
    AppConfig::instance().setBaseAddress(agency->baseAddress());
    auth = std::make_unique<AuthService>();
}

bool AgencySession::signIn() {
    const LoginResult result = QCoro::waitFor(auth->login(agency->email, agency->password));
    // qVerify records the failure in the running test; returning false lets the caller stop early.
    if (!QTest::qVerify(result.success, "signIn()", qPrintable(result.message), __FILE__, __LINE__))
        return false;
    agency->server.clearRequests();
    return true;
}

void AgencySession::stopAgency() {
    auth.reset();
    agency.reset();
}

bool ScriptedSession::startServer(const QVariantMap &user) {
    m_server = std::make_unique<FakeServer>();
    if (!QTest::qVerify(m_server->listen(), "m_server->listen()", "", __FILE__, __LINE__))
        return false;
    AppConfig::instance().setBaseAddress(m_server->baseAddress());
    m_auth = std::make_unique<AuthService>();
    m_auth->updateUserData(user);
    return true;
}

bool ViewSession::startViewServer(const QVariantMap &user) {
    m_server = std::make_unique<FakeServer>();
    if (!QTest::qVerify(m_server->listen(), "m_server->listen()", "", __FILE__, __LINE__))
        return false;
    AppConfig::instance().setBaseAddress(m_server->baseAddress());
    if (!user.isEmpty())
        AuthService::instance().updateUserData(user);
    return true;
}

void ViewSession::stopViewServer() {
    m_server.reset();
}

void PortalSession::startPortal() {
    m_fake = std::make_unique<FakePortal>();
    AppConfig::instance().setBaseAddress(m_fake->baseAddress());
    m_portal = std::make_unique<PortalAuthService>();
}

bool PortalSession::signInPortal() {
    const QVariantMap answer = QCoro::waitFor(m_portal->login(m_fake->email, m_fake->password));
    // The portal's login answer is a map whose "ok" entry must equal true; a missing key fails as
    // well.
    if (!QTest::qCompare(answer.value(u"ok"_s), QVariant(true), "answer.value(\"ok\")", "QVariant(true)",
                         __FILE__, __LINE__))
        return false;
    m_fake->server.clearRequests();
    return true;
}

void PortalSession::stopPortal() {
    m_portal.reset();
    m_fake.reset();
}

void ScriptedSession::stopServer() {
    m_auth.reset();
    m_server.reset();
}

void PortalViewSession::startPortalView() {
    m_fake = std::make_unique<FakePortal>();
    AppConfig::instance().setBaseAddress(m_fake->baseAddress());
}

bool PortalViewSession::signInPortalView(const QByteArray &person) {
    m_fake->persona = person;
    const QVariantMap answer =
        QCoro::waitFor(PortalAuthService::instance().login(m_fake->email, m_fake->password));
    return QTest::qCompare(answer.value(u"ok"_s), QVariant(true), "answer.value(\"ok\")", "QVariant(true)",
                           __FILE__, __LINE__);
}

void PortalViewSession::stopPortalView() {
    // The singleton outlives the session, so its saved session is cleared before the portal goes
    // away. TestStores::reset() then also wipes the agency-side keys and the cache.
    QCoro::waitFor(PortalAuthService::instance().clearLocal());
    m_fake.reset();
    TestStores::reset();
}
