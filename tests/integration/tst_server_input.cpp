// What the demo server accepts as a field: one text, in UTF-8, within a length that fits what the
// field holds. Anything else (an over-long value, a list where a text belongs, broken UTF-8, a
// grade key that only looks like an item number) is refused with a text that names the field,
// and nothing stored changes.

#include "server_fixture.h"

#include <QJsonArray>
#include <QTest>
#include <QUrl>

using Fields = HttpProbe::Fields;

namespace {

const QString kPortal = QStringLiteral("/desktop/api/portal.php");

bool okOf(const HttpProbe::Response &r) {
    return r.json().value(QStringLiteral("ok")).toBool();
}

QString errorOf(const HttpProbe::Response &r) {
    return r.json().value(QStringLiteral("error")).toString();
}

bool isEmail(const QString &field) {
    return field == QLatin1String("correo") || field == QLatin1String("email");
}

// A value of exactly `length` characters; "ñ" takes two bytes, so the limit is seen to count characters.
QString valueOf(const QString &field, int length) {
    if (isEmail(field))
        return QString(length - 12, u'a') + QStringLiteral("@example.com");
    return QString(length, QChar(0x00F1));
}

QByteArray encoded(const Fields &fields) {
    QByteArrayList pairs;
    for (const auto &[key, value] : fields)
        pairs << QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    return pairs.join('&');
}

} // namespace

class TestServerInput : public QObject, private ServerFixture {
    Q_OBJECT

    std::unique_ptr<HttpProbe> m_portal; // signed in as the seeded contact
    int m_persona = 0;                   // a person of this test's own
    int m_users = 0;

    // The form each kind of save sends, without the field under test.
    QPair<QString, Fields> form(const QString &where) {
        if (where == QLatin1String("person form"))
            return {QStringLiteral("/desktop/api/guardar_persona.php"),
                    {{"id", QString::number(m_persona)}, {"nombres", "Campo"}, {"apellidos", "Conocido"}}};
        if (where == QLatin1String("portal profile"))
            return {QString(), {{"nombres", "Gloria"}, {"apellidos", "Restrepo Vélez"}}};
        if (where == QLatin1String("casting"))
            return {QStringLiteral("/desktop/api/guardar_casting.php"),
                    {{"id", "0"}, {"titulo", "Campo largo"}, {"estado", "borrador"}}};
        if (where == QLatin1String("group"))
            return {QStringLiteral("/desktop/api/guardar_grupo.php"),
                    {{"id", "0"}, {"nombre", "Campo largo"}, {"calendario", "A"}, {"semestre", "I"}}};
        if (where == QLatin1String("class"))
            return {QStringLiteral("/desktop/api/guardar_clase.php"),
                    {{"id", "0"},
                     {"calendario", "A"},
                     {"numero_clase", "1"},
                     {"semestre", "I"},
                     {"titulo", "Campo"}}};
        if (where == QLatin1String("staff account"))
            return {QStringLiteral("/desktop/usuarios/api/crear_usuario.php"),
                    {{"nombre", "Campo Largo"},
                     {"email", QStringLiteral("campo.%1@velmora.co").arg(++m_users)},
                     {"rol", "docente"},
                     {"password", "clave-larga-1"}}};
        // "own profile"
        return {QStringLiteral("/desktop/api/mi_perfil.php"),
                {{"accion", "perfil"}, {"nombre", "Daniela Arango Vélez"}, {"email", "admin@velmora.co"}}};
    }

    static Fields without(Fields fields, const QString &field) {
        fields.removeIf([&field](const auto &pair) { return pair.first == field; });
        return fields;
    }

    HttpProbe::Response save(const QString &where, const QString &key, const QString &value) {
        auto [path, fields] = form(where);
        fields = without(fields, key.section(u'[', 0, 0));
        fields << qMakePair(key, value);
        if (where == QLatin1String("portal profile"))
            return m_portal->portalPost(QStringLiteral("perfil"), fields);
        return admin().staffPost(path, fields);
    }

    // The same save with the field's bytes as given (already percent-encoded).
    HttpProbe::Response saveRaw(const QString &where, const QString &field, const QByteArray &value) {
        const auto [path, fields] = form(where);
        QByteArray body = encoded(without(fields, field)) + '&' + field.toUtf8() + '=' + value;
        if (where == QLatin1String("portal profile")) {
            const QString csrf =
                m_portal->get(kPortal + QStringLiteral("?accion=csrf")).json().value("csrf").toString();
            return m_portal->postBody(kPortal, body + "&accion=perfil&csrf=" + csrf.toUtf8());
        }
        return admin().postBody(path, body + "&csrf=" + admin().staffCsrf().toUtf8());
    }

    // What is stored in the field, for the saves whose record can be read back (else a null text).
    QString stored(const QString &where, const QString &field) {
        if (where == QLatin1String("person form"))
            return persona(m_persona).value(field).toString();
        if (where == QLatin1String("portal profile"))
            return m_portal->get(kPortal + QStringLiteral("?accion=me"))
                .json()
                .value("persona")
                .toObject()
                .value(field)
                .toString();
        return {};
    }

    QJsonArray notas(int estudiante) {
        return admin()
            .get(QStringLiteral("/desktop/api/ver_estudiante.php?id=%1").arg(estudiante))
            .json()
            .value("notas")
            .toArray();
    }

private slots:
    void initTestCase() {
        QVERIFY2(startAsAdmin(), qPrintable(errorString()));
        const auto created =
            admin().staffPost(QStringLiteral("/desktop/api/guardar_persona.php"),
                              {{"id", "0"}, {"nombres", "Campo"}, {"apellidos", "Conocido"}});
        QVERIFY2(okOf(created), qPrintable(created.text()));
        m_persona = created.json().value("id").toInt();
        m_portal = std::make_unique<HttpProbe>(server().baseUrl());
        m_portal->trackCookie("APP_SESSID");
        QVERIFY(okOf(m_portal->portalPost(QStringLiteral("login"),
                                          {{"correo", "contacto@velmora.co"}, {"password", "velmora2025"}})));
    }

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

    void textLongerThanItsFieldIsRefused() {
        QFETCH(QString, where);
        QFETCH(QString, field);
        QFETCH(QString, label);
        QFETCH(int, max);
        const QString fits = valueOf(field, max);
        const auto accepted = save(where, field, fits);
        QVERIFY2(okOf(accepted), qPrintable(accepted.text()));
        const bool readable = !stored(where, field).isNull();
        if (readable)
            QCOMPARE(stored(where, field), fits);

        const auto refused = save(where, field, valueOf(field, max + 1));
        QCOMPARE(refused.status, 200);
        QCOMPARE(okOf(refused), false);
        QCOMPARE(errorOf(refused),
                 QStringLiteral("El campo %1 admite como máximo %2 caracteres").arg(label).arg(max));
        if (readable)
            QCOMPARE(stored(where, field), fits);
    }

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

    void listWhereATextBelongsIsRefused() {
        QFETCH(QString, where);
        QFETCH(QString, key);
        QFETCH(QString, label);
        const QString field = key.section(u'[', 0, 0);
        QVERIFY(okOf(save(where, field, QStringLiteral("Conocido"))));
        const auto refused = save(where, key, QStringLiteral("x"));
        QCOMPARE(okOf(refused), false);
        QCOMPARE(errorOf(refused), QStringLiteral("El campo %1 debe ser un solo texto").arg(label));
        if (!stored(where, field).isNull())
            QCOMPARE(stored(where, field), QStringLiteral("Conocido"));
    }

    void gradeKeysMustBeItemNumbers_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("1abc") << "1abc";
        QTest::newRow("01") << "01";
        QTest::newRow("+1") << "+1";
        QTest::newRow("1 with a blank") << "1 ";
    }

    void gradeKeysMustBeItemNumbers() {
        QFETCH(QString, item);
        const int estudiante = persona(1).value("estudiante_id").toInt();
        QVERIFY(estudiante > 0);
        const QJsonArray before = notas(estudiante);
        QVERIFY(!before.isEmpty());
        const auto r = admin().staffPost(QStringLiteral("/desktop/api/guardar_nota.php"),
                                         {{"estudiante_id", QString::number(estudiante)},
                                          {"semestre", "1"},
                                          {QStringLiteral("n[cognitivo][%1]").arg(item), "0.5"}});
        QCOMPARE(okOf(r), false);
        QCOMPARE(errorOf(r), QStringLiteral("Notas no válidas"));
        QCOMPARE(notas(estudiante), before);
    }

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
        const QString expected = QStringLiteral("El campo %1 tiene caracteres no válidos").arg(label);
        if (where == QLatin1String("portal sign-in")) {
            HttpProbe portal(server().baseUrl());
            portal.trackCookie("APP_SESSID");
            const QString csrf =
                portal.get(kPortal + QStringLiteral("?accion=csrf")).json().value("csrf").toString();
            const auto r = portal.postBody(kPortal, "correo=" + broken +
                                                        "%40example.com&password=una-clave-1"
                                                        "&accion=login&csrf=" +
                                                        csrf.toUtf8());
            QCOMPARE(okOf(r), false);
            QCOMPARE(errorOf(r), expected);
            return;
        }
        if (where == QLatin1String("staff sign-in")) {
            HttpProbe staff(server().baseUrl());
            const QString page = staff.get(QStringLiteral("/login.php"), "text/html").text();
            const QString csrf =
                page.section(QStringLiteral("name=\"csrf\" value=\""), 1).section(u'"', 0, 0);
            const auto r = staff.postBody(QStringLiteral("/login.php"),
                                          "email=" + broken +
                                              "%40velmora.co&password=velmora2025&csrf=" + csrf.toUtf8());
            QCOMPARE(r.status, 200);
            QVERIFY2(r.text().contains(QStringLiteral("<div class=\"error-box\">") + expected),
                     qPrintable(r.text()));
            return;
        }
        QVERIFY(okOf(save(where, field, QStringLiteral("Conocido"))));
        const auto r = saveRaw(where, field, broken);
        QCOMPARE(okOf(r), false);
        QCOMPARE(errorOf(r), expected);
        if (!stored(where, field).isNull())
            QCOMPARE(stored(where, field), QStringLiteral("Conocido"));
    }
};

QTEST_GUILESS_MAIN(TestServerInput)
#include "tst_server_input.moc"
