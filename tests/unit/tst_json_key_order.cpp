/*
 * Checks JsonKeyOrder::keys, which returns the keys of one top-level object member in the order
 * the JSON text writes them, where a parsed QJsonObject would hand them back sorted. Each row
 * gives raw bytes and expects a key list for the member "roles". A missing member, a member that
 * is not an object, an empty object, broken JSON or an array at the top all give an empty list.
 */
#include "utils/json_key_order.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Written with single quotes for readability; the JSON has double quotes (no key or value here holds
// a single quote).
QByteArray json(const char *text) {
    // Every ' becomes ", escaped ones too: the C text 'a\\'b' reaches the JSON as "a\"b", whose
    // key is a"b.
    return QByteArray(text).replace('\'', '"');
}
} // namespace

// The keys of an object member in the order the JSON text writes them.
class TestJsonKeyOrder : public QObject {
    Q_OBJECT

private slots:
    void keys_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("keys");
        // docente comes before admin: text order, not alphabetical.
        QTest::newRow("as written, not sorted")
            << json("{'ok':true,'roles':{'docente':'Docente','admin':'Administrador'}}")
            << QStringList{"docente", "admin"};
        // Only the top-level member counts: the "roles" nested in usuarios is passed over, and
        // quotes, braces and brackets inside strings do not end the scan.
        QTest::newRow("a member of the same name further in is not the one")
            << json("{'usuarios':[{'roles':{'x':1}},'a\\'b{[',{'c':[1,{'d':'}'}]}],'roles':{'z':1,'a':2,'m':"
                    "3}}")
            << QStringList{"z", "a", "m"};
        QTest::newRow("escaped keys") << json("{'roles':{'coordinaci\\u00f3n':'C','a\\'b':'Q','c\\\\':1}}")
                                      << QStringList{"coordinación", "a\"b", "c\\"};
        QTest::newRow("values of every kind")
            << json("{'roles':{'n':null,'t':true,'f':false,'num':-1.5e3,'o':{'x':[1,2]},'a':[],'s':'},]'}}")
            << QStringList{"n", "t", "f", "num", "o", "a", "s"};
        QTest::newRow("blanks and line breaks")
            << json(" \r\n{ 'roles' :\n {\n 'b' : 1 ,\n\t'a' : 2\n }\n}\n") << QStringList{"b", "a"};
        // A key repeated inside the object is listed once, in its first place.
        QTest::newRow("a repeated key keeps its first place")
            << json("{'roles':{'b':1,'a':2,'b':3}}") << QStringList{"b", "a"};
        // With two top-level members of the same name, the last one's keys are returned.
        QTest::newRow("a repeated member: the last, as the parser")
            << json("{'roles':{'a':1},'roles':{'c':1,'b':2}}") << QStringList{"c", "b"};
        QTest::newRow("missing") << json("{'ok':true}") << QStringList{};
        QTest::newRow("not an object") << json("{'roles':['a','b']}") << QStringList{};
        QTest::newRow("empty") << json("{'roles':{}}") << QStringList{};
        QTest::newRow("not JSON") << json("{'roles':{'a':1}") << QStringList{};
        QTest::newRow("a list at the top") << json("[{'roles':{'a':1}}]") << QStringList{};
    }
    void keys() {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, keys);
        QCOMPARE(JsonKeyOrder::keys(json, u"roles"_s), keys);
    }
};

// keys works on bytes alone, so no application object is created.
QTEST_APPLESS_MAIN(TestJsonKeyOrder)
#include "tst_json_key_order.moc"
