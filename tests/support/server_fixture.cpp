#include "server_fixture.h"

bool ServerFixture::startAsAdmin() {
    if (!m_server.start()) {
        m_error = m_server.errorString();
        return false;
    }
    m_admin = std::make_unique<HttpProbe>(m_server.baseUrl());
    const auto login = m_admin->staffLogin(QStringLiteral("admin@velmora.co"), QStringLiteral("velmora2025"));
    if (login.status != 302) {
        m_error = QStringLiteral("administrator sign-in answered %1").arg(login.status);
        return false;
    }
    return true;
}

QJsonObject ServerFixture::persona(int id) {
    return admin()
        .get(QStringLiteral("/desktop/personas/api/obtener_persona.php?id=%1").arg(id))
        .json()
        .value(QStringLiteral("persona"))
        .toObject();
}

int ServerFixture::personCount() {
    return arrayOf(admin().get(QStringLiteral("/desktop/api/listar_personas.php")), "personas").size();
}

QJsonArray ServerFixture::arrayOf(const HttpProbe::Response &r, const char *key) {
    return r.json().value(QLatin1String(key)).toArray();
}
