// The person form's holders without a network: filling from rows of every shape, the smart fields,
// the "Otro" options, the minor rules, the fill from the full record and the body field by field.

#include "test_data.h"

#include "screens/personas/persona_form_datos.h"

#include <QJsonDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Drives PersonaFormDatos through its whole path without a network: poblar loads a server row,
// camposInteligentes derives the smart fields, setters and choosers act as the user, completar
// merges a full record, and cuerpo turns the state into the ordered list of fields sent back. The
// desde helper runs the first two steps in that order for each test that starts from a row. campo
// reads one field from that list and returns '<ausente>' when the key is absent, so a missing
// field can be told apart from an empty one. kIg and kTt are the prefixes cuerpo uses to turn
// social handles into addresses.
const QString kIg = u"https://www.instagram.com/"_s;
const QString kTt = u"https://www.tiktok.com/@"_s;

// Keeps the real JSON types in the row (doubles, null, arrays, nested objects); text that is
// invalid or not an object gives an empty map.
QVariantMap json(const char *text) {
    return QJsonDocument::fromJson(text).object().toVariantMap();
}

// Returns only the first value under clave, so for the repeated 'roles[]' key the roles tests
// count pairs instead.
QString campo(const Http::Fields &f, const QString &clave) {
    for (const auto &[k, v] : f)
        if (k == clave)
            return v;
    return u"<ausente>"_s;
}

// camposInteligentes runs after poblar so that it works on the values just loaded.
PersonaFormDatos desde(const QVariantMap &p) {
    PersonaFormDatos d;
    d.poblar(p);
    d.camposInteligentes();
    return d;
}

// Gives the birth date anios years ago shifted by dias; hace(18, 1) is an 18th birthday that falls
// tomorrow. It depends on today's date, so the expected ages hold on any day the test runs.
QString hace(int anios, int dias = 0) {
    return QDate::currentDate().addYears(-anios).addDays(dias).toString(u"yyyy-MM-dd"_s);
}
} // namespace

class TestPersonaFormDatos : public QObject {
    Q_OBJECT

private slots:
    // One row per shape the server may send; each checks what the body sends back for one key.
    void poblarFormas_data() {
        // Columns: the JSON row, the body key to read, and the value expected for that key.
        QTest::addColumn<QByteArray>("fila");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("enviado");
        // estatura arrives as the number 174, in centimetres, and goes back as '1.74' metres.
        QTest::newRow("numbers where texts are expected")
            << QByteArray(R"({"id":"7","estatura":174,"peso":55.5})") << "estatura"
            << "1.74";
        QTest::newRow("weight as a number") << QByteArray(R"({"peso":55.5})") << "peso"
                                            << "55.5";
        QTest::newRow("a text where a number is expected")
            << QByteArray(R"({"talla_pecho":"86 aprox"})") << "talla_pecho"
            << "86 aprox";
        // Guardian and emergency must be objects: a string or a list loads as empty fields; inside
        // an object the int phone 300 comes back as '300'.
        QTest::newRow("guardian not an object")
            << QByteArray(R"({"acudiente":"Marta"})") << "acudiente_nombre"
            << "";
        QTest::newRow("guardian as an object")
            << QByteArray(R"({"acudiente":{"nombre":" Marta ","telefono":300,"correo":null}})")
            << "acudiente_telefono"
            << "300";
        QTest::newRow("emergency as a list") << QByteArray(R"({"emergencia":["x"]})") << "emergencia_nombre"
                                             << "";
        // A date that does not parse is kept as typed, only trimmed; a date with a time keeps just
        // the 'yyyy-MM-dd' part.
        QTest::newRow("date that does not parse is kept")
            << QByteArray(R"({"fecha_nacimiento":" 15/03/2010 "})") << "fecha_nacimiento"
            << "15/03/2010";
        QTest::newRow("date with a time")
            << QByteArray(R"({"fecha_nacimiento":"2001-02-03 00:00:00"})") << "fecha_nacimiento"
            << "2001-02-03";
        // Identification type and time availability must match a listed option, or they are sent
        // empty.
        QTest::newRow("type outside the list")
            << QByteArray(R"({"tipo_identificacion":"NIT"})") << "tipo_identificacion"
            << "";
        QTest::newRow("listed type") << QByteArray(R"({"tipo_identificacion":"Pasaporte"})")
                                     << "tipo_identificacion"
                                     << "Pasaporte";
        // The country is the exception: text outside the list is still sent as typed.
        QTest::newRow("country outside the list keeps its text")
            << QByteArray(R"({"pais_nacionalidad":"Canadá"})") << "pais_nacionalidad"
            << "Canadá";
        QTest::newRow("listed country")
            << QByteArray(R"({"pais_nacionalidad":"Perú"})") << "pais_nacionalidad"
            << "Perú";
        QTest::newRow("time availability outside the list")
            << QByteArray(R"({"disponibilidad_tiempo":"siempre"})") << "disponibilidad_tiempo"
            << "";
        QTest::newRow("time availability")
            << QByteArray(R"({"disponibilidad_tiempo":"media"})") << "disponibilidad_tiempo"
            << "media";
        // Integer 1 counts as a minor, the string '1' does not, and a birth date decides when
        // present: 1990 gives '0' despite true.
        QTest::newRow("minor flag 1 without date") << QByteArray(R"({"es_menor_edad":1})") << "es_menor_edad"
                                                   << "1";
        QTest::newRow("minor flag \"1\" is not yes here")
            << QByteArray(R"({"es_menor_edad":"1"})") << "es_menor_edad"
            << "0";
        QTest::newRow("birth date wins over the flag")
            << QByteArray(R"({"es_menor_edad":true,"fecha_nacimiento":"1990-01-01"})") << "es_menor_edad"
            << "0";
        // Travel reads the other way round: bool true is no, while the string '1' is yes, and so
        // is es_new_face '1'.
        QTest::newRow("travel true is not yes")
            << QByteArray(R"({"disponibilidad_viajar":true})") << "disponibilidad_viajar"
            << "0";
        QTest::newRow("travel \"1\"")
            << QByteArray(R"({"disponibilidad_viajar":"1"})") << "disponibilidad_viajar"
            << "1";
        QTest::newRow("new face \"1\"") << QByteArray(R"({"es_new_face":"1"})") << "es_new_face"
                                        << "1";
        // An unknown division falls back to 'Mujer'; a listed one matches after trimming its
        // blanks.
        QTest::newRow("unknown division") << QByteArray(R"({"division":"Niños"})") << "division"
                                          << "Mujer";
        QTest::newRow("division with blanks") << QByteArray(R"({"division":" Hombre "})") << "division"
                                              << "Hombre";
        // grupo_id is sent only with the estudiante role, the text '4' as it is; for a modelo the
        // group goes out empty.
        QTest::newRow("student's group as text")
            << QByteArray(R"({"roles":["estudiante"],"grupo_id":"4"})") << "grupo_id"
            << "4";
        QTest::newRow("group without the role")
            << QByteArray(R"({"roles":["modelo"],"grupo_id":4})") << "grupo_id"
            << "";
        // roles given as a string instead of a list sends no roles[] field at all.
        QTest::newRow("roles not a list") << QByteArray(R"({"roles":"modelo"})") << "roles[]"
                                          << "<ausente>";
    }
    void poblarFormas() {
        QFETCH(QByteArray, fila);
        QFETCH(QString, clave);
        QFETCH(QString, enviado);
        const PersonaFormDatos d = desde(json(fila.constData()));
        QCOMPARE(campo(d.cuerpo(u"7"_s, kIg, kTt), clave), enviado);
    }

    // Free language text is split on commas, semicolons, slashes and ' y '; each part is matched
    // to a known language without regard to accents or case ('ingles' finds 'Inglés'), and
    // unmatched parts go to otro_idioma.
    void camposInteligentes_data() {
        QTest::addColumn<QString>("idiomas");
        QTest::addColumn<QStringList>("elegidos");
        QTest::addColumn<QString>("otro");
        QTest::addColumn<QString>("enviado");
        QTest::newRow("known and unknown")
            << "ingles, frances y quechua" << QStringList{"Francés", "Inglés"} << "quechua"
            << "Inglés, Francés, quechua";
        QTest::newRow("every separator")
            << "Alemán;español/ portugues y Wayuu" << QStringList{"Alemán", "Español", "Portugués"} << "Wayuu"
            << "Español, Portugués, Alemán, Wayuu";
        QTest::newRow("empty") << "" << QStringList{} << ""
                               << "";
        // With nothing matched, the parts are trimmed and rejoined with ', ', so 'ruso ,  chino'
        // becomes 'ruso, chino'.
        QTest::newRow("only free text") << "ruso ,  chino" << QStringList{} << "ruso, chino"
                                        << "ruso, chino";
    }
    void camposInteligentes() {
        QFETCH(QString, idiomas);
        QFETCH(QStringList, elegidos);
        QFETCH(QString, otro);
        QFETCH(QString, enviado);
        const PersonaFormDatos d = desde({{"idiomas", idiomas}});
        // Sorted so that the comparison does not depend on the order values() returns.
        QStringList sel = d.idiomasSel.values();
        sel.sort();
        QCOMPARE(sel, elegidos);
        QCOMPARE(d.texto("otro_idioma"), otro);
        QCOMPARE(campo(d.cuerpo("1", kIg, kTt), "idiomas"), enviado);
    }

    // Placeholder answers 'Ninguna', ' N/A ' and 'no', like an empty one, leave the yes/no toggle
    // off and send an empty value; a real answer turns it on and is sent.
    void salud_data() {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<bool>("tiene");
        QTest::addColumn<QString>("enviado");
        QTest::newRow("Ninguna") << "Ninguna" << false << "";
        QTest::newRow("N/A") << " N/A " << false << "";
        QTest::newRow("no") << "no" << false << "";
        QTest::newRow("a real one") << "Maní" << true << "Maní";
        QTest::newRow("empty") << "" << false << "";
    }
    void salud() {
        QFETCH(QString, guardado);
        QFETCH(bool, tiene);
        QFETCH(QString, enviado);
        PersonaFormDatos d = desde({{"alergias", guardado}, {"restricciones_alimentarias", guardado}});
        QCOMPARE(d.tieneAlergias, tiene);
        QCOMPARE(d.tieneRestricciones, tiene);
        QCOMPARE(campo(d.cuerpo("1", kIg, kTt), "alergias"), enviado);
        // A field switched off sends nothing, whatever it holds.
        d.setTexto("restricciones_alimentarias", "Gluten");
        d.tieneRestricciones = false;
        // The comparison is with an empty string, not '<ausente>': the key is still sent, only
        // blank.
        QCOMPARE(campo(d.cuerpo("1", kIg, kTt), "restricciones_alimentarias"), QString());
    }

    // mostrada is what the option picker shows after loading, elegida is an optional user choice,
    // and enviado is the value the body sends.
    void opciones_data() {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("mostrada");
        QTest::addColumn<QString>("elegida"); // "" = the user chooses nothing
        QTest::addColumn<QString>("enviado");
        // The stored 'verde' matches the option 'Verdes', so the picker shows it, yet the body
        // keeps the stored text until the user picks.
        QTest::newRow("singular finds the option, text kept") << "color_ojos"
                                                              << "verde"
                                                              << "Verdes"
                                                              << ""
                                                              << "verde";
        QTest::newRow("choosing the option sends it") << "color_ojos"
                                                      << "verde"
                                                      << "Verdes"
                                                      << "Verdes"
                                                      << "Verdes";
        // Text matching no option shows as 'Otro' and is sent unchanged.
        QTest::newRow("outside the list shows Otro, text kept") << "color_ojos"
                                                                << "gris azulado"
                                                                << "Otro"
                                                                << ""
                                                                << "gris azulado";
        // Choosing Otro over a value that matched an option clears the text, so the body sends
        // empty; over text already shown as Otro the text stays.
        QTest::newRow("Otro over a listed value empties the text") << "color_cabello"
                                                                   << "rubio"
                                                                   << "Rubio"
                                                                   << "Otro"
                                                                   << "";
        QTest::newRow("Otro over free text keeps it") << "tono_piel"
                                                      << "oliva"
                                                      << "Otro"
                                                      << "Otro"
                                                      << "oliva";
        // The relationship is read from the nested emergencia object, so these rows build the row
        // in that shape.
        QTest::newRow("nothing stored") << "emergencia_parentesco"
                                        << ""
                                        << ""
                                        << ""
                                        << "";
        QTest::newRow("relationship") << "emergencia_parentesco"
                                      << "madre"
                                      << "Madre"
                                      << ""
                                      << "madre";
    }
    void opciones() {
        QFETCH(QString, clave);
        QFETCH(QString, guardado);
        QFETCH(QString, mostrada);
        QFETCH(QString, elegida);
        QFETCH(QString, enviado);
        QVariantMap fila{{clave, guardado}};
        // Nests the stored relationship under 'emergencia', the only place poblar reads it from.
        if (clave == "emergencia_parentesco")
            fila = {{"emergencia", QVariantMap{{"parentesco", guardado}}}};
        PersonaFormDatos d = desde(fila);
        QCOMPARE(d.opcionMostrada(clave), mostrada);
        // An empty elegida means no choice is made, so only the loaded state is checked.
        if (!elegida.isEmpty()) {
            d.elegirOpcion(clave, elegida);
            QCOMPARE(d.opcionMostrada(clave), elegida);
        }
        QCOMPARE(campo(d.cuerpo("1", kIg, kTt), clave), enviado);
    }

    // Choosing Otro clears the country text while the body sends 'Otro'; typed text then replaces
    // it, and a cleared choice (nullopt) sends an empty value.
    void pais() {
        PersonaFormDatos d = desde({{"pais_nacionalidad", "Colombia"}});
        d.elegirPais(u"Otro"_s);
        QCOMPARE(d.texto("pais_nacionalidad"), QString());
        QCOMPARE(campo(d.cuerpo("1", kIg, kTt), "pais_nacionalidad"), QString("Otro"));
        d.setTexto("pais_nacionalidad", "Canadá");
        QCOMPARE(campo(d.cuerpo("1", kIg, kTt), "pais_nacionalidad"), QString("Canadá"));
        d.elegirPais(std::nullopt);
        QCOMPARE(campo(d.cuerpo("1", kIg, kTt), "pais_nacionalidad"), QString());
    }

    // setFecha recomputes esMenor from the date and moves a minor's 'Mujer' division to
    // 'Adolescente'; 'Hombre' stays.
    void menor_data() {
        QTest::addColumn<QString>("division");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<bool>("menor");
        QTest::addColumn<QString>("divisionDespues");
        QTest::newRow("15 years: Mujer becomes Adolescente") << "Mujer" << hace(15) << true << "Adolescente";
        QTest::newRow("15 years: Hombre stays") << "Hombre" << hace(15) << true << "Hombre";
        // Turning 18 today already counts as adult; a birth date one day later is still a minor.
        QTest::newRow("18th birthday today") << "Mujer" << hace(18) << false << "Mujer";
        QTest::newRow("one day before the 18th") << "Mujer" << hace(18, 1) << true << "Adolescente";
        // Text that is not a date leaves esMenor false and the division as it was, yet it is still
        // sent as the birth date.
        QTest::newRow("typed text that is no date") << "Mujer"
                                                    << "mañana" << false << "Mujer";
    }
    void menor() {
        QFETCH(QString, division);
        QFETCH(QString, fecha);
        QFETCH(bool, menor);
        QFETCH(QString, divisionDespues);
        PersonaFormDatos d = desde({{"division", division}});
        d.setFecha(fecha);
        QCOMPARE(d.esMenor, menor);
        QCOMPARE(d.division, divisionDespues);
        // In every row the typed date is sent exactly as given.
        QCOMPARE(campo(d.cuerpo("0", kIg, kTt), "fecha_nacimiento"), fecha);
    }

    // The full record fills only what is still empty; the row and the user's typing win.
    void completarSoloVacios() {
        const QVariantMap fila = json(
            R"({"id":3,"nombres":"Ana","ciudad":"Bogotá","roles":["modelo"],"division":"Mujer", "es_new_face":false,"grupo_id":null,"es_menor_edad":false,"disponibilidad_viajar":0})");
        PersonaFormDatos d = desde(fila);
        // Stands for the user typing a shoe size before the full record arrives.
        d.setTexto("talla_calzado", "38");
        const QVariantMap completo = json(
            R"({"id":3,"nombres":"Ana María","ciudad":"Cali","peso":"55","talla_calzado":"39", "tiktok":"@ana","tipo_identificacion":"Pasaporte","idiomas":"ingles","alergias":"Polen", "roles":["modelo","estudiante"],"division":"Hombre","disponibilidad_viajar":"1", "acudiente":{"nombre":"Marta"},"emergencia":{"parentesco":"Tía"}})");
        // Traced: nombres and ciudad keep the row's Ana and Bogotá, talla_calzado keeps the typed
        // 38, and empty fields take the record's values, with '@ana' turned into an address and
        // 'ingles' into 'Inglés'.
        d.completar(completo, fila);
        const Http::Fields f = d.cuerpo("3", kIg, kTt);
        QCOMPARE(campo(f, "nombres"), QString("Ana"));
        QCOMPARE(campo(f, "ciudad"), QString("Bogotá"));
        QCOMPARE(campo(f, "talla_calzado"), QString("38"));
        QCOMPARE(campo(f, "peso"), QString("55"));
        QCOMPARE(campo(f, "tiktok"), QString("https://www.tiktok.com/@ana"));
        QCOMPARE(campo(f, "tipo_identificacion"), QString("Pasaporte"));
        QCOMPARE(campo(f, "idiomas"), QString("Inglés"));
        QCOMPARE(campo(f, "alergias"), QString("Polen"));
        QCOMPARE(campo(f, "acudiente_nombre"), QString("Marta"));
        QCOMPARE(campo(f, "emergencia_parentesco"), QString("Tía"));
        // Choices the row carried stay; travel always follows the full record.
        QCOMPARE(campo(f, "division"), QString("Mujer"));
        // The row's roles ['modelo'] are kept whole; the record's extra 'estudiante' is not added.
        QCOMPARE(f.count({"roles[]", "modelo"}), 1);
        QCOMPARE(f.count({"roles[]", "estudiante"}), 0);
        QCOMPARE(campo(f, "disponibilidad_viajar"), QString("1"));
    }

    // A row that lacks every optional key: whatever the full record holds goes back unchanged.
    void filaSinOpcionales() {
        // A row holding only the id leaves every field empty, so completar fills all of them from
        // the fixture.
        const QVariantMap fila{{"id", 9}};
        const QVariantMap completo = TestData::map("personas/ficha_completa.json");
        PersonaFormDatos d = desde(fila);
        d.completar(completo, fila);
        const Http::Fields f = d.cuerpo("9", kIg, kTt);
        // Each key must round-trip exactly, so the fixture must already hold values in the form
        // the body writes; a height of '174' there would come back as '1.74' and fail.
        const QStringList iguales{"nombres",
                                  "apellidos",
                                  "fecha_nacimiento",
                                  "tipo_identificacion",
                                  "numero_identificacion",
                                  "pais_nacionalidad",
                                  "ciudad",
                                  "correo",
                                  "telefono",
                                  "idiomas",
                                  "division",
                                  "estatura",
                                  "peso",
                                  "talla_camisa",
                                  "talla_pantalon",
                                  "talla_calzado",
                                  "talla_ropa_interior",
                                  "talla_pecho",
                                  "talla_cintura",
                                  "talla_cadera",
                                  "color_ojos",
                                  "color_cabello",
                                  "tono_piel",
                                  "disponibilidad_tiempo",
                                  "restricciones_alimentarias",
                                  "alergias",
                                  "instagram",
                                  "tiktok",
                                  "book_url",
                                  "grupo_id"};
        for (const QString &k : iguales)
            QVERIFY2(campo(f, k) == completo.value(k).toString(), qPrintable(k + ": " + campo(f, k)));
        QCOMPARE(campo(f, "acudiente_correo"), QString("a@b.co"));
        QCOMPARE(campo(f, "emergencia_parentesco"), QString("Madre"));
        QCOMPARE(campo(f, "es_new_face"), QString("1"));
        QCOMPARE(campo(f, "disponibilidad_viajar"), QString("1"));
        // Both roles come back, each exactly once.
        QCOMPARE(f.count({"roles[]", "estudiante"}), 1);
        QCOMPARE(f.count({"roles[]", "modelo"}), 1);
    }

    // Loaded with only roles and a group, yet every key appears: the body always lists each field
    // in one fixed order, empty or not.
    void cuerpoOrden() {
        PersonaFormDatos d = desde({{"roles", QStringList{"modelo", "estudiante"}}, {"grupo_id", 2}});
        QStringList claves;
        for (const auto &[k, v] : d.cuerpo("0", kIg, kTt))
            claves << k;
        const QStringList esperado{"id",
                                   "nombres",
                                   "apellidos",
                                   "fecha_nacimiento",
                                   "tipo_identificacion",
                                   "numero_identificacion",
                                   "pais_nacionalidad",
                                   "ciudad",
                                   "correo",
                                   "telefono",
                                   "idiomas",
                                   "es_menor_edad",
                                   "division",
                                   "es_new_face",
                                   "estatura",
                                   "peso",
                                   "talla_camisa",
                                   "talla_pantalon",
                                   "talla_calzado",
                                   "talla_ropa_interior",
                                   "talla_pecho",
                                   "talla_cintura",
                                   "talla_cadera",
                                   "color_ojos",
                                   "color_cabello",
                                   "tono_piel",
                                   "disponibilidad_tiempo",
                                   "disponibilidad_viajar",
                                   "restricciones_alimentarias",
                                   "alergias",
                                   "instagram",
                                   "tiktok",
                                   "book_url",
                                   "acudiente_nombre",
                                   "acudiente_telefono",
                                   "acudiente_correo",
                                   "emergencia_nombre",
                                   "emergencia_parentesco",
                                   "emergencia_telefono",
                                   "grupo_id",
                                   "roles[]",
                                   "roles[]"};
        QCOMPARE(claves, esperado);
        const Http::Fields f = d.cuerpo("0", kIg, kTt);
        // The roles come out as estudiante then modelo, the reverse of the row's order.
        QCOMPARE(f.at(f.size() - 2).second, QString("estudiante"));
        QCOMPARE(f.last().second, QString("modelo"));
    }

    // Values typed with setTexto into a holder with no row: centimetres become metres with two
    // decimals ('1,7' is taken as metres and sent as '1.70'), a zero decimal is dropped from the
    // weight, and handles lose '@' and inner blanks before the prefix.
    void formatos_data() {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("enviado");
        QTest::newRow("174 cm") << "estatura"
                                << "174"
                                << "1.74";
        QTest::newRow("1,7 m") << "estatura"
                               << "1,7"
                               << "1.70";
        QTest::newRow("65,0 kg") << "peso"
                                 << "65,0"
                                 << "65";
        QTest::newRow("instagram handle") << "instagram"
                                          << " @ana lu "
                                          << "https://www.instagram.com/analu";
        QTest::newRow("tiktok handle") << "tiktok"
                                       << "@ana"
                                       << "https://www.tiktok.com/@ana";
        // A full address is sent unchanged here even over http, unlike the link the detail screen
        // opens.
        QTest::newRow("address kept") << "instagram"
                                      << "http://x.co/a"
                                      << "http://x.co/a";
    }
    void formatos() {
        QFETCH(QString, clave);
        QFETCH(QString, escrito);
        QFETCH(QString, enviado);
        // A fresh holder with no poblar call, so only the typed value shapes the output.
        PersonaFormDatos d;
        d.setTexto(clave, escrito);
        QCOMPARE(campo(d.cuerpo("0", kIg, kTt), clave), enviado);
    }
};

// Creates a QCoreApplication with no GUI; dates and JSON need no widgets.
QTEST_GUILESS_MAIN(TestPersonaFormDatos)
#include "tst_persona_form_datos.moc"
