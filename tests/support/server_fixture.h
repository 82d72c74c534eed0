#pragma once

#include "demo_server.h"
#include "http_probe.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

// A demo server with a signed-in administrator, for tests of the back-office endpoints.
class ServerFixture {
public:
    // Starts the server and signs in as the seeded administrator; false with errorString() set otherwise.
    bool startAsAdmin();
    QString errorString() const { return m_error; }

    DemoServer &server() { return m_server; }
    HttpProbe &admin() { return *m_admin; }

    // The full record of a person as the administrator reads it (empty when refused).
    QJsonObject persona(int id);
    int personCount();

    static QJsonArray arrayOf(const HttpProbe::Response &r, const char *key);

private:
    DemoServer m_server;
    std::unique_ptr<HttpProbe> m_admin;
    QString m_error;
};
