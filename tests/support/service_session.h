#pragma once

#include "fake_agency.h"
#include "fake_portal.h"
#include "fake_server.h"
#include "services/auth_service.h"
#include "services/portal_auth_service.h"

#include <QVariantMap>

#include <memory>

// The two ways a test meets the back office with a service of its own. A test class derives from one,
// starts it in init() and stops it in cleanup(), and scripts the answers in between.

// Against the scripted agency, which signs in with a form and checks the session of every request;
// the stores start empty.
class AgencySession {
protected:
    void startAgency();
    // Signs in as the agency's user and forgets the requests that took, so a test sees only its own;
    // false, failing the running test with the service's message, when it did not sign in.
    bool signIn();
    // The service goes first: it may still be talking to the agency.
    void stopAgency();

    std::unique_ptr<FakeAgency> agency;
    std::unique_ptr<AuthService> auth;
};

// Against a bare scripted server that checks no session, the service taking itself for signed in as
// `user`: for screens whose tests are about their own requests and answers.
class ScriptedSession {
protected:
    // False, failing the running test, when the server could not listen.
    bool startServer(const QVariantMap &user);
    void stopServer();

    std::unique_ptr<FakeServer> m_server;
    std::unique_ptr<AuthService> m_auth;
};

// Against a bare scripted server that checks no session, the program's own service (the one views
// and the screens they make use) taking itself for signed in as `user`: for view tests. An empty
// `user` leaves the signed-in user to the test.
class ViewSession {
protected:
    // False, failing the running test, when the server could not listen.
    bool startViewServer(const QVariantMap &user = {});
    void stopViewServer();

    std::unique_ptr<FakeServer> m_server;
};

// Against the scripted portal, the families' side with accounts of its own.
class PortalSession {
protected:
    void startPortal();
    // Signs in with the portal's account and forgets the requests that took; false, failing the
    // running test, when the portal did not answer ok.
    bool signInPortal();
    void stopPortal();

    std::unique_ptr<FakePortal> m_fake;
    std::unique_ptr<PortalAuthService> m_portal;
};

// Against the scripted portal, the program's own portal service (the one views use): for view tests.
class PortalViewSession {
protected:
    void startPortalView();
    // Signs the program's portal session in, "me" answering with `person`; false, failing the running
    // test, when the portal did not answer ok.
    bool signInPortalView(const QByteArray &person);
    // Forgets the session and every store, then stops the portal.
    void stopPortalView();

    std::unique_ptr<FakePortal> m_fake;
};
