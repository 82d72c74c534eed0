#pragma once

#include "fake_server.h"

#include <QAccessible>
#include <QTest>

#include <memory>

// The set-up of the tests that go through the registered views as assistive technology does. A test
// class derives from it, calls startAccessibleViews() in initTestCase() and scripts the server with
// ViewFixtures.
class AccessibleViews {
protected:
    // Turns the accessibility layer on and starts the scripted server; false, failing the running
    // test, when the server could not listen.
    bool startAccessibleViews() {
        // No screen reader runs here: names come only from what the views state, not from what a
        // control would fill in for a live reader, so every element must name itself.
        QAccessible::setActive(true);
        m_server = std::make_unique<FakeServer>();
        return QTest::qVerify(m_server->listen(), "m_server->listen()", "", __FILE__, __LINE__);
    }

    std::unique_ptr<FakeServer> m_server;
};
