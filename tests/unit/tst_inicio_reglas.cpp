// What the portal's home reads from the answers: attendance (count, rate, percentage, ring colour,
// streak and its line, the ten dots), profile completeness over its eleven keys, and the gallery
// tiles (place, principal mark, count).

#include "portal_fixtures.h"

#include "screens/portal/asistencia_resumen.h"
#include "screens/portal/galeria_fotos.h"
#include "screens/portal/perfil_completitud.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Attendance records from a compact pattern, most recent first: "1" present, "0" absent.
QVariantList registros(const QString &patron) {
    QVariantList list;
    // Any character other than '1' becomes an absence.
    for (const QChar c : patron)
        list << QVariantMap{{u"presente"_s, c == u'1'}};
    return list;
}

// Parses a JSON array into records as they would come in an answer; any other top gives an empty
// list.
QVariantList json(const char *text) {
    return QJsonDocument::fromJson(text).toVariant().toList();
}

} // namespace

class TestInicioReglas : public QObject {
    Q_OBJECT

private slots:
    void attendance_data() {
        QTest::addColumn<QVariantList>("asistencias");
        QTest::addColumn<int>("racha");
        QTest::addColumn<QString>("conteo");
        QTest::addColumn<int>("porcentaje");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("linea");
        // Ring bands by percentage: 80 and up green, 50 to 79 gold, below 50 red; the rows at each
        // edge pin these down.
        const QString green = u"#22c55e"_s, gold = u"#c9a06e"_s, red = u"#ef4444"_s;
        // Newest first, so the streak is the run of presents before the first absence: "1101"
        // gives 2, and 3 of 4 is 75 %.
        QTest::newRow("true, true, false, true")
            << registros("1101") << 2 << "3 de 4 clases" << 75 << gold << "Racha de 2 clases seguidas";
        // A streak line needs two in a row; a streak of 0 or 1 gets the same encouraging text.
        QTest::newRow("one absence") << registros("0") << 0 << "0 de 1 clases" << 0 << red
                                     << "Sigue asistiendo para crear racha";
        QTest::newRow("one presence is no streak yet")
            << registros("1") << 1 << "1 de 1 clases" << 100 << green << "Sigue asistiendo para crear racha";
        // No records: 0 of 0 shows 0 %, red, with its own line.
        QTest::newRow("nothing yet") << QVariantList() << 0 << "0 de 0 clases" << 0 << red
                                     << "Aún no hay clases registradas";
        QTest::newRow("exactly 80 % is green")
            << registros("11110") << 4 << "4 de 5 clases" << 80 << green << "Racha de 4 clases seguidas";
        // 15 of 19 is 78.9 %, rounded to 79 and so still gold; the streak stops at the first
        // absence after seven presents.
        QTest::newRow("just under 80 %") << registros("1111111011111111000") << 7 << "15 de 19 clases" << 79
                                         << gold << "Racha de 7 clases seguidas";
        QTest::newRow("exactly half is gold")
            << registros("0101") << 0 << "2 de 4 clases" << 50 << gold << "Sigue asistiendo para crear racha";
        // 3 of 7 is 42.9 %, rounded to 43: red.
        QTest::newRow("just under half is red") << registros("0010110") << 0 << "3 de 7 clases" << 43 << red
                                                << "Sigue asistiendo para crear racha";
        // 1 of 8 is exactly 12.5 %: a half rounds up, to 13.
        QTest::newRow("12.5 % rounds up") << registros("10000000") << 1 << "1 de 8 clases" << 13 << red
                                          << "Sigue asistiendo para crear racha";
        // 57 of 200 is 28.5 %: shown as 29.
        QTest::newRow("28.5 % shows 29") << registros(QString(57, u'1') + QString(143, u'0')) << 57
                                         << "57 de 200 clases" << 29 << red << "Racha de 57 clases seguidas";
        // Only the JSON value true counts as present.
        QTest::newRow("1 and \"true\" are not present")
            << json(R"([{"presente":true},{"presente":1},{"presente":"true"},{},null])") << 1
            << "1 de 5 clases" << 20 << red << "Sigue asistiendo para crear racha";
    }
    // Every row checks the summary's derived values; hayRacha must agree with a streak of two or
    // more in each of them.
    void attendance() {
        QFETCH(QVariantList, asistencias);
        QFETCH(int, racha);
        QFETCH(QString, conteo);
        QFETCH(int, porcentaje);
        QFETCH(QString, color);
        QFETCH(QString, linea);
        const AsistenciaResumen r = AsistenciaResumen::de(asistencias);
        QCOMPARE(r.racha, racha);
        QCOMPARE(r.conteo(), conteo);
        QCOMPARE(r.porcentaje(), porcentaje);
        QCOMPARE(r.colorAnillo().name(), color);
        QCOMPARE(r.lineaRacha(), linea);
        QCOMPARE(r.hayRacha(), racha >= 2);
    }

    void dotsShowTheTenMostRecentWithTheNewestAtTheRight() {
        // Most recent first: present, absent, then ten present, then absent.
        const AsistenciaResumen r = AsistenciaResumen::de(registros("10" + QString(10, u'1') + "0"));
        // Thirteen records keep only the ten most recent: the newest present, the absence before
        // it, then eight presents; the two oldest presents and the oldest absence drop out.
        QCOMPARE(r.puntos.size(), 10);
        QCOMPARE(r.puntos.last(), true); // the most recent
        QCOMPARE(r.puntos.at(8), false); // the one before it
        QCOMPARE(r.puntos.mid(0, 8), QList<bool>(8, true));
        // Fewer than ten records give fewer dots: "01" (newest absent) shows present, then absent.
        QCOMPARE(AsistenciaResumen::de(registros("01")).puntos, (QList<bool>{true, false}));
        QVERIFY(AsistenciaResumen::de({}).puntos.isEmpty());
        // tasa is the plain fraction, 0.75, while porcentaje is its rounded percent.
        QCOMPARE(AsistenciaResumen::de(registros("1101")).tasa(), 0.75);
    }

    void completeness_data() {
        QTest::addColumn<QVariantMap>("persona");
        QTest::addColumn<int>("porcentaje");
        QTest::addColumn<bool>("completo");
        QVariantMap todo;
        // Starts from every profile key filled; each row below takes one key away or empties it in
        // a copy.
        for (const QString &clave : PerfilCompletitud::claves())
            todo.insert(clave, u"x"_s);
        todo.insert(u"estatura"_s, 1.74); // numbers count through their text
        QVariantMap diez = todo;
        diez.remove(u"instagram"_s);
        QVariantMap blanco = todo;
        // Whitespace alone counts as empty: 10 of 11 is 90.9 %, shown as 91.
        blanco.insert(u"ciudad"_s, u"   "_s);
        QVariantMap nulo = todo;
        // A null value counts as empty too.
        nulo.insert(u"peso"_s, QVariant::fromValue(nullptr));
        // Three keys, of which only one is a profile key: 1 of 11 is 9.09 %, shown as 9.
        QVariantMap otras;
        otras.insert(u"nombres"_s, u"Ana"_s);
        otras.insert(u"correo"_s, u"ana@velmora.co"_s);
        otras.insert(u"telefono"_s, u"300 123"_s);
        QTest::newRow("all eleven") << todo << 100 << true;
        QTest::newRow("ten of eleven") << diez << 91 << false;
        QTest::newRow("a blank is empty") << blanco << 91 << false;
        QTest::newRow("null is empty") << nulo << 91 << false;
        QTest::newRow("only the eleven count") << otras << 9 << false;
        QTest::newRow("nothing") << QVariantMap() << 0 << false;
    }
    void completeness() {
        QFETCH(QVariantMap, persona);
        QFETCH(int, porcentaje);
        QFETCH(bool, completo);
        // The table's percentages rest on exactly eleven profile keys.
        QCOMPARE(PerfilCompletitud::claves().size(), 11);
        const PerfilCompletitud p = PerfilCompletitud::de(persona);
        QCOMPARE(p.porcentaje(), porcentaje);
        // completo holds only at 100 %.
        QCOMPARE(p.completo(), completo);
    }

    // Tiles are built from the fixture's fotos array, in its order.
    void galleryTiles() {
        const QVariantList fotos = QJsonDocument::fromJson(PortalFixtures::bytes(u"fotos_principal.json"_s))
                                       .object()
                                       .toVariantMap()
                                       .value(u"fotos"_s)
                                       .toList();
        const QVariantList tiles = galeria_fotos::paraVista(fotos);
        QCOMPARE(tiles.size(), 7);
        QList<bool> principal;
        QStringList posicion;
        for (const QVariant &t : tiles) {
            principal << t.toMap().value(u"principal"_s).toBool();
            posicion << t.toMap().value(u"posicion"_s).toString();
        }
        // Only the first two tiles carry the principal mark; posicion is the 1-based place, padded
        // to two digits.
        QCOMPARE(principal, (QList<bool>{true, true, false, false, false, false, false}));
        QCOMPARE(posicion, (QStringList{"01", "02", "03", "04", "05", "06", "07"}));
        // What a screen reader says for each tile: one distinct sentence per photo.
        QStringList resumen;
        for (const QVariant &t : tiles)
            resumen << t.toMap().value(u"resumen"_s).toString();
        QCOMPARE(resumen,
                 (QStringList{"Foto 1 de 7, principal", "Foto 2 de 7, principal", "Foto 3 de 7",
                              "Foto 4 de 7", "Foto 5 de 7", "Foto 6 de 7", "Foto 7 de 7, no disponible"}));
        // A photo with a url keeps it as given.
        QCOMPARE(tiles.at(2).toMap().value(u"url"_s).toString(), u"http://127.0.0.1:9/u/3.jpg"_s);
        QCOMPARE(tiles.at(6).toMap().value(u"url"_s).toString(),
                 QString()); // kept: it shows its fallback
        // The count pads to two digits below ten, so zero shows "00", and leaves 12 as it is.
        QCOMPARE(galeria_fotos::conteo(7), u"07"_s);
        QCOMPARE(galeria_fotos::conteo(0), u"00"_s);
        QCOMPARE(galeria_fotos::conteo(12), u"12"_s);
    }
};

// None of these checks needs widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestInicioReglas)
#include "tst_inicio_reglas.moc"
