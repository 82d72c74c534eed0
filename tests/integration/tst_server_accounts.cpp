// Accounts on the demo server: a staff member's own profile and picture, staff accounts
// with invitations, recovery codes from the outbox, and the portal's activation, profile,
// recovery and account deletion.

#include "demo_server.h"
#include "http_probe.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTest>

using Fields = HttpProbe::Fields;

namespace {

const QString kPortal = QStringLiteral("/desktop/api/portal.php");

QByteArray jpeg() {
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

bool okOf(const HttpProbe::Response &r) {
    return r.json().value(QStringLiteral("ok")).toBool();
}

} // namespace

class TestServerAccounts : public QObject {
    Q_OBJECT

private:
    DemoServer m_server;

    std::unique_ptr<HttpProbe> staff(const QString &email, const QString &password) {
        auto http = std::make_unique<HttpProbe>(m_server.baseUrl());
        http->staffLogin(email, password);
        return http;
    }
    std::unique_ptr<HttpProbe> portal() {
        auto http = std::make_unique<HttpProbe>(m_server.baseUrl());
        http->trackCookie("APP_SESSID");
        return http;
    }

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.errorString())); }

    void ownProfilePasswordAndPicture() {
        auto me = staff(QStringLiteral("carolina.mejia@velmora.co"), QStringLiteral("velmora2025"));
        const QJsonObject perfil =
            me->get(QStringLiteral("/desktop/api/mi_perfil.php")).json().value("perfil").toObject();
        QCOMPARE(perfil.value("telefono").toString(), QStringLiteral("3127654321"));

        const QString profile = QStringLiteral("/desktop/api/mi_perfil.php");
        Fields change{{"accion", "perfil"},
                      {"nombre", "Carolina Mejía"},
                      {"email", "caro@velmora.co"},
                      {"telefono", "3000000000"}};
        QVERIFY(me->staffPost(profile, change)
                    .json()
                    .value("error")
                    .toString()
                    .contains(QStringLiteral("Confirma")));
        QVERIFY(!okOf(me->staffPost(
            profile, change << qMakePair(QStringLiteral("password_actual"), QStringLiteral("otra")))));
        change.last().second = QStringLiteral("velmora2025");
        QVERIFY(okOf(me->staffPost(profile, change)));
        QCOMPARE(me->get(QStringLiteral("/desktop/api/usuario_actual.php")).json().value("email").toString(),
                 QStringLiteral("caro@velmora.co"));

        QVERIFY(!okOf(me->staffPost(
            profile,
            {{"accion", "password"}, {"password_actual", "velmora2025"}, {"password_nueva", "corta"}})));
        QVERIFY(okOf(me->staffPost(profile, {{"accion", "password"},
                                             {"password_actual", "velmora2025"},
                                             {"password_nueva", "nueva-clave-1"}})));
        QCOMPARE(HttpProbe(m_server.baseUrl())
                     .staffLogin(QStringLiteral("caro@velmora.co"), QStringLiteral("nueva-clave-1"))
                     .location,
                 QByteArray("/dashboard.php"));

        const auto refused = me->postMultipart(QStringLiteral("/desktop/api/subir_avatar.php"), {}, "foto",
                                               "avatar.jpg", "image/jpeg", QByteArray("GIF89a no es jpeg"));
        QVERIFY(!okOf(refused));
        const auto avatar = me->postMultipart(QStringLiteral("/desktop/api/subir_avatar.php"), {}, "foto",
                                              "avatar.jpg", "image/jpeg", jpeg());
        QVERIFY(okOf(avatar));
        const QString name = avatar.json().value("foto_perfil").toString();
        QCOMPARE(
            me->get(QStringLiteral("/desktop/api/usuario_actual.php")).json().value("foto_perfil").toString(),
            name);
        const auto picture =
            HttpProbe(m_server.baseUrl()).get(QStringLiteral("/uploads/perfiles/") + name); // no session
        QCOMPARE(picture.status, 200);
        QCOMPARE(QImage::fromData(picture.body).size(), QSize(120, 120));
    }

    void invitedStaffSetsThePasswordWithTheCode() {
        auto admin = staff(QStringLiteral("admin@velmora.co"), QStringLiteral("velmora2025"));
        const QString email = QStringLiteral("profe.nueva@velmora.co");
        const auto created = admin->staffPost(QStringLiteral("/desktop/usuarios/api/crear_usuario.php"),
                                              {{"nombre", "Profe Nueva"},
                                               {"email", email},
                                               {"rol", "docente"},
                                               {"password", ""},
                                               {"invitar", "1"}});
        QVERIFY(okOf(created));
        QCOMPARE(created.json().value("invitacion").toBool(), true);
        const QString code = m_server.lastCode(email);
        QCOMPARE(code.size(), 6);
        QCOMPARE(HttpProbe(m_server.baseUrl()).staffLogin(email, QStringLiteral("cualquiera1")).status, 200);

        HttpProbe pub(m_server.baseUrl());
        const QString path = QStringLiteral("/desktop/api/recuperar_password.php");
        const QString wrong =
            code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
        QCOMPARE(pub.post(path, {{"accion", "verificar"}, {"email", email}, {"codigo", wrong}})
                     .json()
                     .value("error")
                     .toString(),
                 QStringLiteral("Código incorrecto o vencido"));
        QVERIFY(okOf(pub.post(path, {{"accion", "verificar"}, {"email", email}, {"codigo", code}})));
        QVERIFY(!okOf(pub.post(
            path, {{"accion", "cambiar"}, {"email", email}, {"codigo", code}, {"password", "corta"}})));
        QVERIFY(okOf(pub.post(path, {{"accion", "cambiar"},
                                     {"email", " Profe.Nueva@velmora.co"},
                                     {"codigo", code},
                                     {"password", "clave-propia-1"}})));
        QCOMPARE(HttpProbe(m_server.baseUrl()).staffLogin(email, QStringLiteral("clave-propia-1")).status,
                 302);
        QVERIFY(!okOf(pub.post(
            path,
            {{"accion", "cambiar"}, {"email", email}, {"codigo", code}, {"password", "otra-clave-2"}})));

        // A resent invitation goes only to accounts still waiting.
        const QJsonArray users =
            admin->get(QStringLiteral("/desktop/api/listar_usuarios.php")).json().value("usuarios").toArray();
        for (const QJsonValue &u : users) {
            const QJsonObject o = u.toObject();
            const auto resend = admin->staffPost(QStringLiteral("/desktop/api/invitar_usuario.php"),
                                                 {{"usuario_id", QString::number(o.value("id").toInt())}});
            QCOMPARE(okOf(resend), o.value("invitacion_pendiente").toBool());
        }
    }

    void staffRecoveryAndRules() {
        HttpProbe pub(m_server.baseUrl());
        const QString path = QStringLiteral("/desktop/api/recuperar_password.php");
        const auto unknown = pub.post(path, {{"accion", "solicitar"}, {"email", "nadie@velmora.co"}});
        const auto known =
            pub.post(path, {{"accion", "solicitar"}, {"email", "santiago.echeverri@velmora.co"}});
        QVERIFY(okOf(unknown));
        QCOMPARE(known.json().value("msg"), unknown.json().value("msg")); // does not tell who has an account
        QVERIFY(m_server.lastCode(QStringLiteral("nadie@velmora.co")).isEmpty());
        const QString code = m_server.lastCode(QStringLiteral("santiago.echeverri@velmora.co"));
        QVERIFY(okOf(pub.post(path, {{"accion", "cambiar"},
                                     {"email", "santiago.echeverri@velmora.co"},
                                     {"codigo", code},
                                     {"password", "recuperada-1"}})));
        QCOMPARE(
            HttpProbe(m_server.baseUrl())
                .staffLogin(QStringLiteral("santiago.echeverri@velmora.co"), QStringLiteral("recuperada-1"))
                .status,
            302);

        auto admin = staff(QStringLiteral("admin@velmora.co"), QStringLiteral("velmora2025"));
        const auto list = admin->get(QStringLiteral("/desktop/api/listar_usuarios.php")).json();
        QCOMPARE(list.value("roles").toObject().keys(), QStringList({"admin", "docente"}));
        QVERIFY(!okOf(
            admin->staffPost(QStringLiteral("/desktop/usuarios/api/eliminar_usuario.php"), {{"id", "1"}})));
        QVERIFY(!okOf(admin->staffPost(QStringLiteral("/desktop/usuarios/api/crear_usuario.php"),
                                       {{"nombre", "Otra"},
                                        {"email", "docente@velmora.co"},
                                        {"rol", "docente"},
                                        {"password", "clave-larga-1"}})));
        const auto direct = admin->staffPost(QStringLiteral("/desktop/usuarios/api/crear_usuario.php"),
                                             {{"nombre", "Directa"},
                                              {"email", "directa@velmora.co"},
                                              {"rol", "admin"},
                                              {"password", "clave-larga-1"}});
        QVERIFY(okOf(direct));
        const QString id = QString::number(direct.json().value("id").toInt());
        QVERIFY(okOf(admin->staffPost(QStringLiteral("/desktop/usuarios/api/editar_usuario.php"),
                                      {{"nombre", "Directa Ya"},
                                       {"email", "directa@velmora.co"},
                                       {"rol", "docente"},
                                       {"password", ""},
                                       {"id", id}})));
        QCOMPARE(HttpProbe(m_server.baseUrl())
                     .staffLogin(QStringLiteral("directa@velmora.co"), QStringLiteral("clave-larga-1"))
                     .status,
                 302);
        QVERIFY(okOf(
            admin->staffPost(QStringLiteral("/desktop/usuarios/api/eliminar_usuario.php"), {{"id", id}})));
        auto docente = staff(QStringLiteral("docente@velmora.co"), QStringLiteral("velmora2025"));
        QVERIFY(!okOf(docente->get(QStringLiteral("/desktop/api/listar_usuarios.php"))));
    }

    void portalDocumentLookupMasksActiveAccounts() {
        auto http = portal();
        const auto pending =
            http->portalPost(QStringLiteral("documento"), {{"documento", "1035876543"}}).json();
        QCOMPARE(pending.value("ok").toBool(), true);
        QCOMPARE(pending.value("ya_activado").toBool(), false);
        QCOMPARE(pending.value("tiene_correo").toBool(), true);
        QCOMPARE(pending.value("correo").toString(), QStringLiteral("camila.ospina@gmail.com"));
        QCOMPARE(pending.value("nombre").toString(), QStringLiteral("Camila Ospina Zapata"));
        QCOMPARE(pending.value("roles").toArray(), QJsonArray({"estudiante"}));

        const auto active =
            http->portalPost(QStringLiteral("documento"), {{"documento", " 1.036.654.321 "}}).json();
        QCOMPARE(active.value("ya_activado").toBool(), true);
        QCOMPARE(active.value("correo").toString(), QString());
        QCOMPARE(active.value("correo_mask").toString(), QStringLiteral("es********@v******.co"));

        QVERIFY(!http->portalPost(QStringLiteral("documento"), {{"documento", "1234"}})
                     .json()
                     .value("ok")
                     .toBool());
        QVERIFY(!http->portalPost(QStringLiteral("documento"), {{"documento", "99999999"}})
                     .json()
                     .value("ok")
                     .toBool());
    }

    void portalActivationProfileAndDeletion() {
        auto http = portal();
        const auto activated = http->portalPost(
            QStringLiteral("activar"),
            {{"documento", "1035876543"}, {"correo", "camila.o@example.com"}, {"password", "mi-clave-2025"}});
        QVERIFY2(okOf(activated), qPrintable(activated.text()));
        QCOMPARE(activated.json().value("persona").toObject().value("correo").toString(),
                 QStringLiteral("camila.o@example.com"));
        QVERIFY(!okOf(http->portalPost(QStringLiteral("activar"), {{"documento", "1035876543"},
                                                                   {"correo", "camila.o@example.com"},
                                                                   {"password", "mi-clave-2025"}})));

        QVERIFY(okOf(http->portalPost(QStringLiteral("perfil"), {{"nombres", "Camila"},
                                                                 {"apellidos", "Ospina Zapata"},
                                                                 {"telefono", "3110000000"},
                                                                 {"disponibilidad_viajar", "1"}})));
        const QJsonObject me =
            http->get(kPortal + QStringLiteral("?accion=me")).json().value("persona").toObject();
        QCOMPARE(me.value("telefono").toString(), QStringLiteral("3110000000"));
        QCOMPARE(me.value("disponibilidad_viajar").toInt(), 1);
        QVERIFY(!okOf(http->portalPost(QStringLiteral("perfil"), {{"nombres", " "}})));
        const auto minor = http->portalPost(
            QStringLiteral("perfil"),
            {{"nombres", "Camila"},
             {"fecha_nacimiento", QDate::currentDate().addYears(-12).toString(Qt::ISODate)}});
        QVERIFY(minor.json().value("error").toString().contains(QStringLiteral("acudiente")));

        const QJsonObject academico = http->get(kPortal + QStringLiteral("?accion=academico")).json();
        QCOMPARE(academico.value("es_estudiante").toBool(), true);
        QVERIFY(!academico.value("grupo").toObject().value("dias_semana").toString().isEmpty());
        const QJsonArray fotos = http->get(kPortal + QStringLiteral("?accion=fotos&tipo=polaroid"))
                                     .json()
                                     .value("fotos")
                                     .toArray();
        QCOMPARE(fotos.size(), 2);
        const QString own = fotos.first().toObject().value("url").toString().mid(m_server.baseUrl().size());
        QCOMPARE(http->get(own).status, 200);

        QVERIFY(!okOf(http->portalPost(QStringLiteral("password"),
                                       {{"password_actual", "otra"}, {"password_nueva", "nueva-clave-9"}})));
        QVERIFY(okOf(http->portalPost(QStringLiteral("password"), {{"password_actual", "mi-clave-2025"},
                                                                   {"password_nueva", "nueva-clave-9"}})));
        QVERIFY(!okOf(http->portalPost(QStringLiteral("eliminar_cuenta"), {{"password", "mi-clave-2025"}})));
        const auto deleted =
            http->portalPost(QStringLiteral("eliminar_cuenta"), {{"password", "nueva-clave-9"}});
        QVERIFY(okOf(deleted));
        QCOMPARE(deleted.cookie("APP_SESSID"), QByteArray("deleted"));

        const auto again = portal()->portalPost(
            QStringLiteral("login"), {{"correo", "camila.o@example.com"}, {"password", "nueva-clave-9"}});
        QVERIFY(!okOf(again));
        QVERIFY(!again.json().value("error").toString().contains(QStringLiteral("incorrectos")));
        // The academic record stays with the agency.
        auto admin = staff(QStringLiteral("admin@velmora.co"), QStringLiteral("velmora2025"));
        const QJsonObject record =
            admin->get(QStringLiteral("/desktop/personas/api/obtener_persona.php?id=3"))
                .json()
                .value("persona")
                .toObject();
        QCOMPARE(record.value("portal_activado_en").toString(), QString());
        QVERIFY(record.value("estudiante_id").toInt() > 0);
        QVERIFY(record.value("grupo_id").toInt() > 0);
        // and the document activates it again
        QCOMPARE(portal()
                     ->portalPost(QStringLiteral("documento"), {{"documento", "1035876543"}})
                     .json()
                     .value("ya_activado")
                     .toBool(),
                 false);
    }

    // Whoever knows a document number can activate that person's access with an address of their
    // own; the address the agency holds stays on file as a contact and is told about it.
    void activationWithAnotherAddressKeepsTheOneOnFile_data() {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("onFile");
        QTest::addColumn<QString>("used");
        QTest::addColumn<bool>("told");
        QTest::newRow("another address") << "77000001"
                                         << "duena@example.com"
                                         << "otra.persona@example.com" << true;
        QTest::newRow("the same address, other case") << "77000002"
                                                      << "Misma@Example.com"
                                                      << "misma@example.com" << false;
        QTest::newRow("no address on file") << "77000003"
                                            << ""
                                            << "nueva@example.com" << false;
    }

    void activationWithAnotherAddressKeepsTheOneOnFile() {
        QFETCH(QString, documento);
        QFETCH(QString, onFile);
        QFETCH(QString, used);
        QFETCH(bool, told);
        const QString notice = QStringLiteral(
            "tu acceso al portal se activó con otro correo; si no fuiste tú, contacta a la academia");
        auto admin = staff(QStringLiteral("admin@velmora.co"), QStringLiteral("velmora2025"));
        const auto created = admin->staffPost(QStringLiteral("/desktop/api/guardar_persona.php"),
                                              {{"id", "0"},
                                               {"nombres", "Titular"},
                                               {"apellidos", documento},
                                               {"numero_identificacion", documento},
                                               {"correo", onFile}});
        QVERIFY2(okOf(created), qPrintable(created.text()));
        const int id = created.json().value("id").toInt();
        const auto outbox = [this] {
            QFile file(m_server.dataDir() + QStringLiteral("/outbox.txt"));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        const qsizetype before = outbox().size();

        auto http = portal();
        const auto activated =
            http->portalPost(QStringLiteral("activar"),
                             {{"documento", documento}, {"correo", used}, {"password", "clave-nueva-1"}});
        QVERIFY2(okOf(activated), qPrintable(activated.text()));
        // The new address is the account's user name.
        QCOMPARE(activated.json().value("persona").toObject().value("correo").toString(), used);
        QVERIFY(okOf(portal()->portalPost(QStringLiteral("login"),
                                          {{"correo", used}, {"password", "clave-nueva-1"}})));

        const QJsonObject record =
            admin->get(QStringLiteral("/desktop/personas/api/obtener_persona.php?id=%1").arg(id))
                .json()
                .value("persona")
                .toObject();
        QCOMPARE(record.value("correo").toString(), used);
        QCOMPARE(record.value("correo_contacto").toString(), told ? onFile : QString());
        const QString written = outbox().mid(before);
        if (told) {
            QVERIFY2(written.contains(QStringLiteral("Para: ") + onFile + u'\n'), qPrintable(written));
            QVERIFY2(written.contains(u'\n' + notice + u'\n'), qPrintable(written));
            QVERIFY(!written.contains(used));
        } else {
            QVERIFY2(!written.contains(notice), qPrintable(written));
        }
    }

    void portalRecoveryChecksTheCodeAlone() {
        auto http = portal();
        const QString email = QStringLiteral("modelo@velmora.co");
        QVERIFY(okOf(http->portalPost(QStringLiteral("recuperar_solicitar"), {{"correo", email}})));
        const QString code = m_server.lastCode(email);
        QCOMPARE(code.size(), 6);
        const auto check = http->portalPost(QStringLiteral("recuperar_cambiar"),
                                            {{"correo", email}, {"codigo", code}, {"password", ""}});
        QVERIFY(okOf(check));
        // Checking alone does not use the code up, nor change the password.
        QVERIFY(okOf(
            portal()->portalPost(QStringLiteral("login"), {{"correo", email}, {"password", "velmora2025"}})));
        QVERIFY(!okOf(http->portalPost(QStringLiteral("recuperar_cambiar"),
                                       {{"correo", email}, {"codigo", code}, {"password", "corta"}})));
        QVERIFY(
            okOf(http->portalPost(QStringLiteral("recuperar_cambiar"),
                                  {{"correo", email}, {"codigo", code}, {"password", "recuperada-2025"}})));
        QVERIFY(okOf(portal()->portalPost(QStringLiteral("login"),
                                          {{"correo", email}, {"password", "recuperada-2025"}})));
        QVERIFY(!okOf(http->portalPost(QStringLiteral("recuperar_cambiar"),
                                       {{"correo", email}, {"codigo", code}, {"password", ""}})));
    }

    void codesStopAfterRepeatedWrongTries() {
        auto http = portal();
        const QString email = QStringLiteral("estudiante@velmora.co");
        QVERIFY(okOf(http->portalPost(QStringLiteral("recuperar_solicitar"), {{"correo", email}})));
        const QString code = m_server.lastCode(email);
        const QString wrong =
            code == QLatin1String("123456") ? QStringLiteral("654321") : QStringLiteral("123456");
        for (int i = 0; i < 5; ++i)
            QVERIFY(!okOf(http->portalPost(QStringLiteral("recuperar_cambiar"),
                                           {{"correo", email}, {"codigo", wrong}, {"password", ""}})));
        QVERIFY(!okOf(http->portalPost(QStringLiteral("recuperar_cambiar"),
                                       {{"correo", email}, {"codigo", code}, {"password", ""}})));
    }
};

QTEST_GUILESS_MAIN(TestServerAccounts)
#include "tst_server_accounts.moc"
