/*
 * Tests the record helpers that turn loosely typed QVariant values into text, whole numbers,
 * reals, flags, string lists and dates. On a value of the wrong shape they give an empty string,
 * an empty list, false or nullopt instead of failing. Rows mix values built directly in C++ with
 * values passed through the JSON decoder, so a number written as 174.0 in JSON is checked
 * alongside a C++ double. leer is checked on its own, as a lookup of several keys into an array of
 * pointers.
 */
#include "utils/record.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <array>
#include <limits>

using namespace Qt::StringLiterals;
using record::FormaSi;
using record::FormasSi;

// These registrations let std::optional values sit in QTest data columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<QDate>)

namespace {

// This value is valid but null, unlike a default QVariant; leer below expects it to report both
// isValid and isNull.
const QVariant nulo = QVariant::fromValue(nullptr);
const QVariant lista = QVariantList{1, u"x"_s};
const QVariant objeto = QVariantMap{{u"a"_s, 1}};
// Every accepted form at once; the flag rows narrow the set to show each form on its own.
const FormasSi todas = FormaSi::Verdadero | FormaSi::Uno | FormaSi::TextoUno;

// A value as the JSON decoder hands it over, e.g. json("25.0").
QVariant json(const char *valor) {
    // Wrapping the value under key v lets bare scalars be parsed, and what the rows test is the
    // type the decoder picks, such as a double for 174.0 or 1e5.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("{\"v\":") + valor + "}");
    // This check runs only in debug builds. In a release build a malformed argument makes value()
    // return an invalid QVariant.
    Q_ASSERT(doc.isObject());
    return doc.object().toVariantMap().value(u"v"_s);
}

} // namespace

class TstRecord : public QObject {
    Q_OBJECT

private slots:
    // Scalars become text, while missing values, nulls, lists and maps all become empty; text
    // comes back without trimming. Whole reals print with no fraction or exponent, so 174.0 gives
    // 174 and 1e5 gives 100000, while 0.0001 keeps its decimals.
    void texto_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("missing") << QVariant() << u""_s;
        QTest::newRow("null") << nulo << u""_s;
        QTest::newRow("json null") << json("null") << u""_s;
        QTest::newRow("text") << QVariant(u" Ana "_s) << u" Ana "_s;
        QTest::newRow("int") << QVariant(174) << u"174"_s;
        QTest::newRow("long") << QVariant(qint64(10000000000)) << u"10000000000"_s;
        QTest::newRow("real") << QVariant(1.74) << u"1.74"_s;
        QTest::newRow("whole real") << QVariant(174.0) << u"174"_s;
        QTest::newRow("large whole real") << QVariant(100000.0) << u"100000"_s;
        QTest::newRow("json 1e5") << json("1e5") << u"100000"_s;
        QTest::newRow("small real") << QVariant(0.0001) << u"0.0001"_s;
        QTest::newRow("json 174.0") << json("174.0") << u"174"_s;
        QTest::newRow("negative") << QVariant(-3) << u"-3"_s;
        QTest::newRow("true") << QVariant(true) << u"true"_s;
        QTest::newRow("false") << QVariant(false) << u"false"_s;
        QTest::newRow("list") << lista << u""_s;
        QTest::newRow("string list") << QVariant(QStringList{u"a"_s}) << u""_s;
        QTest::newRow("object") << objeto << u""_s;
        QTest::newRow("json list") << json("[\"a\"]") << u""_s;
    }
    void texto() {
        QFETCH(QVariant, valor);
        QFETCH(QString, esperado);
        QCOMPARE(record::texto(valor), esperado);
        // The map-and-key form must give the same result as the single-value form for the same
        // value.
        QCOMPARE(record::texto(QVariantMap{{u"k"_s, valor}}, u"k"_s), esperado);
    }

    // Whole numbers come from integers, from decimal text with blanks or a sign, and from reals
    // that have no fraction. A fraction, a hex prefix, a boolean or a container gives nullopt, and
    // so does anything that does not fit in qint64, such as 20-digit text or the largest quint64.
    void entero_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<std::optional<qint64>>("esperado");
        const std::optional<qint64> nada;
        QTest::newRow("int") << QVariant(42) << std::optional<qint64>(42);
        QTest::newRow("text") << QVariant(u"42"_s) << std::optional<qint64>(42);
        QTest::newRow("blanks around") << QVariant(u" 42 "_s) << std::optional<qint64>(42);
        QTest::newRow("signs") << QVariant(u"-3"_s) << std::optional<qint64>(-3);
        QTest::newRow("plus") << QVariant(u"+7"_s) << std::optional<qint64>(7);
        QTest::newRow("whole real") << QVariant(42.0) << std::optional<qint64>(42);
        QTest::newRow("json 42.0") << json("42.0") << std::optional<qint64>(42);
        QTest::newRow("big") << QVariant(u"9000000000"_s) << std::optional<qint64>(9000000000);
        QTest::newRow("decimal text") << QVariant(u"4.2"_s) << nada;
        QTest::newRow("real") << QVariant(42.5) << nada;
        QTest::newRow("word") << QVariant(u"veinte"_s) << nada;
        QTest::newRow("empty") << QVariant(u""_s) << nada;
        QTest::newRow("hex") << QVariant(u"0x10"_s) << nada;
        QTest::newRow("too big") << QVariant(u"99999999999999999999"_s) << nada;
        QTest::newRow("unsigned too big") << QVariant(std::numeric_limits<quint64>::max()) << nada;
        QTest::newRow("null") << nulo << nada;
        QTest::newRow("missing") << QVariant() << nada;
        QTest::newRow("true") << QVariant(true) << nada;
        QTest::newRow("list") << lista << nada;
        QTest::newRow("object") << objeto << nada;
    }
    void entero() {
        QFETCH(QVariant, valor);
        QFETCH(std::optional<qint64>, esperado);
        QCOMPARE(record::entero(valor), esperado);
    }

    // Only a dot is read as the decimal sign, so 1,74 gives nullopt. Infinite, NaN and overflowing
    // results give nullopt too, whether they come from text or from a number.
    void real_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<std::optional<double>>("esperado");
        const std::optional<double> nada;
        QTest::newRow("text") << QVariant(u"1.74"_s) << std::optional(1.74);
        QTest::newRow("whole text") << QVariant(u"174"_s) << std::optional(174.0);
        QTest::newRow("number") << QVariant(1.74) << std::optional(1.74);
        QTest::newRow("int") << QVariant(174) << std::optional(174.0);
        QTest::newRow("blanks") << QVariant(u" 55.5 "_s) << std::optional(55.5);
        QTest::newRow("comma") << QVariant(u"1,74"_s) << nada;
        QTest::newRow("empty") << QVariant(u""_s) << nada;
        QTest::newRow("word") << QVariant(u"alto"_s) << nada;
        QTest::newRow("inf") << QVariant(u"inf"_s) << nada;
        QTest::newRow("nan") << QVariant(u"nan"_s) << nada;
        QTest::newRow("nan number") << QVariant(std::numeric_limits<double>::quiet_NaN()) << nada;
        QTest::newRow("overflow") << QVariant(u"1e400"_s) << nada;
        QTest::newRow("null") << nulo << nada;
        QTest::newRow("true") << QVariant(true) << nada;
        QTest::newRow("list") << lista << nada;
    }
    void real() {
        QFETCH(QVariant, valor);
        QFETCH(std::optional<double>, esperado);
        QCOMPARE(record::real(valor), esperado);
    }

    // Each FormaSi bit admits one shape of yes: Verdadero the boolean true, Uno the number 1 as an
    // int, a real or a JSON number, and TextoUno exactly the text 1. A value passes only when its
    // own shape is in the set, so the text 1 fails against Verdadero|Uno.
    void flag_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<FormasSi>("formas");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("true, all forms") << QVariant(true) << todas << true;
        QTest::newRow("true, numbers only") << QVariant(true) << (FormaSi::Uno | FormaSi::TextoUno) << false;
        QTest::newRow("1, all forms") << QVariant(1) << todas << true;
        QTest::newRow("1, boolean only") << QVariant(1) << FormasSi(FormaSi::Verdadero) << false;
        QTest::newRow("1.0, number") << QVariant(1.0) << FormasSi(FormaSi::Uno) << true;
        QTest::newRow("json 1") << json("1") << FormasSi(FormaSi::Uno) << true;
        QTest::newRow("\"1\", text one") << QVariant(u"1"_s) << FormasSi(FormaSi::TextoUno) << true;
        QTest::newRow("\"1\", true and 1")
            << QVariant(u"1"_s) << (FormaSi::Verdadero | FormaSi::Uno) << false;
        QTest::newRow("\" 1\"") << QVariant(u" 1"_s) << todas << false;
        QTest::newRow("\"true\"") << QVariant(u"true"_s) << todas << false;
        QTest::newRow("false") << QVariant(false) << todas << false;
        QTest::newRow("0") << QVariant(0) << todas << false;
        QTest::newRow("\"0\"") << QVariant(u"0"_s) << todas << false;
        QTest::newRow("2") << QVariant(2) << todas << false;
        QTest::newRow("null") << nulo << todas << false;
        QTest::newRow("missing") << QVariant() << todas << false;
        QTest::newRow("list of 1") << QVariant(QVariantList{1}) << todas << false;
    }
    void flag() {
        QFETCH(QVariant, valor);
        QFETCH(FormasSi, formas);
        QFETCH(bool, esperado);
        QCOMPARE(record::flag(valor, formas), esperado);
    }

    // Only a list counts, so a single text gives an empty list. Scalar items become their text, as
    // with texto, while null, list and map items are left out instead of becoming empty strings.
    void textos_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("texts") << QVariant(QVariantList{u"modelo"_s, u"estudiante"_s})
                               << QStringList{u"modelo"_s, u"estudiante"_s};
        QTest::newRow("json") << json("[\"modelo\"]") << QStringList{u"modelo"_s};
        QTest::newRow("string list") << QVariant(QStringList{u"a"_s}) << QStringList{u"a"_s};
        QTest::newRow("empty") << QVariant(QVariantList{}) << QStringList{};
        QTest::newRow("mixed") << QVariant(QVariantList{1, u"x"_s, nulo, lista, objeto, true})
                               << QStringList{u"1"_s, u"x"_s, u"true"_s};
        QTest::newRow("missing") << QVariant() << QStringList{};
        QTest::newRow("null") << nulo << QStringList{};
        QTest::newRow("one text, not a list") << QVariant(u"modelo"_s) << QStringList{};
        QTest::newRow("object") << objeto << QStringList{};
    }
    void textos() {
        QFETCH(QVariant, valor);
        QFETCH(QStringList, esperado);
        QCOMPARE(record::textos(valor), esperado);
    }

    // The text must start with a zero-padded year, month and day that form a real calendar day, so
    // 30 February is refused. A time may follow after a blank or a T, from an hour alone up to
    // seconds with a fraction and a zone, and only the date is returned. Trailing text, a bad
    // hour, a lone T, a leading blank or a value that is not text gives nullopt.
    void fecha_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<std::optional<QDate>>("esperado");
        const std::optional<QDate> dia(QDate(2024, 5, 14));
        const std::optional<QDate> nada;
        QTest::newRow("date") << QVariant(u"2024-05-14"_s) << dia;
        QTest::newRow("with time") << QVariant(u"2024-05-14 10:30:00"_s) << dia;
        QTest::newRow("T and zone") << QVariant(u"2024-05-14T10:30:00Z"_s) << dia;
        QTest::newRow("minutes only") << QVariant(u"2024-05-14T10:30"_s) << dia;
        QTest::newRow("hour only") << QVariant(u"2024-05-14 10"_s) << dia;
        QTest::newRow("fraction and offset") << QVariant(u"2024-05-14T10:30:00.123+05:00"_s) << dia;
        QTest::newRow("compact time") << QVariant(u"2024-05-14T103000-0500"_s) << dia;
        QTest::newRow("29 February") << QVariant(u"2024-02-29"_s) << std::optional(QDate(2024, 2, 29));
        QTest::newRow("30 February") << QVariant(u"2024-02-30"_s) << nada;
        QTest::newRow("29 February, common year") << QVariant(u"2023-02-29"_s) << nada;
        QTest::newRow("month 13") << QVariant(u"2024-13-01"_s) << nada;
        QTest::newRow("day first") << QVariant(u"14/05/2024"_s) << nada;
        QTest::newRow("short month") << QVariant(u"2024-5-14"_s) << nada;
        QTest::newRow("trailing text") << QVariant(u"2024-05-14x"_s) << nada;
        QTest::newRow("bad hour") << QVariant(u"2024-05-14 25:00"_s) << nada;
        QTest::newRow("dangling separator") << QVariant(u"2024-05-14T"_s) << nada;
        QTest::newRow("leading blank") << QVariant(u" 2024-05-14"_s) << nada;
        QTest::newRow("empty") << QVariant(u""_s) << nada;
        QTest::newRow("number") << QVariant(20240514) << nada;
        QTest::newRow("null") << nulo << nada;
    }
    void fecha() {
        QFETCH(QVariant, valor);
        QFETCH(std::optional<QDate>, esperado);
        QCOMPARE(record::fecha(valor), esperado);
    }

    // leer fills one pointer per key, in the order of claves. A key missing from the map yields a
    // pointer to an invalid QVariant, not a null pointer, so every slot can be dereferenced; a key
    // stored as null yields a valid null value.
    void leer() {
        const QVariantMap r{{u"apellidos"_s, u"Gómez"_s}, {u"b"_s, 1}, {u"edad"_s, 30}, {u"zeta"_s, nulo}};
        const std::array<QString, 5> claves{u"a"_s, u"apellidos"_s, u"c"_s, u"edad"_s, u"zeta"_s};
        std::array<const QVariant *, 5> valores{};
        record::leer(r, claves, valores);
        QVERIFY(!valores[0]->isValid());
        QCOMPARE(*valores[1], QVariant(u"Gómez"_s));
        QVERIFY(!valores[2]->isValid());
        QCOMPARE(*valores[3], QVariant(30));
        QVERIFY(valores[4]->isNull() && valores[4]->isValid());

        // The array from the first call is reused, so the checks below also show that every slot,
        // including the three that held values, is overwritten.
        const QVariantMap vacio;
        record::leer(vacio, claves, valores);
        for (const QVariant *v : valores)
            QVERIFY(!v->isValid());
    }
};

QTEST_GUILESS_MAIN(TstRecord)
#include "tst_record.moc"
