// Accounts on the demo server: a staff member's own profile and picture, staff accounts
// with invitations, recovery codes from the outbox, and the portal's activation, profile,
// recovery and account deletion.

#include "demo_server.h"
#include "http_probe.h"
#include "test_images.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

using Fields = HttpProbe::Fields;

namespace {

// Path of the portal endpoint: GET checks build their query by appending "?accion=..." to it,
// while portalPost is given only the action name and its fields.
const QString kPortal = u"/desktop/api/portal.php"_s;

} // namespace

// Every slot talks to the one server started in initTestCase, so changes made by one slot stay
// visible to the next. Qt Test runs slots in declaration order, so the look-up slot sees document
// 1035876543 still pending because it runs before the activation slot activates it.
class TestServerAccounts : public QObject {
    Q_OBJECT

private:
    // Shared by all slots; the helpers and tests read its baseUrl, lastCode and dataDir.
    DemoServer m_server;

    // Returns a new probe that has already gone through the staff sign-in. The sign-in result is
    // not checked here, so wrong credentials only show up in the requests that follow.
    std::unique_ptr<HttpProbe> staff(const QString &email, const QString &password) {
        auto http = std::make_unique<HttpProbe>(m_server.baseUrl());
        http->staffLogin(email, password);
        return http;
    }
    // A new anonymous portal visitor: it follows the APP_SESSID cookie but signs in to nothing. At
    // 394 this lets a fresh session try the deleted account without carrying the old session.
    std::unique_ptr<HttpProbe> portal() {
        auto http = std::make_unique<HttpProbe>(m_server.baseUrl());
        http->trackCookie("APP_SESSID");
        return http;
    }

private slots:
    // Default server options; on failure the server's own error text becomes the test message.
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.errorString())); }

    void ownProfilePasswordAndPicture() {
        auto me = staff(u"carolina.mejia@velmora.co"_s, u"velmora2025"_s);
        // Reading the seeded phone number confirms the session belongs to the expected staff
        // member before anything is changed.
        const QJsonObject perfil = me->get(u"/desktop/api/mi_perfil.php"_s).json().value("perfil").toObject();
        QCOMPARE(perfil.value("telefono").toString(), u"3127654321"_s);

        const QString profile = u"/desktop/api/mi_perfil.php"_s;
        Fields change{{"accion", "perfil"},
                      {"nombre", "Carolina Mejía"},
                      {"email", "caro@velmora.co"},
                      {"telefono", "3000000000"}};
        // Without password_actual the change is refused with an error asking for confirmation, so
        // changing the address requires the current password.
        QVERIFY(me->staffPost(profile, change).json().value("error").toString().contains(u"Confirma"_s));
        QVERIFY(!me->staffPost(profile, change << qMakePair(u"password_actual"_s, u"otra"_s)).ok());
        change.last().second = u"velmora2025"_s;
        QVERIFY(me->staffPost(profile, change).ok());
        // The same session reports the new address, so it survives the change of e-mail.
        QCOMPARE(me->get(u"/desktop/api/usuario_actual.php"_s).json().value("email").toString(),
                 u"caro@velmora.co"_s);

        // "corta" is refused as a new password, while "nueva-clave-1" at 204 is accepted.
        QVERIFY(!me->staffPost(profile, {{"accion", "password"},
                                         {"password_actual", "velmora2025"},
                                         {"password_nueva", "corta"}})
                     .ok());
        QVERIFY(me->staffPost(profile, {{"accion", "password"},
                                        {"password_actual", "velmora2025"},
                                        {"password_nueva", "nueva-clave-1"}})
                    .ok());
        // A separate probe signs in with both the new address and the new password and is
        // redirected to the dashboard, so both changes were stored.
        QCOMPARE(HttpProbe(m_server.baseUrl()).staffLogin(u"caro@velmora.co"_s, u"nueva-clave-1"_s).location,
                 QByteArray("/dashboard.php"));

        // The name and declared type say JPEG but the bytes start like a GIF, so the refusal shows
        // the server looks at the content rather than the declared type.
        const auto refused = me->postMultipart(u"/desktop/api/subir_avatar.php"_s, {}, "foto", "avatar.jpg",
                                               "image/jpeg", QByteArray("GIF89a no es jpeg"));
        QVERIFY(!refused.ok());
        const auto avatar =
            me->postMultipart(u"/desktop/api/subir_avatar.php"_s, {}, "foto", "avatar.jpg", "image/jpeg",
                              TestImages::encoded({120, 120}, Qt::darkCyan, "JPG"));
        QVERIFY(avatar.ok());
        // The server answers with the stored file name; the current-user endpoint must report the
        // same name.
        const QString name = avatar.json().value("foto_perfil").toString();
        QCOMPARE(me->get(u"/desktop/api/usuario_actual.php"_s).json().value("foto_perfil").toString(), name);
        const auto picture = HttpProbe(m_server.baseUrl()).get(u"/uploads/perfiles/"_s + name); // no session
        QCOMPARE(picture.status, 200);
        // Decoding the served bytes and checking their size, 120x120, proves the stored file is
        // the uploaded image.
        QCOMPARE(QImage::fromData(picture.body).size(), QSize(120, 120));
    }

    void invitedStaffSetsThePasswordWithTheCode() {
        auto admin = staff(u"admin@velmora.co"_s, u"velmora2025"_s);
        const QString email = u"profe.nueva@velmora.co"_s;
        // An empty password together with invitar=1 creates an account that waits for its
        // invitation code.
        const auto created =
            admin->staffPost(u"/desktop/usuarios/api/crear_usuario.php"_s, {{"nombre", "Profe Nueva"},
                                                                            {"email", email},
                                                                            {"rol", "docente"},
                                                                            {"password", ""},
                                                                            {"invitar", "1"}});
        QVERIFY(created.ok());
        QCOMPARE(created.json().value("invitacion").toBool(), true);
        // lastCode reads the code the server wrote for that address; it must have six characters.
        const QString code = m_server.lastCode(email);
        QCOMPARE(code.size(), 6);
        // With no password set, any sign-in answers 200, where a successful sign-in at 257 answers
        // 302.
        QCOMPARE(HttpProbe(m_server.baseUrl()).staffLogin(email, u"cualquiera1"_s).status, 200);

        HttpProbe pub(m_server.baseUrl());
        const QString path = u"/desktop/api/recuperar_password.php"_s;
        // Picks a code that surely differs from the real one: if the real code is "000000" it uses
        // "111111", otherwise "000000".
        const QString wrong = code == "000000"_L1 ? u"111111"_s : u"000000"_s;
        QCOMPARE(pub.post(path, {{"accion", "verificar"}, {"email", email}, {"codigo", wrong}})
                     .json()
                     .value("error")
                     .toString(),
                 u"Código incorrecto o vencido"_s);
        // Verifying does not use the code up: the same code still works for the change at 252.
        QVERIFY(pub.post(path, {{"accion", "verificar"}, {"email", email}, {"codigo", code}}).ok());
        // A valid code does not let a short password through.
        QVERIFY(!pub.post(path,
                          {{"accion", "cambiar"}, {"email", email}, {"codigo", code}, {"password", "corta"}})
                     .ok());
        // The address is sent with a leading space and capitals and still matches, so the server
        // trims it and ignores case.
        QVERIFY(pub.post(path, {{"accion", "cambiar"},
                                {"email", " Profe.Nueva@velmora.co"},
                                {"codigo", code},
                                {"password", "clave-propia-1"}})
                    .ok());
        QCOMPARE(HttpProbe(m_server.baseUrl()).staffLogin(email, u"clave-propia-1"_s).status, 302);
        // Once the password has been set, the same code is refused.
        QVERIFY(
            !pub.post(
                    path,
                    {{"accion", "cambiar"}, {"email", email}, {"codigo", code}, {"password", "otra-clave-2"}})
                 .ok());

        // A resent invitation goes only to accounts still waiting.
        const QJsonArray users =
            admin->get(u"/desktop/api/listar_usuarios.php"_s).json().value("usuarios").toArray();
        // For each listed account, a resend must succeed exactly when the account still has a
        // pending invitation. The account completed above is no longer pending, so its resend must
        // fail.
        for (const QJsonValue &u : users) {
            const QJsonObject o = u.toObject();
            const auto resend = admin->staffPost(u"/desktop/api/invitar_usuario.php"_s,
                                                 {{"usuario_id", QString::number(o.value("id").toInt())}});
            QCOMPARE(resend.ok(), o.value("invitacion_pendiente").toBool());
        }
    }

    void staffRecoveryAndRules() {
        HttpProbe pub(m_server.baseUrl());
        const QString path = u"/desktop/api/recuperar_password.php"_s;
        // Asking for an unknown address succeeds just like asking for a known one, but at 283 no
        // code is written for it.
        const auto unknown = pub.post(path, {{"accion", "solicitar"}, {"email", "nadie@velmora.co"}});
        const auto known =
            pub.post(path, {{"accion", "solicitar"}, {"email", "santiago.echeverri@velmora.co"}});
        QVERIFY(unknown.ok());
        QCOMPARE(known.json().value("msg"), unknown.json().value("msg")); // does not tell who has an account
        QVERIFY(m_server.lastCode(u"nadie@velmora.co"_s).isEmpty());
        const QString code = m_server.lastCode(u"santiago.echeverri@velmora.co"_s);
        // The change action is used directly, without a prior verificar, and still succeeds with
        // the emailed code.
        QVERIFY(pub.post(path, {{"accion", "cambiar"},
                                {"email", "santiago.echeverri@velmora.co"},
                                {"codigo", code},
                                {"password", "recuperada-1"}})
                    .ok());
        QCOMPARE(HttpProbe(m_server.baseUrl())
                     .staffLogin(u"santiago.echeverri@velmora.co"_s, u"recuperada-1"_s)
                     .status,
                 302);

        auto admin = staff(u"admin@velmora.co"_s, u"velmora2025"_s);
        const auto list = admin->get(u"/desktop/api/listar_usuarios.php"_s).json();
        // QJsonObject keeps its keys sorted, so this checks that the role set is exactly these
        // two.
        QCOMPARE(list.value("roles").toObject().keys(), QStringList({"admin", "docente"}));
        // Deleting the account with id 1 is refused.
        QVERIFY(!admin->staffPost(u"/desktop/usuarios/api/eliminar_usuario.php"_s, {{"id", "1"}}).ok());
        // Creating an account with an address that is already in use is refused; the same address
        // signs in at 324.
        QVERIFY(
            !admin
                 ->staffPost(u"/desktop/usuarios/api/crear_usuario.php"_s, {{"nombre", "Otra"},
                                                                            {"email", "docente@velmora.co"},
                                                                            {"rol", "docente"},
                                                                            {"password", "clave-larga-1"}})
                 .ok());
        // A direct creation with a password gives a usable account at once; its id is read for the
        // edit and deletion below.
        const auto direct =
            admin->staffPost(u"/desktop/usuarios/api/crear_usuario.php"_s, {{"nombre", "Directa"},
                                                                            {"email", "directa@velmora.co"},
                                                                            {"rol", "admin"},
                                                                            {"password", "clave-larga-1"}});
        QVERIFY(direct.ok());
        const QString id = QString::number(direct.json().value("id").toInt());
        // The edit sends an empty password and changes the role. The sign-in at 321 with the
        // original password then shows that an empty password leaves the old one in place.
        QVERIFY(
            admin
                ->staffPost(u"/desktop/usuarios/api/editar_usuario.php"_s, {{"nombre", "Directa Ya"},
                                                                            {"email", "directa@velmora.co"},
                                                                            {"rol", "docente"},
                                                                            {"password", ""},
                                                                            {"id", id}})
                .ok());
        QCOMPARE(HttpProbe(m_server.baseUrl()).staffLogin(u"directa@velmora.co"_s, u"clave-larga-1"_s).status,
                 302);
        QVERIFY(admin->staffPost(u"/desktop/usuarios/api/eliminar_usuario.php"_s, {{"id", id}}).ok());
        // A docente account is refused the user list.
        auto docente = staff(u"docente@velmora.co"_s, u"velmora2025"_s);
        QVERIFY(!docente->get(u"/desktop/api/listar_usuarios.php"_s).ok());
    }

    void portalDocumentLookupMasksActiveAccounts() {
        auto http = portal();
        // An account that is not yet activated reveals its full address, name and roles to the
        // look-up.
        const auto pending = http->portalPost(u"documento"_s, {{"documento", "1035876543"}}).json();
        QCOMPARE(pending.value("ok").toBool(), true);
        QCOMPARE(pending.value("ya_activado").toBool(), false);
        QCOMPARE(pending.value("tiene_correo").toBool(), true);
        QCOMPARE(pending.value("correo").toString(), u"camila.ospina@gmail.com"_s);
        QCOMPARE(pending.value("nombre").toString(), u"Camila Ospina Zapata"_s);
        QCOMPARE(pending.value("roles").toArray(), QJsonArray({"estudiante"}));

        // Spaces and dots around and inside the number are accepted. For an activated account the
        // plain address is empty and only the masked form is returned.
        const auto active = http->portalPost(u"documento"_s, {{"documento", " 1.036.654.321 "}}).json();
        QCOMPARE(active.value("ya_activado").toBool(), true);
        QCOMPARE(active.value("correo").toString(), QString());
        QCOMPARE(active.value("correo_mask").toString(), u"es********@v******.co"_s);

        // A four-digit number fails, and so does an unknown number.
        QVERIFY(!http->portalPost(u"documento"_s, {{"documento", "1234"}}).json().value("ok").toBool());
        QVERIFY(!http->portalPost(u"documento"_s, {{"documento", "99999999"}}).json().value("ok").toBool());
    }

    void portalActivationProfileAndDeletion() {
        auto http = portal();
        // Activation also signs the probe in: the perfil and academico calls below work without
        // any login action.
        const auto activated = http->portalPost(
            u"activar"_s,
            {{"documento", "1035876543"}, {"correo", "camila.o@example.com"}, {"password", "mi-clave-2025"}});
        QVERIFY2(activated.ok(), qPrintable(activated.text()));
        QCOMPARE(activated.json().value("persona").toObject().value("correo").toString(),
                 u"camila.o@example.com"_s);
        // The same document cannot be activated twice.
        QVERIFY(!http->portalPost(u"activar"_s, {{"documento", "1035876543"},
                                                 {"correo", "camila.o@example.com"},
                                                 {"password", "mi-clave-2025"}})
                     .ok());

        QVERIFY(http->portalPost(u"perfil"_s, {{"nombres", "Camila"},
                                               {"apellidos", "Ospina Zapata"},
                                               {"telefono", "3110000000"},
                                               {"disponibilidad_viajar", "1"}})
                    .ok());
        const QJsonObject me = http->get(kPortal + u"?accion=me"_s).json().value("persona").toObject();
        QCOMPARE(me.value("telefono").toString(), u"3110000000"_s);
        QCOMPARE(me.value("disponibilidad_viajar").toInt(), 1);
        // A blank first name is refused.
        QVERIFY(!http->portalPost(u"perfil"_s, {{"nombres", " "}}).ok());
        // The birth date is computed from today, so the person is always twelve when the test
        // runs. The error must mention the acudiente.
        const auto minor = http->portalPost(
            u"perfil"_s, {{"nombres", "Camila"},
                          {"fecha_nacimiento", QDate::currentDate().addYears(-12).toString(Qt::ISODate)}});
        QVERIFY(minor.json().value("error").toString().contains(u"acudiente"_s));

        const QJsonObject academico = http->get(kPortal + u"?accion=academico"_s).json();
        QCOMPARE(academico.value("es_estudiante").toBool(), true);
        QVERIFY(!academico.value("grupo").toObject().value("dias_semana").toString().isEmpty());
        const QJsonArray fotos =
            http->get(kPortal + u"?accion=fotos&tipo=polaroid"_s).json().value("fotos").toArray();
        QCOMPARE(fotos.size(), 2);
        // The listed URL is absolute; cutting off the length of baseUrl leaves the path that the
        // probe requests on its own base.
        const QString own = fotos.first().toObject().value("url").toString().mid(m_server.baseUrl().size());
        QCOMPARE(http->get(own).status, 200);

        QVERIFY(!http->portalPost(u"password"_s,
                                  {{"password_actual", "otra"}, {"password_nueva", "nueva-clave-9"}})
                     .ok());
        QVERIFY(http->portalPost(u"password"_s,
                                 {{"password_actual", "mi-clave-2025"}, {"password_nueva", "nueva-clave-9"}})
                    .ok());
        // The old password, changed at 386, no longer authorises deletion.
        QVERIFY(!http->portalPost(u"eliminar_cuenta"_s, {{"password", "mi-clave-2025"}}).ok());
        const auto deleted = http->portalPost(u"eliminar_cuenta"_s, {{"password", "nueva-clave-9"}});
        QVERIFY(deleted.ok());
        // The deletion answer overwrites the session cookie with the value "deleted".
        QCOMPARE(deleted.cookie("APP_SESSID"), QByteArray("deleted"));

        const auto again = portal()->portalPost(
            u"login"_s, {{"correo", "camila.o@example.com"}, {"password", "nueva-clave-9"}});
        // Signing in again fails, and not with the wrong-credentials text, so a deleted access is
        // told apart from a bad password.
        QVERIFY(!again.ok());
        QVERIFY(!again.json().value("error").toString().contains(u"incorrectos"_s));
        // The academic record stays with the agency.
        auto admin = staff(u"admin@velmora.co"_s, u"velmora2025"_s);
        // The person record with id 3 loses its activation time but keeps its student and group
        // ids.
        const QJsonObject record = admin->get(u"/desktop/personas/api/obtener_persona.php?id=3"_s)
                                       .json()
                                       .value("persona")
                                       .toObject();
        QCOMPARE(record.value("portal_activado_en").toString(), QString());
        QVERIFY(record.value("estudiante_id").toInt() > 0);
        QVERIFY(record.value("grupo_id").toInt() > 0);
        // and the document activates it again
        QCOMPARE(portal()
                     ->portalPost(u"documento"_s, {{"documento", "1035876543"}})
                     .json()
                     .value("ya_activado")
                     .toBool(),
                 false);
    }

    // Whoever knows a document number can activate that person's access with an address of their
    // own; the address the agency holds stays on file as a contact and is told about it.
    void activationWithAnotherAddressKeepsTheOneOnFile_data() {
        // documento is the new person's number, onFile the address staff store, used the address
        // typed at activation, and told whether onFile is notified.
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("onFile");
        QTest::addColumn<QString>("used");
        QTest::addColumn<bool>("told");
        QTest::newRow("another address") << "77000001"
                                         << "duena@example.com"
                                         << "otra.persona@example.com" << true;
        // Only the case differs here, so the comparison ignores case and nobody is told.
        QTest::newRow("the same address, other case") << "77000002"
                                                      << "Misma@Example.com"
                                                      << "misma@example.com" << false;
        // With no address on file there is nobody to tell.
        QTest::newRow("no address on file") << "77000003"
                                            << ""
                                            << "nueva@example.com" << false;
    }

    void activationWithAnotherAddressKeepsTheOneOnFile() {
        QFETCH(QString, documento);
        QFETCH(QString, onFile);
        QFETCH(QString, used);
        QFETCH(bool, told);
        const QString notice =
            u"tu acceso al portal se activó con otro correo; si no fuiste tú, contacta a la academia"_s;
        auto admin = staff(u"admin@velmora.co"_s, u"velmora2025"_s);
        // An id of "0" creates a new person; apellidos reuses the document number.
        const auto created =
            admin->staffPost(u"/desktop/api/guardar_persona.php"_s, {{"id", "0"},
                                                                     {"nombres", "Titular"},
                                                                     {"apellidos", documento},
                                                                     {"numero_identificacion", documento},
                                                                     {"correo", onFile}});
        QVERIFY2(created.ok(), qPrintable(created.text()));
        const int id = created.json().value("id").toInt();
        // Reads the whole outbox from the server's data directory; when the file cannot be opened
        // it yields an empty string, so before becomes 0.
        const auto outbox = [this] {
            QFile file(m_server.dataDir() + u"/outbox.txt"_s);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        // The outbox length before activation; mid(before) at 470 keeps only what the activation
        // wrote.
        const qsizetype before = outbox().size();

        auto http = portal();
        const auto activated = http->portalPost(
            u"activar"_s, {{"documento", documento}, {"correo", used}, {"password", "clave-nueva-1"}});
        QVERIFY2(activated.ok(), qPrintable(activated.text()));
        // The new address is the account's user name.
        QCOMPARE(activated.json().value("persona").toObject().value("correo").toString(), used);
        // A separate probe signs in with the new address, showing it is the account's user name.
        QVERIFY(portal()->portalPost(u"login"_s, {{"correo", used}, {"password", "clave-nueva-1"}}).ok());

        const QJsonObject record = admin->get(u"/desktop/personas/api/obtener_persona.php?id=%1"_s.arg(id))
                                       .json()
                                       .value("persona")
                                       .toObject();
        QCOMPARE(record.value("correo").toString(), used);
        // correo_contacto keeps onFile only in the notified row. In the case-only row the stored
        // address is replaced and no contact is kept.
        QCOMPARE(record.value("correo_contacto").toString(), told ? onFile : QString());
        const QString written = outbox().mid(before);
        if (told) {
            // The notice is addressed to the old address on its own "Para:" line, and the text
            // must not reveal the new address (474).
            QVERIFY2(written.contains(u"Para: "_s + onFile + u'\n'), qPrintable(written));
            QVERIFY2(written.contains(u'\n' + notice + u'\n'), qPrintable(written));
            QVERIFY(!written.contains(used));
        } else {
            QVERIFY2(!written.contains(notice), qPrintable(written));
        }
    }

    void portalRecoveryChecksTheCodeAlone() {
        auto http = portal();
        const QString email = u"modelo@velmora.co"_s;
        QVERIFY(http->portalPost(u"recuperar_solicitar"_s, {{"correo", email}}).ok());
        const QString code = m_server.lastCode(email);
        QCOMPARE(code.size(), 6);
        // An empty password makes this call a check of the code only.
        const auto check =
            http->portalPost(u"recuperar_cambiar"_s, {{"correo", email}, {"codigo", code}, {"password", ""}});
        QVERIFY(check.ok());
        // Checking alone does not use the code up, nor change the password.
        QVERIFY(portal()->portalPost(u"login"_s, {{"correo", email}, {"password", "velmora2025"}}).ok());
        // Even with a valid code, a short password is refused and the code stays usable.
        QVERIFY(!http->portalPost(u"recuperar_cambiar"_s,
                                  {{"correo", email}, {"codigo", code}, {"password", "corta"}})
                     .ok());
        QVERIFY(http->portalPost(u"recuperar_cambiar"_s,
                                 {{"correo", email}, {"codigo", code}, {"password", "recuperada-2025"}})
                    .ok());
        QVERIFY(portal()->portalPost(u"login"_s, {{"correo", email}, {"password", "recuperada-2025"}}).ok());
        // After the successful change the code is used up: even a check-only call fails.
        QVERIFY(
            !http->portalPost(u"recuperar_cambiar"_s, {{"correo", email}, {"codigo", code}, {"password", ""}})
                 .ok());
    }

    void codesStopAfterRepeatedWrongTries() {
        auto http = portal();
        const QString email = u"estudiante@velmora.co"_s;
        QVERIFY(http->portalPost(u"recuperar_solicitar"_s, {{"correo", email}}).ok());
        const QString code = m_server.lastCode(email);
        // Picks a code that surely differs from the real one: "654321" if the real code is
        // "123456", otherwise "123456".
        const QString wrong = code == "123456"_L1 ? u"654321"_s : u"123456"_s;
        // After five wrong checks, the right code at 513 is refused as well.
        for (int i = 0; i < 5; ++i)
            QVERIFY(!http->portalPost(u"recuperar_cambiar"_s,
                                      {{"correo", email}, {"codigo", wrong}, {"password", ""}})
                         .ok());
        QVERIFY(
            !http->portalPost(u"recuperar_cambiar"_s, {{"correo", email}, {"codigo", code}, {"password", ""}})
                 .ok());
    }
};

// Creates a QCoreApplication and runs the private slots in declaration order.
QTEST_GUILESS_MAIN(TestServerAccounts)
#include "tst_server_accounts.moc"
