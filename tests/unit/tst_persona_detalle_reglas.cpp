// What the person detail derives from a record: the merge of the full record, names and initials,
// the hero lines and sizes, tags, the principal photo, measurements, missing data, sections and the
// only addresses a social row may open.

#include "screens/personas/persona_detalle_reglas.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Checks the person detail rules by feeding small maps to static PersonaDetalleReglas functions
// and comparing the strings and lists of maps they return. The helpers build photo entries and
// read the 'titulo' and 'filas' keys of the section maps that secciones returns, so each slot can
// inspect one section at a time. kIg and kTt are the https prefixes handed to enlaceRed, which
// builds a social address from a handle or accepts a full address that starts with the prefix.
// Each data-driven slot pairs an X_data table with a body that fetches its columns by name.
const QString kIg = u"https://www.instagram.com/"_s;
const QString kTt = u"https://www.tiktok.com/@"_s;

// principal is a QVariant so tables can pass true, false, 1, "0" or null and show which of them
// fotoPrincipal counts as principal.
QVariantMap foto(const QString &url, const QVariant &principal) {
    return {{"url", url}, {"es_principal", principal}};
}

// Collects each section's 'titulo' in order; a section without that key adds an empty string, so
// the list keeps one entry per section.
QStringList titulos(const QVariantList &secciones) {
    QStringList r;
    for (const QVariant &s : secciones)
        r << s.toMap().value("titulo").toString();
    return r;
}
// Returns the first section whose title matches, or an empty map, whose value("filas").toList()
// then reads as an empty list instead of failing.
QVariantMap seccion(const QVariantList &secciones, const QString &titulo) {
    for (const QVariant &s : secciones)
        if (s.toMap().value("titulo") == titulo)
            return s.toMap();
    return {};
}
} // namespace

// QtTest runs each private slot in turn, and runs a slot that has an X_data sibling once per row
// that sibling adds.
class TestPersonaDetalleReglas : public QObject {
    Q_OBJECT

private slots:
    // Every key the server map holds replaces the caller's value, even with another type or a
    // null, while keys only the caller has survive.
    void fusionar() {
        const QVariantMap caller{
            {"id", 3}, {"nombres", "Ana"}, {"foto_principal", "a.jpg"}, {"ciudad", "Cali"}};
        const QVariantMap server{
            {"id", "3"}, {"nombres", "Ana María"}, {"ciudad", QVariant()}, {"tiktok", "@a"}};
        const QVariantMap r = PersonaDetalleReglas::fusionar(caller, server);
        QCOMPARE(r.value("nombres").toString(), QString("Ana María"));
        // Comparing against QVariant("3") shows the server's string is kept as it is, not turned
        // back into the caller's int 3.
        QCOMPARE(r.value("id"), QVariant("3"));
        QCOMPARE(r.value("foto_principal").toString(), QString("a.jpg")); // caller-only key remains
        QVERIFY(r.value("ciudad").isNull());                              // server value wins, null too
        QCOMPARE(r.value("tiktok").toString(), QString("@a"));
    }

    // Columns: the given names and surnames, the two hero lines expected, the initials, and the
    // title size for the wide and the narrow layout.
    void nombres_data() {
        QTest::addColumn<QString>("nombres");
        QTest::addColumn<QString>("apellidos");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("iniciales");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("estrecho");
        // Empty names still give two line entries, both empty, and no initials.
        QTest::newRow("empty") << ""
                               << "" << QStringList{"", ""} << "" << 44 << 28;
        // A single word with no surnames fills only the first line and gives a single initial.
        QTest::newRow("one word") << "Cher"
                                  << "" << QStringList{"Cher", ""} << "C" << 44 << 28;
        // Lines keep the case as typed while initials are uppercased: 'ana' and 'ríos' give 'AR'.
        QTest::newRow("two") << "ana"
                             << "ríos" << QStringList{"ana", "ríos"} << "AR" << 44 << 28;
        QTest::newRow("three") << "Ana"
                               << "Ríos Paz" << QStringList{"Ana", "Ríos Paz"} << "AR" << 44 << 28;
        // With two given names the initials come from those two, not from the surname: 'Ana María'
        // gives 'AM', while one given name takes 'A' from it and 'R' from 'Ríos Paz'.
        QTest::newRow("four") << "Ana María"
                              << "Ríos Paz" << QStringList{"Ana María", "Ríos Paz"} << "AM" << 44 << 28;
        // Longer names shrink the title in steps: the narrow size drops first (28 to 26) while the
        // wide stays at 44, then both fall, to 40/24 and finally to 36/24.
        QTest::newRow("long: 15 characters")
            << "Maximilianoooo"
            << "X Y" << QStringList{"Maximilianoooo", "X Y"} << "MX" << 44 << 26;
        QTest::newRow("long: 19") << "Maximilianoooooooo"
                                  << "Aaaa Bbbb" << QStringList{"Maximilianoooooooo", "Aaaa Bbbb"} << "MA"
                                  << 40 << 24;
        QTest::newRow("long: 20") << "Maximilianooooooooo"
                                  << "Z" << QStringList{"Maximilianooooooooo", "Z"} << "MZ" << 36 << 24;
    }
    // The rows show the full name is split back between given names and surnames, not at every
    // blank: 'Ana María' and 'Ríos Paz' each stay whole on one line.
    void nombres() {
        QFETCH(QString, nombres);
        QFETCH(QString, apellidos);
        QFETCH(QStringList, lineas);
        QFETCH(QString, iniciales);
        QFETCH(int, ancho);
        QFETCH(int, estrecho);
        const QVariantMap p{{"nombres", nombres}, {"apellidos", apellidos}};
        QCOMPARE(PersonaDetalleReglas::lineasNombre(PersonaDetalleReglas::nombreCompleto(p)), lineas);
        QCOMPARE(PersonaDetalleReglas::iniciales(p), iniciales);
        // The bool picks the wide (true) or narrow (false) layout; the size is computed from the
        // two lines alone.
        QCOMPARE(PersonaDetalleReglas::tamanoNombre(lineas, true), ancho);
        QCOMPARE(PersonaDetalleReglas::tamanoNombre(lineas, false), estrecho);
    }

    // Tags come in this order: the minor tag, one tag per role uppercased, the group name, then
    // graduation; 'tipo' selects the style, 'lleno' for the first ones, 'borde' for the group and
    // 'oro' for graduation.
    void etiquetas() {
        const QVariantMap p{{"es_menor_edad", 1},
                            {"roles", QStringList{"modelo", "estudiante"}},
                            {"grupo_nombre", "Pasarela A"},
                            {"grupo_graduado", true}};
        QStringList textos, tipos;
        for (const QVariant &t : PersonaDetalleReglas::etiquetas(p)) {
            textos << t.toMap().value("texto").toString();
            tipos << t.toMap().value("tipo").toString();
        }
        QCOMPARE(textos, (QStringList{"MENOR", "MODELO", "ESTUDIANTE", "PASARELA A", "GRADUADO"}));
        QCOMPARE(tipos, (QStringList{"lleno", "lleno", "lleno", "borde", "oro"}));
        // The overline is the first role uppercased, and 'PERFIL' for a record with no roles.
        QCOMPARE(PersonaDetalleReglas::sobretitulo(p), QString("MODELO"));
        QCOMPARE(PersonaDetalleReglas::sobretitulo({}), QString("PERFIL"));
        // The string "1" does not count as a minor and grupo_graduado 0 adds no tag, so this
        // record yields no tags at all.
        QVERIFY(PersonaDetalleReglas::etiquetas({{"es_menor_edad", "1"}, {"grupo_graduado", 0}}).isEmpty());
    }

    // In book, b2 is the first entry marked principal (b3 is too, but the first wins); in pola, p1
    // counts as principal through the integer 1.
    void fotoPrincipal_data() {
        QTest::addColumn<QVariantList>("book");
        QTest::addColumn<QVariantList>("polaroid");
        QTest::addColumn<bool>("modelo");
        QTest::addColumn<QString>("url");
        const QVariantList book{foto("b1", false), foto("b2", true), foto("b3", true)};
        const QVariantList pola{foto("p1", 1), foto("p2", true)};
        // For a model the book is searched first, so b2 beats p1; for a student the polaroid list
        // goes first and p1 wins.
        QTest::newRow("model: book first") << book << pola << true << "b2";
        QTest::newRow("student: polaroid first") << book << pola << false << "p1";
        // When the preferred list has no principal photo, the other list is used, in either
        // direction.
        QTest::newRow("model without book principal")
            << QVariantList{foto("b1", false)} << pola << true << "p1";
        QTest::newRow("student without polaroid") << book << QVariantList{} << false << "b2";
        // The string "0" and a null both count as not principal, and with no principal anywhere
        // the result is an empty string, not the first photo.
        QTest::newRow("nothing principal")
            << QVariantList{foto("b", "0")} << QVariantList{foto("p", QVariant())} << true << "";
    }
    void fotoPrincipal() {
        QFETCH(QVariantList, book);
        QFETCH(QVariantList, polaroid);
        QFETCH(bool, modelo);
        QFETCH(QString, url);
        QCOMPARE(PersonaDetalleReglas::fotoPrincipal(book, polaroid, modelo), url);
    }

    // bandaMedidas keeps only filled values: ' 1.74 ' is trimmed and shown as 174 cm, peso 55 gets
    // ' kg', the empty chest and waist and the null shirt are dropped, and ciudad joins with no
    // unit.
    void medidas() {
        const QVariantMap p{{"estatura", " 1.74 "}, {"peso", 55},       {"talla_pecho", ""},
                            {"talla_cintura", ""},  {"ciudad", "Cali"}, {"talla_camisa", QVariant()}};
        QStringList banda;
        for (const QVariant &i : PersonaDetalleReglas::bandaMedidas(p))
            banda << i.toMap().value("etiqueta").toString() + "=" + i.toMap().value("valor").toString();
        QCOMPARE(banda, (QStringList{"ESTATURA=174 cm", "PESO=55 kg", "CIUDAD=Cali"}));
        // tilesMedidas returns eight tiles whether filled or not, unlike the band; 'Cali' is not
        // among their values, so ciudad is no tile.
        QStringList tiles;
        for (const QVariant &t : PersonaDetalleReglas::tilesMedidas(p))
            tiles << t.toMap().value("valor").toString();
        // With a unit an empty value is a dash; without one only a missing or null value is.
        QCOMPARE(tiles, (QStringList{"174 cm", "55 kg", "", "—", "—", "—", "—", "—"}));
        // estatura and peso make conMedidas true here; a record with only ciudad counts as having
        // no measurements.
        QVERIFY(PersonaDetalleReglas::conMedidas(p));
        QVERIFY(!PersonaDetalleReglas::conMedidas({{"ciudad", "Cali"}}));
    }

    // A screen reader hears each label with its value, the label as written and a dash as "sin dato".
    void resumenesParaLectorDePantalla() {
        // One filled measurement, one null tile and one contact value, so band, tile and section
        // rows are each checked.
        const QVariantMap p{{"estatura", "1.74"}, {"talla_camisa", QVariant()}, {"correo", "a@b.co"}};
        const auto resumenes = [](const QVariantList &filas) {
            QStringList r;
            for (const QVariant &f : filas)
                r << f.toMap().value("resumen").toString();
            return r;
        };
        QCOMPARE(resumenes(PersonaDetalleReglas::bandaMedidas(p)), QStringList{"Estatura: 174 cm"});
        const QStringList tiles = resumenes(PersonaDetalleReglas::tilesMedidas(p));
        QCOMPARE(tiles.first(), QString("Estatura: 174 cm"));
        // Index 5 is the shirt tile, so the tile positions are fixed: the shirt sits sixth even
        // when it is the only unfilled value given.
        QCOMPARE(tiles.at(5), QString("Camisa: sin dato"));
        // Contact rows carry the same 'resumen' key; only correo is set, so the Contacto section
        // holds exactly one row.
        QCOMPARE(resumenes(seccion(PersonaDetalleReglas::secciones(p), "Contacto").value("filas").toList()),
                 QStringList{"Correo: a@b.co"});
    }

    // Heights are stored in metres; " cm" after "1.74" would read one centimetre and 74 hundredths.
    void heightsShowInCentimetres_data() {
        // The band and the tile must show the same converted height for every row.
        QTest::addColumn<QVariant>("estatura");
        QTest::addColumn<QString>("valor");
        QTest::newRow("metres") << QVariant("1.80") << "180 cm";
        // A comma decimal reads like a point, and a value already in centimetres is left as 174.
        QTest::newRow("comma") << QVariant("1,74") << "174 cm";
        QTest::newRow("centimetres") << QVariant("174") << "174 cm";
        // A double 1.655 rounds to 166 rather than truncating to 165.
        QTest::newRow("number") << QVariant(1.655) << "166 cm";
        // Text that is not a number is kept and simply gets ' cm' appended.
        QTest::newRow("not a number") << QVariant("alta") << "alta cm";
    }
    void heightsShowInCentimetres() {
        QFETCH(QVariant, estatura);
        QFETCH(QString, valor);
        const QVariantMap p{{"estatura", estatura}};
        QCOMPARE(PersonaDetalleReglas::bandaMedidas(p).first().toMap().value("valor").toString(), valor);
        QCOMPARE(PersonaDetalleReglas::tilesMedidas(p).first().toMap().value("valor").toString(), valor);
    }

    // Filling these twelve keys with 'x' leaves nothing missing, so they are the whole checklist.
    void faltantes() {
        QVariantMap p;
        for (const char *k :
             {"talla_pecho", "talla_cadera", "talla_cintura", "estatura", "talla_calzado", "color_ojos",
              "color_cabello", "talla_camisa", "talla_pantalon", "peso", "tono_piel", "ciudad"})
            p.insert(k, "x");
        QVERIFY(PersonaDetalleReglas::camposFaltantes(p).isEmpty());
        // Both a removed key and an empty string count as missing, and the result follows the
        // checklist order, Pecho before Peso, not the order of the edits.
        p.remove("peso");
        p.insert("talla_pecho", "");
        QCOMPARE(PersonaDetalleReglas::camposFaltantes(p), (QStringList{"Pecho", "Peso"}));
        // An empty record lists all twelve; index 3 is estatura, matching its place in the key
        // list above, with its own label 'Altura / Estatura'.
        QCOMPARE(PersonaDetalleReglas::camposFaltantes({}).size(), 12);
        QCOMPARE(PersonaDetalleReglas::camposFaltantes({}).at(3), QString("Altura / Estatura"));
    }

    // When both are missing they are joined with 'y' under one 'Falta'; a single gap names just
    // that field; full contact returns an empty string.
    void contacto_data() {
        QTest::addColumn<QString>("correo");
        QTest::addColumn<QString>("telefono");
        QTest::addColumn<QString>("texto");
        const QString cola = ". Sin contacto no se pueden enviar avisos ni activar el portal.";
        QTest::newRow("both") << ""
                              << ""
                              << "Falta el correo y teléfono" + cola;
        QTest::newRow("mail") << ""
                              << "300"
                              << "Falta el correo" + cola;
        QTest::newRow("phone") << "a@b.co"
                               << ""
                               << "Falta el teléfono" + cola;
        QTest::newRow("none") << "a@b.co"
                              << "300"
                              << "";
    }
    void contacto() {
        QFETCH(QString, correo);
        QFETCH(QString, telefono);
        QFETCH(QString, texto);
        QCOMPARE(PersonaDetalleReglas::contactoIncompleto({{"correo", correo}, {"telefono", telefono}}),
                 texto);
    }

    // A record holding only the travel flag "0" still gets Disponibilidad, and no other section
    // appears without data.
    void secciones() {
        const QVariantMap minimo{{"disponibilidad_viajar", "0"}};
        QCOMPARE(titulos(PersonaDetalleReglas::secciones(minimo)), QStringList{"Disponibilidad"});
        const QVariantList viaja =
            seccion(PersonaDetalleReglas::secciones({{"disponibilidad_viajar", 1}}), "Disponibilidad")
                .value("filas")
                .toList();
        // The travel row is the section's last; the integer 1 reads 'Sí'.
        QCOMPARE(viaja.last().toMap().value("valor").toString(), QString("Sí"));
        // Bool true reads 'No' here, so only the integer 1 shown above gives a yes.
        const QVariantList no =
            seccion(PersonaDetalleReglas::secciones({{"disponibilidad_viajar", true}}), "Disponibilidad")
                .value("filas")
                .toList();
        QCOMPARE(no.last().toMap().value("valor").toString(), QString("No"));
        // acudiente is an empty map, so it yields no Acudiente section; emergencia has a name and
        // an int phone, giving two rows with the number shown as '3'.
        const QVariantMap p{{"color_ojos", "Miel"},
                            {"correo", "a@b.co"},
                            {"alergias", "Polen"},
                            {"tiktok", "@a"},
                            {"acudiente", QVariantMap{}},
                            {"emergencia", QVariantMap{{"nombre", "Eva"}, {"telefono", 3}}},
                            {"tipo_identificacion", "Pasaporte"}};
        // Sections keep this fixed order whatever order the record's keys arrive in.
        QCOMPARE(titulos(PersonaDetalleReglas::secciones(p)),
                 (QStringList{"Características", "Identificación", "Contacto", "Disponibilidad", "Salud",
                              "Redes sociales", "Contacto de emergencia"}));
        const QVariantList emergencia =
            seccion(PersonaDetalleReglas::secciones(p), "Contacto de emergencia").value("filas").toList();
        QCOMPARE(emergencia.size(), 2);
        QCOMPARE(emergencia.last().toMap().value("valor").toString(), QString("3"));
        // A guardian given as a plain string rather than a map produces no Acudiente section.
        QVERIFY(!titulos(PersonaDetalleReglas::secciones({{"acudiente", "Marta"}})).contains("Acudiente"));
    }

    // For instagram and tiktok, a handle loses its '@' and is appended to the prefix, and a full
    // address is accepted only when it starts with that https prefix.
    void enlaceRed_data() {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("url");
        QTest::newRow("instagram handle") << "instagram"
                                          << "@ana"
                                          << "https://www.instagram.com/ana";
        QTest::newRow("instagram address") << "instagram"
                                           << "https://www.instagram.com/ana"
                                           << "https://www.instagram.com/ana";
        QTest::newRow("tiktok handle") << "tiktok"
                                       << "luz"
                                       << "https://www.tiktok.com/@luz";
        QTest::newRow("plain http refused") << "instagram"
                                            << "http://www.instagram.com/ana"
                                            << "";
        QTest::newRow("another host refused") << "instagram"
                                              << "https://evil.example/ana"
                                              << "";
        // A host that merely shares the leading text of the prefix does not start with the full
        // prefix, so it is refused.
        QTest::newRow("look-alike host refused") << "instagram"
                                                 << "https://www.instagram.com.evil.co/x"
                                                 << "";
        QTest::newRow("local file refused") << "tiktok"
                                            << "file:///etc/passwd"
                                            << "";
        QTest::newRow("other scheme refused") << "instagram"
                                              << "javascript:alert(1)"
                                              << "";
        // book_url is never built from a handle: it must already be an https address, on any host;
        // a file scheme or no scheme is refused.
        QTest::newRow("book https") << "book_url"
                                    << "https://book.co/ana"
                                    << "https://book.co/ana";
        QTest::newRow("book file refused") << "book_url"
                                           << "file:///home/x"
                                           << "";
        QTest::newRow("book without scheme refused") << "book_url"
                                                     << "book.co/ana"
                                                     << "";
        // Empty input and keys other than the three link keys give an empty result.
        QTest::newRow("empty") << "tiktok"
                               << ""
                               << "";
        QTest::newRow("another key") << "correo"
                                     << "https://x.co"
                                     << "";
    }
    void enlaceRed() {
        QFETCH(QString, clave);
        QFETCH(QString, valor);
        QFETCH(QString, url);
        QCOMPARE(PersonaDetalleReglas::enlaceRed(clave, valor, kIg, kTt).toString(), url);
    }

    // A prefix that is not https never opens anything.
    void prefijoInseguro() {
        // The prefix is checked as well: an http or file prefix yields an invalid QUrl even for a
        // plain handle.
        QVERIFY(
            !PersonaDetalleReglas::enlaceRed("instagram", "ana", "http://www.instagram.com/", kTt).isValid());
        QVERIFY(!PersonaDetalleReglas::enlaceRed("tiktok", "ana", kIg, "file:///tmp/").isValid());
    }
};

// Creates a QCoreApplication with no GUI, enough for rules that use no widgets.
QTEST_GUILESS_MAIN(TestPersonaDetalleReglas)
#include "tst_persona_detalle_reglas.moc"
