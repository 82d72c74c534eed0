// What the demo server accepts as a field: one text, in UTF-8, within a length that fits what the
// field holds. Anything else (an over-long value, a list where a text belongs, broken UTF-8, a
// grade key that only looks like an item number) is refused with a text that names the field,
// and nothing stored changes.

#include "server_fixture.h"

#include <QJsonArray>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

using Fields = HttpProbe::Fields;

namespace {

const QString kPortal = u"/desktop/api/portal.php"_s;

// Reads the "error" member of the JSON reply; when it is missing, Qt gives an empty text, so a
// comparison against an expected message fails instead of passing by accident.
QString errorOf(const HttpProbe::Response &r) {
    return r.json().value(u"error"_s).toString();
}

// The e-mail field is named "correo" in the person form and the portal sign-in, and "email" in the
// staff account form and the staff sign-in.
bool isEmail(const QString &field) {
    return field == "correo"_L1 || field == "email"_L1;
}

// A value of exactly `length` characters; "ñ" takes two bytes, so the limit is seen to count characters.
QString valueOf(const QString &field, int length) {
    // Keeps the value shaped as an address: 12 is the length of "@example.com", so a length of 254
    // gives 242 letters plus the domain, 254 characters in all; length must be at least 12.
    if (isEmail(field))
        return QString(length - 12, u'a') + u"@example.com"_s;
    // U+00F1 is "ñ": a length of 120 gives 120 characters but 240 UTF-8 bytes, so a limit that
    // counted bytes would refuse the value meant to fit.
    return QString(length, QChar(0x00F1));
}

// Builds an application/x-www-form-urlencoded body, percent-encoding each key and each value and
// joining the pairs with '&'; the pairs keep the order they have in `fields`.
QByteArray encoded(const Fields &fields) {
    QByteArrayList pairs;
    for (const auto &[key, value] : fields)
        pairs << QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    return pairs.join('&');
}

} // namespace

// The fixture is inherited privately and supplies the server, the admin session and persona();
// every test here relies on the state initTestCase sets up.
class TestServerInput : public QObject, private ServerFixture {
    Q_OBJECT

    std::unique_ptr<HttpProbe> m_portal; // signed in as the seeded contact
    // Id of the person created in initTestCase; each person-form save edits this record, which is
    // why stored() can read the field back.
    int m_persona = 0;                   // a person of this test's own
    // Incremented each time a staff account form is built, so successive forms send campo.1@…,
    // campo.2@… and no two carry the same address.
    int m_users = 0;

    // The form each kind of save sends, without the field under test.
    QPair<QString, Fields> form(const QString &where) {
        // Sends the id of this test's own person, so saves overwrite that record rather than a
        // seeded one.
        if (where == "person form"_L1)
            return {u"/desktop/api/guardar_persona.php"_s,
                    {{"id", QString::number(m_persona)}, {"nombres", "Campo"}, {"apellidos", "Conocido"}}};
        // The path is empty because both save() and saveRaw() route this form through the portal
        // endpoint instead.
        if (where == "portal profile"_L1)
            return {QString(), {{"nombres", "Gloria"}, {"apellidos", "Restrepo Vélez"}}};
        // These forms send id "0" and are not read back: stored() returns a null text for them,
        // and only the server's answer is checked.
        if (where == "casting"_L1)
            return {u"/desktop/api/guardar_casting.php"_s,
                    {{"id", "0"}, {"titulo", "Campo largo"}, {"estado", "borrador"}}};
        if (where == "group"_L1)
            return {u"/desktop/api/guardar_grupo.php"_s,
                    {{"id", "0"}, {"nombre", "Campo largo"}, {"calendario", "A"}, {"semestre", "I"}}};
        if (where == "class"_L1)
            return {u"/desktop/api/guardar_clase.php"_s,
                    {{"id", "0"},
                     {"calendario", "A"},
                     {"numero_clase", "1"},
                     {"semestre", "I"},
                     {"titulo", "Campo"}}};
        if (where == "staff account"_L1)
            return {u"/desktop/usuarios/api/crear_usuario.php"_s,
                    {{"nombre", "Campo Largo"},
                     {"email", u"campo.%1@velmora.co"_s.arg(++m_users)},
                     {"rol", "docente"},
                     {"password", "clave-larga-1"}}};
        // "own profile"
        return {u"/desktop/api/mi_perfil.php"_s,
                {{"accion", "perfil"}, {"nombre", "Daniela Arango Vélez"}, {"email", "admin@velmora.co"}}};
    }

    // Takes the list by value and returns a copy with every pair of that key removed, so the field
    // under test is never sent twice.
    static Fields without(Fields fields, const QString &field) {
        fields.removeIf([&field](const auto &pair) { return pair.first == field; });
        return fields;
    }

    // The key may carry brackets, as in "apellidos[]"; section() cuts it to "apellidos", so the
    // plain field from the form is dropped and only the bracketed key is sent. Portal saves go
    // through portalPost with the "perfil" action; the rest are posted as the admin.
    HttpProbe::Response save(const QString &where, const QString &key, const QString &value) {
        auto [path, fields] = form(where);
        fields = without(fields, key.section(u'[', 0, 0));
        fields << qMakePair(key, value);
        if (where == "portal profile"_L1)
            return m_portal->portalPost(u"perfil"_s, fields);
        return admin().staffPost(path, fields);
    }

    // The same save with the field's bytes as given (already percent-encoded).
    HttpProbe::Response saveRaw(const QString &where, const QString &field, const QByteArray &value) {
        // Unlike save(), the value bytes are appended without re-encoding, so "%C3%28" reaches the
        // server as the percent-encoded bytes themselves; the field name is added as plain UTF-8.
        const auto [path, fields] = form(where);
        QByteArray body = encoded(without(fields, field)) + '&' + field.toUtf8() + '=' + value;
        if (where == "portal profile"_L1) {
            // A raw portal body needs its own token: a fresh one is fetched from accion=csrf, and
            // the action and token are appended by hand.
            const QString csrf = m_portal->get(kPortal + u"?accion=csrf"_s).json().value("csrf").toString();
            return m_portal->postBody(kPortal, body + "&accion=perfil&csrf=" + csrf.toUtf8());
        }
        // Raw staff posts append the admin's staff token in the same way.
        return admin().postBody(path, body + "&csrf=" + admin().staffCsrf().toUtf8());
    }

    // What is stored in the field, for the saves whose record can be read back (else a null text).
    QString stored(const QString &where, const QString &field) {
        // The person form is read back through the fixture's persona() for this test's record.
        if (where == "person form"_L1)
            return persona(m_persona).value(field).toString();
        // The portal profile is read back from the signed-in contact's own data under "persona".
        if (where == "portal profile"_L1)
            return m_portal->get(kPortal + u"?accion=me"_s)
                .json()
                .value("persona")
                .toObject()
                .value(field)
                .toString();
        // A null text tells callers there is nothing to read back; they test it with isNull() and
        // skip the stored-value comparison.
        return {};
    }

    // The student's grade list, compared whole before and after a refused save to show that
    // nothing changed.
    QJsonArray notas(int estudiante) {
        return admin()
            .get(u"/desktop/api/ver_estudiante.php?id=%1"_s.arg(estudiante))
            .json()
            .value("notas")
            .toArray();
    }

private slots:
    // Order matters: the server starts signed in as admin, the test's person is created and its id
    // kept, then a second probe tracks the APP_SESSID cookie and signs in to the portal as the
    // seeded contact. Any failure here leaves every later test without its session or record.
    void initTestCase() {
        QVERIFY2(startAsAdmin(), qPrintable(errorString()));
        const auto created =
            admin().staffPost(u"/desktop/api/guardar_persona.php"_s,
                              {{"id", "0"}, {"nombres", "Campo"}, {"apellidos", "Conocido"}});
        QVERIFY2(created.ok(), qPrintable(created.text()));
        m_persona = created.json().value("id").toInt();
        m_portal = std::make_unique<HttpProbe>(server().baseUrl());
        m_portal->trackCookie("APP_SESSID");
        QVERIFY(
            m_portal->portalPost(u"login"_s, {{"correo", "contacto@velmora.co"}, {"password", "velmora2025"}})
                .ok());
    }

    // Each row gives the save kind, the form field, the label the server's message uses for it,
    // and the maximum number of characters.
    void textLongerThanItsFieldIsRefused_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("max");
        QTest::newRow("person: names") << "person form"
                                       << "nombres"
                                       << "Nombres" << 120;
        QTest::newRow("person: surnames") << "person form"
                                          << "apellidos"
                                          << "Apellidos" << 120;
        QTest::newRow("person: document") << "person form"
                                          << "numero_identificacion"
                                          << "Número de documento" << 30;
        QTest::newRow("person: city") << "person form"
                                      << "ciudad"
                                      << "Ciudad" << 80;
        // E-mail rows go through valueOf's address shape, so 254 and 255 characters still look
        // like addresses.
        QTest::newRow("person: e-mail") << "person form"
                                        << "correo"
                                        << "Correo" << 254;
        QTest::newRow("person: phone") << "person form"
                                       << "telefono"
                                       << "Teléfono" << 40;
        QTest::newRow("person: allergies") << "person form"
                                           << "alergias"
                                           << "Alergias" << 2000;
        QTest::newRow("person: Instagram") << "person form"
                                           << "instagram"
                                           << "Instagram" << 200;
        QTest::newRow("portal: city") << "portal profile"
                                      << "ciudad"
                                      << "Ciudad" << 80;
        QTest::newRow("portal: diet") << "portal profile"
                                      << "restricciones_alimentarias"
                                      << "Restricciones alimentarias" << 2000;
        QTest::newRow("portal: TikTok") << "portal profile"
                                        << "tiktok"
                                        << "TikTok" << 200;
        QTest::newRow("portal: phone") << "portal profile"
                                       << "telefono"
                                       << "Teléfono" << 40;
        QTest::newRow("casting: title") << "casting"
                                        << "titulo"
                                        << "Título" << 150;
        QTest::newRow("casting: description") << "casting"
                                              << "descripcion"
                                              << "Descripción" << 2000;
        QTest::newRow("group: name") << "group"
                                     << "nombre"
                                     << "Nombre" << 120;
        QTest::newRow("class: title") << "class"
                                      << "titulo"
                                      << "Título" << 150;
        QTest::newRow("staff account: name") << "staff account"
                                             << "nombre"
                                             << "Nombre" << 120;
        QTest::newRow("staff account: e-mail") << "staff account"
                                               << "email"
                                               << "Correo" << 254;
        QTest::newRow("own profile: phone") << "own profile"
                                            << "telefono"
                                            << "Teléfono" << 40;
    }

    // First exactly `max` characters must be accepted and, where readable, stored unchanged; then
    // `max + 1` must be refused with a message such as "El campo Ciudad admite como máximo 80
    // caracteres", and the stored value must still be the first one.
    void textLongerThanItsFieldIsRefused() {
        QFETCH(QString, where);
        QFETCH(QString, field);
        QFETCH(QString, label);
        QFETCH(int, max);
        const QString fits = valueOf(field, max);
        const auto accepted = save(where, field, fits);
        QVERIFY2(accepted.ok(), qPrintable(accepted.text()));
        // Checked once and reused, so the second comparison runs only for saves whose record can
        // be read back.
        const bool readable = !stored(where, field).isNull();
        if (readable)
            QCOMPARE(stored(where, field), fits);

        const auto refused = save(where, field, valueOf(field, max + 1));
        // A refusal arrives as a normal 200 reply whose JSON says it failed, not as an HTTP error
        // status.
        QCOMPARE(refused.status, 200);
        QCOMPARE(refused.ok(), false);
        QCOMPARE(errorOf(refused), u"El campo %1 admite como máximo %2 caracteres"_s.arg(label).arg(max));
        if (readable)
            QCOMPARE(stored(where, field), fits);
    }

    // Each key carries brackets, empty or named, which a PHP form parser turns into an array
    // rather than a text.
    void listWhereATextBelongsIsRefused_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::newRow("person: surnames[]") << "person form"
                                            << "apellidos[]"
                                            << "Apellidos";
        QTest::newRow("person: city[a]") << "person form"
                                         << "ciudad[a]"
                                         << "Ciudad";
        QTest::newRow("portal: surnames[]") << "portal profile"
                                            << "apellidos[]"
                                            << "Apellidos";
        QTest::newRow("portal: phone[]") << "portal profile"
                                         << "telefono[]"
                                         << "Teléfono";
        QTest::newRow("casting: title[]") << "casting"
                                          << "titulo[]"
                                          << "Título";
        QTest::newRow("staff account: name[]") << "staff account"
                                               << "nombre[]"
                                               << "Nombre";
        QTest::newRow("own profile: phone[]") << "own profile"
                                              << "telefono[]"
                                              << "Teléfono";
    }

    // The plain field is first set to "Conocido" so that there is a known value; the bracketed key
    // is then refused with "debe ser un solo texto", and the field must still hold "Conocido".
    void listWhereATextBelongsIsRefused() {
        QFETCH(QString, where);
        QFETCH(QString, key);
        QFETCH(QString, label);
        // For example "ciudad[a]" gives "ciudad", the plain field whose value must survive the
        // refusal.
        const QString field = key.section(u'[', 0, 0);
        QVERIFY(save(where, field, u"Conocido"_s).ok());
        const auto refused = save(where, key, u"x"_s);
        QCOMPARE(refused.ok(), false);
        QCOMPARE(errorOf(refused), u"El campo %1 debe ser un solo texto"_s.arg(label));
        if (!stored(where, field).isNull())
            QCOMPARE(stored(where, field), u"Conocido"_s);
    }

    // Keys that begin like an item number but are not one written plainly: trailing letters, a
    // leading zero, a plus sign, a trailing blank.
    void gradeKeysMustBeItemNumbers_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("1abc") << "1abc";
        QTest::newRow("01") << "01";
        QTest::newRow("+1") << "+1";
        QTest::newRow("1 with a blank") << "1 ";
    }

    // Seeded person 1 has a student record with grades; one grade is posted under
    // n[cognitivo][item] and must be refused with "Notas no válidas", leaving the whole grade list
    // as it was.
    void gradeKeysMustBeItemNumbers() {
        QFETCH(QString, item);
        const int estudiante = persona(1).value("estudiante_id").toInt();
        QVERIFY(estudiante > 0);
        const QJsonArray before = notas(estudiante);
        // A non-empty list makes the final comparison meaningful: grades being wiped or altered
        // would show.
        QVERIFY(!before.isEmpty());
        const auto r = admin().staffPost(u"/desktop/api/guardar_nota.php"_s,
                                         {{"estudiante_id", QString::number(estudiante)},
                                          {"semestre", "1"},
                                          {u"n[cognitivo][%1]"_s.arg(item), "0.5"}});
        QCOMPARE(r.ok(), false);
        QCOMPARE(errorOf(r), u"Notas no válidas"_s);
        QCOMPARE(notas(estudiante), before);
    }

    // The two sign-in rows have no record to read back and are handled apart in the test.
    void textThatIsNotUtf8IsRefused_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::newRow("person: names") << "person form"
                                       << "nombres"
                                       << "Nombres";
        QTest::newRow("person: city") << "person form"
                                      << "ciudad"
                                      << "Ciudad";
        QTest::newRow("portal: city") << "portal profile"
                                      << "ciudad"
                                      << "Ciudad";
        QTest::newRow("casting: title") << "casting"
                                        << "titulo"
                                        << "Título";
        QTest::newRow("portal sign-in: e-mail") << "portal sign-in"
                                                << "correo"
                                                << "Correo";
        QTest::newRow("staff sign-in: e-mail") << "staff sign-in"
                                               << "email"
                                               << "Correo";
    }

    void textThatIsNotUtf8IsRefused() {
        QFETCH(QString, where);
        QFETCH(QString, field);
        QFETCH(QString, label);
        // "Ana" followed by a lead byte of a two-byte character and a byte that cannot continue it.
        const QByteArray broken = "Ana%C3%28";
        const QString expected = u"El campo %1 tiene caracteres no válidos"_s.arg(label);
        // A fresh probe with no session takes a token from the portal, then posts a login whose
        // address is "Ana", the broken bytes and "@example.com"; the answer must name the bad
        // characters rather than report wrong credentials.
        if (where == "portal sign-in"_L1) {
            HttpProbe portal(server().baseUrl());
            portal.trackCookie("APP_SESSID");
            const QString csrf = portal.get(kPortal + u"?accion=csrf"_s).json().value("csrf").toString();
            const auto r = portal.postBody(kPortal, "correo=" + broken +
                                                        "%40example.com&password=una-clave-1"
                                                        "&accion=login&csrf=" +
                                                        csrf.toUtf8());
            QCOMPARE(r.ok(), false);
            QCOMPARE(errorOf(r), expected);
            return;
        }
        // The staff sign-in is an HTML page: the token is cut from the hidden input, taking the
        // text after name="csrf" value=" up to the next quote, and the error is looked for inside
        // the page's error box.
        if (where == "staff sign-in"_L1) {
            HttpProbe staff(server().baseUrl());
            const QString page = staff.get(u"/login.php"_s, "text/html").text();
            const QString csrf = page.section(u"name=\"csrf\" value=\""_s, 1).section(u'"', 0, 0);
            const auto r = staff.postBody(u"/login.php"_s,
                                          "email=" + broken +
                                              "%40velmora.co&password=velmora2025&csrf=" + csrf.toUtf8());
            QCOMPARE(r.status, 200);
            QVERIFY2(r.text().contains(u"<div class=\"error-box\">"_s + expected), qPrintable(r.text()));
            return;
        }
        // Other forms first store "Conocido", then send the broken bytes raw; the refusal must
        // leave "Conocido" where it can be read back.
        QVERIFY(save(where, field, u"Conocido"_s).ok());
        const auto r = saveRaw(where, field, broken);
        QCOMPARE(r.ok(), false);
        QCOMPARE(errorOf(r), expected);
        if (!stored(where, field).isNull())
            QCOMPARE(stored(where, field), u"Conocido"_s);
    }
};

QTEST_GUILESS_MAIN(TestServerInput)
#include "tst_server_input.moc"
