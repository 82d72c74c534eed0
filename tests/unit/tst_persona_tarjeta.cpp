/*
 * Tests for PersonaTarjeta's static helpers, which turn one server row, parsed from JSON into a
 * QVariantMap, into what a person card shows. datos builds the display map: name, initials, spoken
 * summary, contact line, tags and badges. fotoUrl picks and resolves the photo, idDe reads the id,
 * and opciones lists the menu entries. Rows deliberately mix JSON types (numbers, strings, null,
 * lists) to fix how each field tolerates them.
 */
#include "screens/personas/persona_tarjeta.h"

#include <QtTest>

namespace {
// Flattens each badge map into "texto|ayuda" so a whole badge list, in order, can be compared as
// one QStringList.
QStringList insignias(const QVariantMap &datos) {
    QStringList l;
    for (const QVariant &i : datos.value("insignias").toList())
        l << i.toMap().value("texto").toString() + "|" + i.toMap().value("ayuda").toString();
    return l;
}
// Malformed JSON gives a null document whose object() is empty, so a bad row reaches the helpers
// as an empty map.
QVariantMap leer(const QByteArray &json) {
    return QJsonDocument::fromJson(json).object().toVariantMap();
}
} // namespace

// What a person card shows, for rows of every shape the server may send.
class TestPersonaTarjeta : public QObject {
    Q_OBJECT

private slots:
    // The name joins trimmed nombres and apellidos with one blank and drops blank or null parts.
    // It shows "—" only when nothing is left, and numbers are turned into text. Initials take the
    // first letter of up to two words, upper-cased: "ana maría Gómez" → "AM", "12 x" → "1X". A
    // double blank does not create an empty word.
    void nameAndInitials_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("iniciales");
        QTest::newRow("both") << QByteArray(R"({"nombres":"ana maría","apellidos":"Gómez"})")
                              << "ana maría Gómez"
                              << "AM";
        QTest::newRow("blanks") << QByteArray(R"({"nombres":"  Ana ","apellidos":"  "})") << "Ana"
                                << "A";
        QTest::newRow("surname only") << QByteArray(R"({"nombres":null,"apellidos":"Díaz"})") << "Díaz"
                                      << "D";
        QTest::newRow("nothing") << QByteArray(R"({})") << "—"
                                 << "";
        QTest::newRow("numbers") << QByteArray(R"({"nombres":12,"apellidos":"x"})") << "12 x"
                                 << "1X";
        QTest::newRow("inner double blank")
            << QByteArray(R"({"nombres":"Ana  Luz","apellidos":"Paz"})") << "Ana  Luz Paz"
            << "AL";
    }
    void nameAndInitials() {
        QFETCH(QByteArray, row);
        QFETCH(QString, nombre);
        QFETCH(QString, iniciales);
        const QVariantMap d = PersonaTarjeta::datos(leer(row));
        QCOMPARE(d.value("nombre").toString(), nombre);
        QCOMPARE(d.value("iniciales").toString(), iniciales);
    }

    // What a screen reader says for the card and for its options button.
    void spokenSummary_data() {
        // The summary joins the name, each role, the group, "menor de edad" and then the contact
        // or "Sin contacto", separated by commas. The group is prefixed "grupo " or, when
        // graduated, "graduado del grupo ". With no name the summary says "Sin nombre" and the
        // menu label uses the lower-case form.
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("resumen");
        QTest::addColumn<QString>("menu");
        QTest::newRow("model and student in a group")
            << QByteArray(R"({"nombres":"Ana","apellidos":"Gómez","roles":["modelo","estudiante"],)"
                          R"("grupo_nombre":"Pasarela A","correo":"ana@correo.co"})")
            << "Ana Gómez, modelo, estudiante, grupo Pasarela A, ana@correo.co"
            << "Más opciones de Ana Gómez";
        QTest::newRow("graduated minor without contact")
            << QByteArray(R"({"nombres":"Carla","roles":["estudiante"],"grupo_nombre":"Foto B",)"
                          R"("grupo_graduado":true,"es_menor_edad":true})")
            << "Carla, estudiante, graduado del grupo Foto B, menor de edad, Sin contacto"
            << "Más opciones de Carla";
        QTest::newRow("no name, no roles") << QByteArray(R"({"telefono":"3006"})") << "Sin nombre, 3006"
                                           << "Más opciones de sin nombre";
    }
    void spokenSummary() {
        QFETCH(QByteArray, row);
        QFETCH(QString, resumen);
        QFETCH(QString, menu);
        const QVariantMap d = PersonaTarjeta::datos(leer(row));
        QCOMPARE(d.value("resumen").toString(), resumen);
        QCOMPARE(d.value("nombreMenu").toString(), menu);
    }

    // A non-empty correo wins over telefono. An empty or null value falls through, and a numeric
    // phone is shown as text. With neither, the icon is "person".
    void contactLine_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("icono");
        QTest::addColumn<QString>("contacto");
        QTest::newRow("mail first") << QByteArray(R"({"correo":"a@b.co","telefono":"300"})") << "mail"
                                    << "a@b.co";
        QTest::newRow("phone") << QByteArray(R"({"correo":"","telefono":3001234})") << "phone"
                               << "3001234";
        QTest::newRow("none") << QByteArray(R"({"correo":null,"telefono":null})") << "person"
                              << "Sin contacto";
    }
    void contactLine() {
        QFETCH(QByteArray, row);
        QFETCH(QString, icono);
        QFETCH(QString, contacto);
        const QVariantMap d = PersonaTarjeta::datos(leer(row));
        QCOMPARE(d.value("contactoIcono").toString(), icono);
        QCOMPARE(d.value("contacto").toString(), contacto);
        QCOMPARE(d.value("sinContacto").toBool(), icono == "person");
    }

    // The rows give students P and B badges for a polaroid and a book photo, and no New Face
    // badge. For models, es_new_face counts as JSON true or the number 1, but not the string "1".
    // "Hombre" gives H and blank gives M "Mujer". Any other value, even lower-case "hombre", gives
    // A with the trimmed text. Roles that are not a list give no badges.
    void badges_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("student with both photos")
            << QByteArray(
                   R"({"roles":["estudiante"],"foto_principal":"p.jpg","foto_book_principal":"b.jpg","es_new_face":true})")
            << QStringList{"P|Tiene polaroid", "B|Tiene book"};
        QTest::newRow("model, empty division")
            << QByteArray(R"({"roles":["modelo"],"division":" ","es_new_face":1})")
            << QStringList{"NF|New Face", "M|División: Mujer"};
        QTest::newRow("model, new face as text is not one")
            << QByteArray(R"({"roles":["modelo"],"division":"Hombre","es_new_face":"1"})")
            << QStringList{"H|División: Hombre"};
        QTest::newRow("model, other division")
            << QByteArray(R"({"roles":["modelo"],"division":" Adolescente "})")
            << QStringList{"A|División: Adolescente"};
        QTest::newRow("lower-case division reads as other")
            << QByteArray(R"({"roles":["modelo"],"division":"hombre"})") << QStringList{"A|División: hombre"};
        QTest::newRow("roles not a list")
            << QByteArray(R"({"roles":"modelo","division":"Hombre"})") << QStringList{};
    }
    void badges() {
        QFETCH(QByteArray, row);
        QFETCH(QStringList, esperadas);
        QCOMPARE(insignias(PersonaTarjeta::datos(leer(row))), esperadas);
    }

    // Roles and the group name are upper-cased for tags. graduado accepts the number 1, and a
    // group id held as numeric text still counts as having a group.
    void tags() {
        QVariantMap d = PersonaTarjeta::datos(leer(
            R"({"roles":["modelo","estudiante"],"grupo_nombre":"Pasarela a","grupo_graduado":1,"grupo_id":"4","es_menor_edad":1})"));
        QCOMPARE(d.value("etiquetasRol").toStringList(), (QStringList{"MODELO", "ESTUDIANTE"}));
        QCOMPARE(d.value("grupo").toString(), QString("PASARELA A"));
        QVERIFY(d.value("graduado").toBool());
        QVERIFY(d.value("conEtiquetas").toBool());
        QVERIFY(d.value("tieneGrupo").toBool());
        QVERIFY(!d.value("menor").toBool()); // the card reads only the JSON true as a minor

        d = PersonaTarjeta::datos(leer(
            R"({"roles":[],"grupo_nombre":"","grupo_graduado":true,"grupo_id":null,"es_menor_edad":true})"));
        // The graduado flag is only set together with a group name, even when grupo_graduado is
        // true.
        QVERIFY(!d.value("graduado").toBool()); // no group name, no badge
        QVERIFY(!d.value("conEtiquetas").toBool());
        QVERIFY(!d.value("tieneGrupo").toBool());
        QVERIFY(d.value("menor").toBool());
        // The string "1" is not read as graduated, even with a group name present.
        d = PersonaTarjeta::datos(leer(R"({"grupo_nombre":"X","grupo_graduado":"1"})"));
        QVERIFY(!d.value("graduado").toBool());
    }

    // A model prefers the book photo and falls back to the polaroid, while a student prefers the
    // polaroid. Relative paths are resolved against the base URL, absolute ones are kept, and with
    // no photo the URL is empty.
    void photoChoice_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("url");
        QTest::newRow("model prefers book")
            << QByteArray(R"({"roles":["modelo"],"foto_principal":"/p.jpg","foto_book_principal":"/b.jpg"})")
            << "https://app.example.co/b.jpg";
        QTest::newRow("model without book")
            << QByteArray(R"({"roles":["modelo"],"foto_principal":"/p.jpg","foto_book_principal":""})")
            << "https://app.example.co/p.jpg";
        QTest::newRow("student prefers polaroid")
            << QByteArray(
                   R"({"roles":["estudiante"],"foto_principal":"/p.jpg","foto_book_principal":"/b.jpg"})")
            << "https://app.example.co/p.jpg";
        QTest::newRow("contact with book only")
            << QByteArray("{\"roles\":null,\"foto_principal\":null,\"foto_book_principal\":\"https:/"
                          "/cdn.x/b.jpg\"}")
            << "https://cdn.x/b.jpg";
        QTest::newRow("none") << QByteArray(R"({"foto_principal":"","foto_book_principal":null})") << "";
    }
    void photoChoice() {
        QFETCH(QByteArray, row);
        QFETCH(QString, url);
        QCOMPARE(PersonaTarjeta::fotoUrl(leer(row), QUrl("https://app.example.co")).toString(), url);
    }

    // The id is read from a JSON number or from trimmed numeric text. A missing field, null,
    // non-numeric text or a list all give 0.
    void ids_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<qint64>("id");
        QTest::newRow("number") << QByteArray(R"({"id":7})") << qint64(7);
        QTest::newRow("text") << QByteArray(R"({"id":" 8 "})") << qint64(8);
        QTest::newRow("missing") << QByteArray(R"({})") << qint64(0);
        QTest::newRow("null") << QByteArray(R"({"id":null})") << qint64(0);
        QTest::newRow("garbage") << QByteArray(R"({"id":"x1"})") << qint64(0);
        QTest::newRow("list") << QByteArray(R"({"id":[1]})") << qint64(0);
    }
    void ids() {
        QFETCH(QByteArray, row);
        QFETCH(qint64, id);
        QCOMPARE(PersonaTarjeta::idDe(leer(row)), id);
    }

    // A numeric grupo_id offers "Cambiar de grupo" and "Retirar del grupo". Non-numeric text is
    // treated as no group and offers only "Asignar a grupo". Edit and delete follow, and even for
    // an empty row the last entry is flagged peligro.
    void menuEntries() {
        // Flattens each option map to "valor|texto" so the whole menu compares as one ordered
        // list.
        const auto valores = [](const QVariantList &l) {
            QStringList v;
            for (const QVariant &o : l)
                v << o.toMap().value("valor").toString() + "|" + o.toMap().value("texto").toString();
            return v;
        };
        QCOMPARE(valores(PersonaTarjeta::opciones(leer(R"({"grupo_id":4})"))),
                 (QStringList{"asignar|Cambiar de grupo", "retirar|Retirar del grupo", "edit|Editar",
                              "delete|Eliminar"}));
        QCOMPARE(valores(PersonaTarjeta::opciones(leer(R"({"grupo_id":"x"})"))),
                 (QStringList{"asignar|Asignar a grupo", "edit|Editar", "delete|Eliminar"}));
        QVERIFY(PersonaTarjeta::opciones({}).last().toMap().value("peligro").toBool());
    }
};

// Unlike the first suite, builds a full application object, with the class chosen by the Qt
// modules linked in.
QTEST_MAIN(TestPersonaTarjeta)
#include "tst_persona_tarjeta.moc"
