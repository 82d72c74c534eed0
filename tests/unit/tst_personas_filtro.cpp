// PersonasFiltro's rules on records: text keys, readers, coincide, opciones and the sort orders,
// literally and through PersonasIndice.
#include "norm_referencia.h"
#include "personas_prueba.h"
#include "utils/personas_indice.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace personas_prueba;
using F = PersonasFiltro;

// These are registered so QTest::addColumn and QFETCH can carry the optional readers' results; an
// empty optional is the expected "no value".
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// A fixed today makes every age derived from a birth date the same on any run. A birthday falling
// on this day counts as reached; one falling the day after does not.
const QDate hoy(2025, 6, 15);
} // namespace

class TstPersonasFiltro : public QObject {
    Q_OBJECT

private slots:
    // F::norm lowercases and trims, and turns every run of blanks (tab, newline, no-break space,
    // ideographic space) into one space. It drops the acute, grave, diaeresis and the tilde of ñ.
    // Other marks stay, as the cedilla, the circumflex, Ł and the acute on ź show, while the ó of
    // the same word loses its accent.
    void norm_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("accent and blanks") << u"  Gómez  "_s << u"gomez"_s;
        QTest::newRow("inner runs") << u"ÁNGELA   MARÍA"_s << u"angela maria"_s;
        QTest::newRow("diaeresis") << u"Pingüino"_s << u"pinguino"_s;
        QTest::newRow("grave and diaeresis") << u"àèìòù ÄËÏÖ"_s << u"aeiou aeio"_s;
        QTest::newRow("tabs and newlines") << u"a\t\n b"_s << u"a b"_s;
        QTest::newRow("no-break space") << u"\u00a0x\u00a0 y"_s << u"x y"_s;
        QTest::newRow("ñ") << u"Ñandú"_s << u"nandu"_s;
        QTest::newRow("other marks kept") << u"Çâ"_s << u"çâ"_s;
        QTest::newRow("beyond Latin-1") << u"ŁÓDŹ\u3000Kraków"_s << u"łodź krakow"_s;
        QTest::newRow("empty") << u""_s << u""_s;
        QTest::newRow("blanks only") << u" \t "_s << u""_s;
    }
    // Both the production norm and normDeReferencia must give the expected text, so this table
    // also pins the reference that the next test compares against.
    void norm() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(F::norm(texto), esperado);
        QCOMPARE(normDeReferencia(texto), esperado);
    }

    void normEveryLatin1Character() {
        // The one-pass path for Latin-1 text must agree with the definition on every character.
        for (char16_t c = 0; c < 256; ++c) {
            // Each character appears after a letter, doubled, after a blank and before a non-ASCII
            // letter. This exercises case folding, mark stripping and blank collapsing around it.
            const QString s = u"  A"_s + QChar(c) + u"b "_s + QChar(c) + QChar(c) + u"Ñ"_s;
            QCOMPARE(F::norm(s), normDeReferencia(s));
        }
    }

    // Blanks are trimmed and inner runs collapsed as in norm, but accents are kept. Only the first
    // letter is uppercased and the rest lowercased, so "castaño OSCURO" becomes "Castaño oscuro".
    void capitalizar_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("mixed case") << u"castaño OSCURO"_s << u"Castaño oscuro"_s;
        QTest::newRow("blanks") << u"  medellín  "_s << u"Medellín"_s;
        QTest::newRow("inner run") << u"la   ESTRELLA"_s << u"La estrella"_s;
        QTest::newRow("accented first") << u"ñandú"_s << u"Ñandú"_s;
        QTest::newRow("one letter") << u"a"_s << u"A"_s;
        QTest::newRow("empty") << u""_s << u""_s;
        QTest::newRow("blanks only") << u"   "_s << u""_s;
    }
    void capitalizar() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(F::capitalizar(texto), esperado);
    }

    // edad wins when it is an integer or readable integer text, even if the birth date disagrees.
    // Unreadable text such as "veinte" gives no age instead of falling back. Empty text, null, a
    // fraction or a boolean fall back to fecha_nacimiento, counted in whole years up to hoy: the
    // birthday on hoy gives 25, one day later 24.
    void edadDe_data() {
        QTest::addColumn<QVariantMap>("p");
        QTest::addColumn<std::optional<qint64>>("edad");
        const std::optional<qint64> nada;
        QTest::newRow("integer") << persona(R"({"edad": 30, "fecha_nacimiento": "2000-01-01"})")
                                 << std::optional<qint64>(30);
        QTest::newRow("text") << persona(R"({"edad": "25"})") << std::optional<qint64>(25);
        QTest::newRow("text wins, unreadable")
            << persona(R"({"edad": "veinte", "fecha_nacimiento": "2000-01-01"})") << nada;
        QTest::newRow("empty text: birth date")
            << persona(R"({"edad": "", "fecha_nacimiento": "2000-06-15"})") << std::optional<qint64>(25);
        QTest::newRow("null: birth date")
            << persona(R"({"edad": null, "fecha_nacimiento": "2000-06-16"})") << std::optional<qint64>(24);
        QTest::newRow("fraction: birth date")
            << persona(R"({"edad": 25.5, "fecha_nacimiento": "2000-06-15"})") << std::optional<qint64>(25);
        // A boolean is not read as an age, and with no birth date to fall back on it gives none.
        QTest::newRow("boolean: birth date") << persona(R"({"edad": true})") << nada;
        QTest::newRow("birth date with time")
            << persona(R"({"fecha_nacimiento": "2000-06-15 00:00:00"})") << std::optional<qint64>(25);
        // Only the year-first form is read as a birth date, optionally followed by a time.
        QTest::newRow("unreadable birth date") << persona(R"({"fecha_nacimiento": "15/06/2000"})") << nada;
        QTest::newRow("nothing") << persona("{}") << nada;
    }
    void edadDe() {
        QFETCH(QVariantMap, p);
        QFETCH(std::optional<qint64>, edad);
        QCOMPARE(F::edadDe(p, hoy), edad);
    }

    // Text or number is accepted, with a comma allowed once as the decimal point. Small values
    // such as 1.74 and 2.5 read as metres and are multiplied by 100, giving 174 and 250; 174 stays
    // in centimetres. Zero, negatives, empty text, words, two commas and lists give no height.
    void estaturaCm_data() {
        QTest::addColumn<QVariantMap>("p");
        QTest::addColumn<std::optional<double>>("cm");
        const std::optional<double> nada;
        QTest::newRow("metres as text") << persona(R"({"estatura": "1.74"})") << std::optional(174.0);
        QTest::newRow("centimetres as text") << persona(R"({"estatura": "174"})") << std::optional(174.0);
        QTest::newRow("174.0 as number") << persona(R"({"estatura": 174.0})") << std::optional(174.0);
        QTest::newRow("metres as number") << persona(R"({"estatura": 1.74})") << std::optional(174.0);
        QTest::newRow("just under 3") << persona(R"({"estatura": "2.5"})") << std::optional(250.0);
        QTest::newRow("zero") << persona(R"({"estatura": 0})") << nada;
        QTest::newRow("negative") << persona(R"({"estatura": "-1.7"})") << nada;
        QTest::newRow("empty") << persona(R"({"estatura": ""})") << nada;
        QTest::newRow("comma metres") << persona(R"({"estatura": "1,74"})") << std::optional(174.0);
        QTest::newRow("comma centimetres") << persona(R"({"estatura": "174,5"})") << std::optional(174.5);
        QTest::newRow("two commas") << persona(R"({"estatura": "1,7,4"})") << nada;
        QTest::newRow("word") << persona(R"({"estatura": "alta"})") << nada;
        QTest::newRow("list") << persona(R"({"estatura": [174]})") << nada;
    }
    void estaturaCm() {
        QFETCH(QVariantMap, p);
        QFETCH(std::optional<double>, cm);
        QCOMPARE(F::estaturaCm(p), cm);
    }

    // tieneFoto takes either photo field but needs a non-empty string. grupoId accepts numeric
    // text, and roles is empty unless the field is a list. _b counts 1, "1" and true as set, but
    // not the word "true", 0 or an empty variant.
    void otrosLectores() {
        QVERIFY(F::tieneFoto(persona(R"({"foto_principal": "", "foto_book_principal": "/b.jpg"})")));
        QVERIFY(!F::tieneFoto(persona(R"({"foto_principal": null, "foto_book_principal": ""})")));
        QVERIFY(!F::tieneFoto(persona(R"({"foto_principal": []})")));
        QCOMPARE(F::grupoId(persona(R"({"grupo_id": "7"})")), std::optional<qint64>(7));
        QCOMPARE(F::grupoId(persona(R"({"grupo_id": "siete"})")), std::optional<qint64>());
        QCOMPARE(F::roles(persona(R"({"roles": "modelo"})")), QStringList());
        QVERIFY(F::_b(1) && F::_b(u"1"_s) && F::_b(true));
        QVERIFY(!F::_b(u"true"_s) && !F::_b(0) && !F::_b(QVariant()));
    }

    // Each case exercises mostly one condition, and an empty filter never rejects. The text is
    // normalized like norm, so accents, case and doubled blanks do not matter. It reaches names,
    // mail, phone and document numbers (even when stored as numbers), the group name and
    // instagram, but not the city. Word order counts: "ana gomez" matches, "gomez ana" and "ruiz
    // ana" do not.
    void coincide_data() {
        QTest::addColumn<QString>("persona");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<bool>("pasa");
        const QString ana = uR"({"nombres": "Ana", "apellidos": "Gómez Ruiz", "correo": "ana@correo.co",
            "telefono": 3001234567, "numero_identificacion": 1037000111, "grupo_nombre": "Élite 3",
            "instagram": "https://www.instagram.com/ana.g", "ciudad": "Medellín"})"_s;
        QTest::newRow("blank search") << ana << uR"({"texto": "   "})"_s << true;
        QTest::newRow("accentless surname") << ana << uR"({"texto": "gomez"})"_s << true;
        QTest::newRow("two inner blanks") << ana << uR"({"texto": "ana  gomez"})"_s << true;
        QTest::newRow("surname first") << ana << uR"({"texto": "gomez ana"})"_s << false;
        QTest::newRow("number phone") << ana << uR"({"texto": "300123"})"_s << true;
        QTest::newRow("number document") << ana << uR"({"texto": "1037"})"_s << true;
        QTest::newRow("mail") << ana << uR"({"texto": "@CORREO"})"_s << true;
        QTest::newRow("group") << ana << uR"({"texto": "elite"})"_s << true;
        QTest::newRow("instagram") << ana << uR"({"texto": "ana.g"})"_s << true;
        QTest::newRow("city is not searched") << ana << uR"({"texto": "medellin"})"_s << false;
        QTest::newRow("across fields") << ana << uR"({"texto": "ruiz ana"})"_s << false;

        // A model filter needs modelo among the roles, alongside others or not. sin_rol accepts an
        // empty list, a missing field and a non-list roles value alike.
        QTest::newRow("model and student is a model")
            << uR"({"roles": ["modelo", "estudiante"]})"_s << uR"({"rol": "modelo"})"_s << true;
        QTest::newRow("student is not a model")
            << uR"({"roles": ["estudiante"]})"_s << uR"({"rol": "modelo"})"_s << false;
        QTest::newRow("no roles") << uR"({"roles": []})"_s << uR"({"rol": "sin_rol"})"_s << true;
        QTest::newRow("missing roles") << u"{}"_s << uR"({"rol": "sin_rol"})"_s << true;
        QTest::newRow("roles not a list")
            << uR"({"roles": "modelo"})"_s << uR"({"rol": "sin_rol"})"_s << true;

        // Chosen groups and sinGrupo combine as either-or: being in group 5 or in no group passes,
        // group 6 fails. An unreadable grupo_id counts as no group.
        const QString g5 = uR"({"sinGrupo": true, "grupos": [5]})"_s;
        QTest::newRow("chosen group with no group: in it") << uR"({"grupo_id": 5})"_s << g5 << true;
        QTest::newRow("chosen group with no group: none") << uR"({"grupo_id": null})"_s << g5 << true;
        QTest::newRow("chosen group with no group: other") << uR"({"grupo_id": "6"})"_s << g5 << false;
        QTest::newRow("no group only: in a group")
            << uR"({"grupo_id": 5})"_s << uR"({"sinGrupo": true})"_s << false;
        QTest::newRow("no group only: unreadable id")
            << uR"({"grupo_id": "x"})"_s << uR"({"sinGrupo": true})"_s << true;
        // soloActivos needs a group whose grupo_graduado is not set by _b, so a record with no
        // group at all fails. soloGraduados together with sinGrupo also lets a groupless record
        // through.
        QTest::newRow("active only: active group")
            << uR"({"grupo_id": 5, "grupo_graduado": 0})"_s << uR"({"soloActivos": true})"_s << true;
        QTest::newRow("active only: graduated")
            << uR"({"grupo_id": 5, "grupo_graduado": "1"})"_s << uR"({"soloActivos": true})"_s << false;
        QTest::newRow("active only: no group") << u"{}"_s << uR"({"soloActivos": true})"_s << false;
        QTest::newRow("graduated only")
            << uR"({"grupo_id": 5, "grupo_graduado": true})"_s << uR"({"soloGraduados": true})"_s << true;
        QTest::newRow("graduated only: active")
            << uR"({"grupo_id": 5})"_s << uR"({"soloGraduados": true})"_s << false;
        QTest::newRow("graduated, no group asked too")
            << u"{}"_s << uR"({"soloGraduados": true, "sinGrupo": true})"_s << true;

        // menor applies _b to es_menor_edad, so the string "true" is not a minor and null counts
        // as an adult. rangoEdad is inclusive and reads age as edadDe does: unreadable text fails
        // even with a birth date, and the birth-date case gives 20 against hoy. menor and the
        // range must both hold.
        QTest::newRow("minor as 1") << uR"({"es_menor_edad": 1})"_s << uR"({"edad": "menor"})"_s << true;
        QTest::newRow("minor as \"true\"")
            << uR"({"es_menor_edad": "true"})"_s << uR"({"edad": "menor"})"_s << false;
        QTest::newRow("adult when null")
            << uR"({"es_menor_edad": null})"_s << uR"({"edad": "mayor"})"_s << true;
        QTest::newRow("age text fails range") << uR"({"edad": "veinte", "fecha_nacimiento": "2005-01-01"})"_s
                                              << uR"({"rangoEdad": [18, 25]})"_s << false;
        QTest::newRow("age at upper bound")
            << uR"({"edad": 25})"_s << uR"({"rangoEdad": [18, 25]})"_s << true;
        QTest::newRow("age over") << uR"({"edad": "26"})"_s << uR"({"rangoEdad": [18, 25]})"_s << false;
        QTest::newRow("age from birth date")
            << uR"({"fecha_nacimiento": "2005-01-01"})"_s << uR"({"rangoEdad": [18, 25]})"_s << true;
        // Even the range 0 to 200 rejects a record whose age cannot be read.
        QTest::newRow("no age") << u"{}"_s << uR"({"rangoEdad": [0, 200]})"_s << false;
        QTest::newRow("minor and range") << uR"({"es_menor_edad": "1", "edad": 30})"_s
                                         << uR"({"edad": "menor", "rangoEdad": [18, 25]})"_s << false;

        // division is compared trimmed and case-insensitively, and an empty division matches
        // nothing. The book photo alone counts as a photo. The portal counts as activated only
        // with a non-empty timestamp.
        QTest::newRow("division case")
            << uR"({"division": " mujer "})"_s << uR"({"division": ["Mujer"]})"_s << true;
        QTest::newRow("division empty")
            << uR"({"division": ""})"_s << uR"({"division": ["Mujer"]})"_s << false;
        QTest::newRow("book photo only")
            << uR"({"foto_book_principal": "/b.jpg"})"_s << uR"({"foto": "con"})"_s << true;
        QTest::newRow("without photo") << uR"({"foto_principal": ""})"_s << uR"({"foto": "sin"})"_s << true;
        QTest::newRow("portal activated") << uR"({"portal_activado_en": "2024-01-01 10:00:00"})"_s
                                          << uR"({"portal": "activado"})"_s << true;
        QTest::newRow("portal null, not activated")
            << uR"({"portal_activado_en": null})"_s << uR"({"portal": "no"})"_s << true;
        QTest::newRow("portal empty, activated asked")
            << uR"({"portal_activado_en": ""})"_s << uR"({"portal": "activado"})"_s << false;

        // Height bounds are inclusive and compared in centimetres after estaturaCm's conversion,
        // so "1.70" meets 170 and "1,74" falls in 170–180. No readable height fails even the
        // widest range.
        QTest::newRow("height lower bound")
            << uR"({"estatura": "160"})"_s << uR"({"estatura": [160, 170]})"_s << true;
        QTest::newRow("height upper bound, metres")
            << uR"({"estatura": "1.70"})"_s << uR"({"estatura": [160, 170]})"_s << true;
        QTest::newRow("height above")
            << uR"({"estatura": 174.0})"_s << uR"({"estatura": [160, 170]})"_s << false;
        QTest::newRow("height 1.74 text")
            << uR"({"estatura": "1.74"})"_s << uR"({"estatura": [174, 174]})"_s << true;
        QTest::newRow("height 174 text")
            << uR"({"estatura": "174"})"_s << uR"({"estatura": [174, 174]})"_s << true;
        QTest::newRow("height 174.0 number")
            << uR"({"estatura": 174.0})"_s << uR"({"estatura": [174, 174]})"_s << true;
        QTest::newRow("height 1,74 text, as shown")
            << uR"({"estatura": "1,74"})"_s << uR"({"estatura": [170, 180]})"_s << true;
        QTest::newRow("height zero") << uR"({"estatura": 0})"_s << uR"({"estatura": [0, 300]})"_s << false;
        QTest::newRow("height empty") << uR"({"estatura": ""})"_s << uR"({"estatura": [0, 300]})"_s << false;

        // Value sets compare case-insensitively but otherwise literally: "verde" does not match
        // "Verdes" and "Medellin" does not match "Medellín". A numeric tono_piel never matches a
        // named tone.
        QTest::newRow("eye colour case")
            << uR"({"color_ojos": "VERDES"})"_s << uR"({"ojos": ["Verdes"]})"_s << true;
        QTest::newRow("no singular for plural")
            << uR"({"color_ojos": "verde"})"_s << uR"({"ojos": ["Verdes"]})"_s << false;
        QTest::newRow("city accent matters")
            << uR"({"ciudad": "Medellin"})"_s << uR"({"ciudad": ["Medellín"]})"_s << false;
        QTest::newRow("city one of two")
            << uR"({"ciudad": "BELLO"})"_s << uR"({"ciudad": ["Medellín", "Bello"]})"_s << true;
        QTest::newRow("hair") << uR"({"color_cabello": "castaño OSCURO"})"_s
                              << uR"({"cabello": ["Castaño oscuro"]})"_s << true;
        QTest::newRow("skin") << uR"({"tono_piel": 5})"_s << uR"({"piel": ["Morena"]})"_s << false;
        // newFace and viaja read their field with _b, with null counting as false. A false filter
        // excludes records where the field is set.
        QTest::newRow("new face \"1\"") << uR"({"es_new_face": "1"})"_s << uR"({"newFace": true})"_s << true;
        QTest::newRow("not new face when null")
            << uR"({"es_new_face": null})"_s << uR"({"newFace": false})"_s << true;
        QTest::newRow("travels, no asked")
            << uR"({"disponibilidad_viajar": 1})"_s << uR"({"viaja": false})"_s << false;
        // Fields of the wrong type must neither break matching nor pass by accident: with no
        // conditions the record matches, and with every condition it is rejected.
        QTest::newRow("garbage, no filter")
            << uR"({"roles": {"a": 1}, "grupo_id": [1], "estatura": {}, "edad": [],
            "es_menor_edad": [], "ciudad": [], "nombres": {}})"_s
            << u"{}"_s << true;
        QTest::newRow("garbage, every filter")
            << uR"({"roles": {"a": 1}, "grupo_id": [1], "estatura": {}, "edad": [],
            "es_menor_edad": [], "ciudad": [], "nombres": {}})"_s
            << uR"({"texto": "a", "rol": "modelo", "grupos": [1], "edad": "mayor", "rangoEdad": [0, 99],
            "estatura": [0, 300], "ciudad": ["A"], "newFace": true})"_s
            << false;
    }
    // Each case is checked three ways that must agree: coincide directly with nothing ignored,
    // PersonasIndice::aplicar returning row 0 or nothing, and cuantas counting 1 or 0.
    void coincide() {
        QFETCH(QString, persona);
        QFETCH(QString, filtro);
        QFETCH(bool, pasa);
        const QVariantMap p = personas_prueba::persona(persona.toUtf8().constData());
        const F f = personas_prueba::filtro(filtro.toUtf8().constData());
        QCOMPARE(f.coincide(p, {}, hoy), pasa);
        const PersonasIndice ix(QVariantList{p}, hoy);
        QCOMPARE(ix.aplicar(f), pasa ? QList<int>{0} : QList<int>{});
        QCOMPARE(ix.cuantas(f), pasa ? 1 : 0);
    }

    // The second argument of coincide names dimensions to ignore. With both rol and ciudad
    // failing, ignoring only one still rejects, and fallos reports the record's failing dimensions
    // as one combined set.
    void coincideIgnorar() {
        const QVariantMap p = persona(R"({"roles": ["estudiante"], "ciudad": "Bello"})");
        const F f = filtro(R"({"rol": "modelo", "ciudad": ["Medellín"]})");
        QVERIFY(!f.coincide(p, F::Rol, hoy));
        QVERIFY(!f.coincide(p, F::Ciudad, hoy));
        QVERIFY(f.coincide(p, F::Rol | F::Ciudad, hoy));
        const PersonasIndice ix(QVariantList{p}, hoy);
        QCOMPARE(ix.fallos(f), QList<F::Dimensiones>{F::Rol | F::Ciudad});
    }

    // opciones gives the distinct values of a field, capitalized and trimmed, so "medellín" and
    // "bello " merge with their other spellings. Empty, null, missing and list values are skipped,
    // and a number shows as text. Accents keep Medellin and Medellín apart, while the sort places
    // Á with A, so Árboletes comes before Bello.
    void opciones() {
        const QVariantList ps =
            personas(R"([{"ciudad": "medellín"}, {"ciudad": "Bello"}, {"ciudad": "ÁRBOLETES"},
            {"ciudad": ""}, {"ciudad": null}, {}, {"ciudad": "bello "}, {"ciudad": "Envigado"}, {"ciudad": "Medellin"},
            {"ciudad": ["x"]}, {"ciudad": 5}])");
        const QStringList esperado{u"5"_s,        u"Árboletes"_s, u"Bello"_s,
                                   u"Envigado"_s, u"Medellin"_s,  u"Medellín"_s};
        QCOMPARE(F::opciones(ps, u"ciudad"_s), esperado);
        const PersonasIndice ix(ps, hoy);
        QCOMPARE(ix.opciones(u"ciudad"_s), esperado);
        // A field no record has gives an empty list.
        QCOMPARE(ix.opciones(u"pais"_s), QStringList{});
    }

    void orden_data() {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<bool>("desc");
        QTest::addColumn<QList<int>>("ids");
        // One record lacks each number; equal numbers and group names fall back to surname + given names.
        QTest::newRow("apellido asc") << u"apellido"_s << false << QList<int>{3, 2, 6, 5, 4, 1};
        QTest::newRow("apellido desc") << u"apellido"_s << true << QList<int>{1, 4, 5, 6, 2, 3};
        QTest::newRow("nombre asc") << u"nombre"_s << false << QList<int>{3, 6, 4, 2, 5, 1};
        QTest::newRow("nombre desc") << u"nombre"_s << true << QList<int>{1, 5, 2, 4, 6, 3};
        // Ages run 20, 20, 22, 25, 31, with id 4's unreadable edad last in both directions. Ids 3
        // and 2 tie at 20 and fall back to names.
        QTest::newRow("edad asc, missing last") << u"edad"_s << false << QList<int>{3, 2, 5, 1, 6, 4};
        QTest::newRow("edad desc, missing last") << u"edad"_s << true << QList<int>{6, 1, 5, 2, 3, 4};
        // Heights in centimetres: id 1 is 160, 6 is 170, 3 and 5 are 175 (the tie broken by
        // surname), and 4 is 181. Id 2's empty height is last either way.
        QTest::newRow("estatura asc, missing last") << u"estatura"_s << false << QList<int>{1, 6, 3, 5, 4, 2};
        QTest::newRow("estatura desc, missing last") << u"estatura"_s << true << QList<int>{4, 5, 3, 6, 1, 2};
        // The missing creado_en (id 3) sorts first ascending and last descending, so the
        // descending list is the exact reverse.
        QTest::newRow("registro asc, missing first")
            << u"registro"_s << false << QList<int>{3, 6, 5, 1, 4, 2};
        QTest::newRow("registro desc, missing last") << u"registro"_s << true << QList<int>{2, 4, 1, 5, 6, 3};
        // Group names compare as normalized text, so "basico 1" < "Básico 10" < "Básico 2" <
        // "Élite 1". The null and empty names both count as none and stay last in both directions,
        // tying on surname (3 before 1 ascending).
        QTest::newRow("grupo asc, none last") << u"grupo"_s << false << QList<int>{6, 5, 2, 4, 3, 1};
        QTest::newRow("grupo desc, none last") << u"grupo"_s << true << QList<int>{4, 2, 5, 6, 1, 3};
    }
    void orden() {
        QFETCH(QString, orden);
        QFETCH(bool, desc);
        QFETCH(QList<int>, ids);
        // id: surname, given names, age, height, created, group
        const QVariantList ps = personas(R"([
            {"id": 1, "apellidos": "Zapata", "nombres": "Valentina", "edad": 25, "estatura": "1.60", "creado_en": "2023-01-01 09:00:00", "grupo_nombre": ""},
            {"id": 2, "apellidos": "Álvarez", "nombres": "Luis", "edad": 20, "estatura": "", "creado_en": "2024-06-01 10:00:00", "grupo_nombre": "Básico 2"},
            {"id": 3, "apellidos": "alvarez", "nombres": "Ana", "edad": 20, "estatura": "1.75", "creado_en": null, "grupo_nombre": null},
            {"id": 4, "apellidos": "Restrepo", "nombres": "Camila", "edad": "veinte", "estatura": 181, "creado_en": "2023-06-01 08:00:00", "grupo_nombre": "Élite 1"},
            {"id": 5, "apellidos": "Muñoz", "nombres": "Mariana", "edad": 22, "estatura": "1.75", "creado_en": "2022-12-31 23:59:59", "grupo_nombre": "Básico 10"},
            {"id": 6, "apellidos": "Gómez", "nombres": "Andrés", "edad": "31", "estatura": "170", "creado_en": "2022-01-01 00:00:00", "grupo_nombre": "basico 1"}
        ])");
        // The order is chosen by the name's position in this list, so the list must follow
        // OrdenPersonas' declaration order.
        const F f = F().copyWith({.orden = OrdenPersonas(QStringList{u"apellido"_s, u"nombre"_s, u"edad"_s,
                                                                     u"estatura"_s, u"registro"_s, u"grupo"_s}
                                                             .indexOf(orden)),
                                  .desc = desc});
        QList<int> literal;
        // The literal path returns the matching records themselves, already sorted.
        for (const QVariant &p : f.aplicar(ps, hoy))
            literal.append(p.toMap().value(u"id"_s).toInt());
        QCOMPARE(literal, ids);
        QList<int> indice;
        // The index path returns row numbers into ps, mapped back to ids here; both paths must
        // equal the expected list.
        for (int fila : PersonasIndice(ps, hoy).aplicar(f))
            indice.append(ps[fila].toMap().value(u"id"_s).toInt());
        QCOMPARE(indice, ids);
    }
};

// No GUI application is created, since none of these checks needs one.
QTEST_GUILESS_MAIN(TstPersonasFiltro)
#include "tst_personas_filtro.moc"
