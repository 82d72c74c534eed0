// The portal profile editor's rules without a window or a server: filling from the record (options,
// languages, health, date), the snapshot that tells edits apart, the checks before a save and the
// "perfil" body for a full and a sparse record.

#include "test_data.h"

#include "screens/portal/portal_perfil_datos.h"

#include <QJsonDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Loads the full record fixture that most tests start from.
QVariantMap completo() {
    return TestData::map("portal/perfil_completo.json");
}

// Flattens the body into "key=value" strings in their order, so a comparison checks both what is
// sent and the order it is sent in.
QStringList pares(const Http::Fields &fields) {
    QStringList lista;
    for (const auto &[k, v] : fields)
        lista << k + u'=' + v;
    return lista;
}

} // namespace

class TestPortalPerfilDatos : public QObject {
    Q_OBJECT

private slots:
    void fillsFromTheFullRecord() {
        // poblar fills every field, chip and switch of the editor from one record.
        PortalPerfilDatos d;
        d.poblar(completo());
        // Languages: chips for the six known ones, the rest as free text.
        QCOMPARE(d.idiomasSel, (QSet<QString>{"Español", "Inglés", "Francés"}));
        QCOMPARE(d.texto("idiomas_otro"), u"Mandarín"_s);
        // The combined text lists the chips first, then the free text, all separated by ", ".
        QCOMPARE(d.texto("idiomas"), u"Español, Inglés, Francés, Mandarín"_s);
        // Options: case, accents and a final "s" do not matter; no match is "Otro" with the text.
        QCOMPARE(d.eleccion("pais"), std::optional<QString>("Colombia"));
        QCOMPARE(d.eleccion("ojos"), std::optional<QString>("Cafés"));
        QCOMPARE(d.eleccion("cabello"), std::optional<QString>("Castaño oscuro"));
        // The record's skin tone matches no option, so "Otro" is chosen and the record's text
        // moves into piel_otro.
        QCOMPARE(d.eleccion("piel"), std::optional<QString>("Otro"));
        QCOMPARE(d.texto("piel_otro"), u"Aceitunada"_s);
        QCOMPARE(d.eleccion("parentesco"), std::optional<QString>("Madre"));
        // "NINGUNA" switches the restriction off; a real allergy stays on.
        QVERIFY(!d.rest);
        // Switching the restriction off also empties its text.
        QCOMPARE(d.texto("restricciones_texto"), QString());
        QVERIFY(d.aler);
        QCOMPARE(d.texto("alergias_texto"), u"penicilina"_s);
        QCOMPARE(d.texto("estatura"), u"1.74"_s);
        QCOMPARE(d.texto("peso"), u"55"_s);
        QCOMPARE(d.fechaNac, std::optional<QDate>(QDate(2001, 3, 5)));
        QCOMPARE(d.dispTiempo, std::optional<QString>("media"));
        QVERIFY(d.dispViajar);
        QCOMPARE(d.texto("emergencia_nombre"), u"Marta Restrepo"_s);
        // A 2001 birth date makes the person an adult.
        QVERIFY(!d.esMenor());
    }

    void theFullBodyInItsOrder() {
        PortalPerfilDatos d;
        d.poblar(completo());
        // normalizar runs before cuerpo, as before a real save, which turns the handle into a full
        // Instagram address.
        d.normalizar(u"https://www.instagram.com/"_s, u"https://www.tiktok.com/@"_s);
        // The body follows this fixed key order. restricciones_alimentarias is sent empty because
        // its switch is off, and tono_piel carries the "Otro" text.
        QCOMPARE(pares(d.cuerpo()), (QStringList{"nombres=Laura",
                                                 "apellidos=Gómez Restrepo",
                                                 "telefono=+57 300 111 2233",
                                                 "fecha_nacimiento=2001-03-05",
                                                 "pais_nacionalidad=Colombia",
                                                 "ciudad=Medellín",
                                                 "idiomas=Español, Inglés, Francés, Mandarín",
                                                 "estatura=1.74",
                                                 "peso=55",
                                                 "talla_camisa=S",
                                                 "talla_pantalon=8",
                                                 "talla_calzado=37",
                                                 "talla_ropa_interior=S",
                                                 "talla_pecho=86",
                                                 "talla_cintura=62",
                                                 "talla_cadera=90",
                                                 "color_ojos=Cafés",
                                                 "color_cabello=Castaño oscuro",
                                                 "tono_piel=Aceitunada",
                                                 "restricciones_alimentarias=",
                                                 "alergias=penicilina",
                                                 "disponibilidad_tiempo=media",
                                                 "disponibilidad_viajar=1",
                                                 "instagram=https://www.instagram.com/laura.g",
                                                 "tiktok=",
                                                 "emergencia_nombre=Marta Restrepo",
                                                 "emergencia_parentesco=Madre",
                                                 "emergencia_telefono=3104445566"}));
    }

    // A record that lacks keys: what the person never saw is not sent as empty, what they typed is.
    void aSparseRecordSendsOnlyWhatWasThere() {
        PortalPerfilDatos d;
        d.poblar(TestData::map("portal/perfil_escaso.json"));
        // Only the three keys present in the sparse record come back.
        QCOMPARE(pares(d.cuerpo()), (QStringList{"nombres=Ana", "apellidos=Ríos", "telefono=300"}));
        d.setTexto("ciudad", "Envigado");
        // Clearing the phone sends it as empty instead of leaving it out.
        d.setTexto("telefono", "");
        d.dispViajar = true;
        d.elegir("ojos", u"Verdes"_s);
        // Edited fields join the body in its fixed order (city, eye colour, travel), not in the
        // order they were edited.
        QCOMPARE(pares(d.cuerpo()),
                 (QStringList{"nombres=Ana", "apellidos=Ríos", "telefono=", "ciudad=Envigado",
                              "color_ojos=Verdes", "disponibilidad_viajar=1"}));
    }

    void aMinorSendsTheGuardian() {
        PortalPerfilDatos d;
        QVariantMap p = completo();
        // A birth date ten years ago makes esMenor true.
        p.insert("fecha_nacimiento", QDate::currentDate().addYears(-10).toString(Qt::ISODate));
        p.insert("acudiente",
                 QVariantMap{{"nombre", "Marta"}, {"telefono", "310"}, {"correo", "m@correo.co"}});
        d.poblar(p);
        QVERIFY(d.esMenor());
        const QStringList body = pares(d.cuerpo());
        // The guardian fields come from the nested "acudiente" map and go last in the body.
        QCOMPARE(body.mid(body.size() - 3), (QStringList{"acudiente_nombre=Marta", "acudiente_telefono=310",
                                                         "acudiente_correo=m@correo.co"}));
    }

    // Yes/no flags as the server may write them: true, 1 and "1" are yes, anything else is no.
    void yesNoFlagsReadEveryYesForm_data() {
        QTest::addColumn<QByteArray>("valor"); // the JSON value of the flag
        QTest::addColumn<bool>("si");
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("text 1") << QByteArray("\"1\"") << true;
        QTest::newRow("false") << QByteArray("false") << false;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("text 0") << QByteArray("\"0\"") << false;
        QTest::newRow("text true") << QByteArray("\"true\"") << false;
        QTest::newRow("null") << QByteArray("null") << false;
    }
    void yesNoFlagsReadEveryYesForm() {
        QFETCH(QByteArray, valor);
        QFETCH(bool, si);
        // Builds a record holding "nombres" and one flag key, with valor pasted in as raw JSON.
        const auto registro = [&valor](const char *clave) {
            return QJsonDocument::fromJson("{\"nombres\":\"Ana\",\"" + QByteArray(clave) + "\":" + valor +
                                           "}")
                .toVariant()
                .toMap();
        };
        PortalPerfilDatos d;
        d.poblar(registro("disponibilidad_viajar"));
        QCOMPARE(d.dispViajar, si);
        // The snapshot stores the flag as "1" or "0" under "_dispViajar".
        QCOMPARE(d.snapshot().value(u"_dispViajar"_s), si ? u"1"_s : u"0"_s);
        QCOMPARE(pares(d.cuerpo()).last(), si ? u"disponibilidad_viajar=1"_s : u"disponibilidad_viajar=0"_s);
        // es_menor_edad is read with the same yes rule and decides esMenor, even without a birth
        // date.
        d.poblar(registro("es_menor_edad"));
        QCOMPARE(d.esMenor(), si);
    }

    void snapshotTellsRealEditsApart_data() {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("sucio");
        QTest::newRow("text edited") << "texto" << true;
        QTest::newRow("text edited then restored") << "restaurado" << false;
        QTest::newRow("blanks only") << "blancos" << false;
        QTest::newRow("chip on") << "chip" << true;
        QTest::newRow("chip on and off") << "chip2" << false;
        QTest::newRow("date") << "fecha" << true;
        QTest::newRow("switch") << "switch" << true;
        QTest::newRow("switch back") << "switch2" << false;
        QTest::newRow("select") << "select" << true;
    }
    void snapshotTellsRealEditsApart() {
        QFETCH(QString, cambio);
        QFETCH(bool, sucio);
        PortalPerfilDatos d;
        d.poblar(completo());
        // The base is taken right after filling, so any later difference counts as an edit.
        const auto base = d.snapshot();
        if (cambio == "texto")
            d.setTexto("ciudad", "Bogotá");
        else if (cambio == "restaurado") {
            d.setTexto("ciudad", "Bogotá");
            // The snapshot compares values, so an edit that is undone compares equal to the base.
            d.setTexto("ciudad", "Medellín");
        } else if (cambio == "blancos")
            d.setTexto("ciudad", "  Medellín  ");
        else if (cambio == "chip")
            d.alternarIdioma("Alemán");
        else if (cambio == "chip2") {
            d.alternarIdioma("Alemán");
            d.alternarIdioma("Alemán");
        } else if (cambio == "fecha")
            d.fechaNac = QDate(2001, 3, 6);
        else if (cambio == "switch")
            d.aler = false;
        else if (cambio == "switch2") {
            d.aler = false;
            d.aler = true;
        } else if (cambio == "select")
            d.elegir("cabello", u"Rubio"_s);
        // The editor counts as dirty exactly when its snapshot differs from the base.
        QCOMPARE(d.snapshot() != base, sucio);
    }

    void checksBeforeSaving_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("menor");
        QTest::addColumn<QString>("error");
        QTest::newRow("no name") << "nombres"
                                 << "   " << false << "El nombre es requerido";
        QTest::newRow("minor without guardian")
            << "acudiente_nombre"
            << "" << true << "Como eres menor de edad, necesitamos el nombre de tu acudiente";
        QTest::newRow("minor, bad guardian mail")
            << "acudiente_correo"
            << "marta@" << true << "El correo del acudiente no es válido";
        // An adult's guardian mail is not checked at all.
        QTest::newRow("adult, bad guardian mail ignored") << "acudiente_correo"
                                                          << "marta@" << false << "";
        // Allergies are switched on in the full record, so a blank allergy text blocks the save.
        QTest::newRow("allergy switched on, no text") << "alergias_texto"
                                                      << " " << false << "Cuéntanos cuál es tu alergia";
        QTest::newRow("all fine") << "ciudad"
                                  << "Envigado" << false << "";
    }
    void checksBeforeSaving() {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(bool, menor);
        QFETCH(QString, error);
        PortalPerfilDatos d;
        d.poblar(completo());
        // The guardian name is filled, so the minor rows fail only on the field that the row
        // changes.
        d.setTexto("acudiente_nombre", "Marta");
        if (menor)
            d.fechaNac = QDate::currentDate().addYears(-10);
        d.setTexto(campo, valor);
        // validar returns one message to show, or an empty string when the save may go ahead.
        QCOMPARE(d.validar(), error);
    }

    void restrictionSwitchedOnWithoutText() {
        PortalPerfilDatos d;
        d.poblar(completo());
        // Filling switched the restriction off and emptied its text, so switching it back on
        // leaves it without text.
        d.rest = true;
        QCOMPARE(d.validar(), u"Cuéntanos cuál es tu restricción alimentaria"_s);
    }

    void normalisesSocialAndMeasures() {
        PortalPerfilDatos d;
        d.poblar(completo());
        d.setTexto("instagram", " @laura.g ");
        d.setTexto("tiktok", "laurag");
        d.setTexto("estatura", "168");
        d.setTexto("peso", "60,5");
        // normalizar drops the blanks and the "@" before adding the address prefixes. Height given
        // as 168 centimetres becomes 1.68 metres, and a decimal comma becomes a point.
        d.normalizar(u"https://www.instagram.com/"_s, u"https://www.tiktok.com/@"_s);
        QCOMPARE(d.texto("instagram"), u"https://www.instagram.com/laura.g"_s);
        QCOMPARE(d.texto("tiktok"), u"https://www.tiktok.com/@laurag"_s);
        QCOMPARE(d.texto("estatura"), u"1.68"_s);
        QCOMPARE(d.texto("peso"), u"60.5"_s);
    }

    // Choosing an option other than "Otro" forgets the free text; "Otro" sends it.
    void otroUsesItsFreeText() {
        PortalPerfilDatos d;
        d.poblar(completo());
        d.elegir("pais", u"Otro"_s);
        // The "Otro" text is trimmed and sent as the country.
        d.setTexto("pais_otro", " Uruguay ");
        QVERIFY(pares(d.cuerpo()).contains("pais_nacionalidad=Uruguay"));
        d.elegir("piel", u"Morena"_s);
        // Choosing an option other than "Otro" empties the skin tone's free text.
        QCOMPARE(d.texto("piel_otro"), QString());
        QVERIFY(pares(d.cuerpo()).contains("tono_piel=Morena"));
    }
};

// No window or GUI application is needed, since the editor's rules run on plain data.
QTEST_GUILESS_MAIN(TestPortalPerfilDatos)
#include "tst_portal_perfil_datos.moc"
