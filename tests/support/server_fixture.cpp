/*
 * Starts a DemoServer and signs in an administrator through an HttpProbe. persona() and
 * personCount() read the back office through that probe, so startAsAdmin() must have returned true
 * first.
 */
#include "server_fixture.h"

using namespace Qt::StringLiterals;

bool ServerFixture::startAsAdmin() {
    if (!m_server.start()) {
        m_error = m_server.errorString();
        return false;
    }
    m_admin = std::make_unique<HttpProbe>(m_server.baseUrl());
    const auto login = m_admin->staffLogin(u"admin@velmora.co"_s, u"velmora2025"_s);
    // Only a 302 redirect counts as signed in; any other status is reported in the error.
    if (login.status != 302) {
        m_error = u"administrator sign-in answered %1"_s.arg(login.status);
        return false;
    }
    return true;
}

QJsonObject ServerFixture::persona(int id) {
    return admin()
        .get(u"/desktop/personas/api/obtener_persona.php?id=%1"_s.arg(id))
        .json()
        .value(u"persona"_s)
        .toObject();
}

int ServerFixture::personCount() {
    return arrayOf(admin().get(u"/desktop/api/listar_personas.php"_s), "personas").size();
}

QJsonArray ServerFixture::arrayOf(const HttpProbe::Response &r, const char *key) {
    return r.json().value(QLatin1String(key)).toArray();
}
