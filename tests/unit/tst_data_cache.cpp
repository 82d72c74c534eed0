/*
 * Checks DataCache, which keeps each named payload as a JSON file in DataCache::folder(). Each
 * file holds the payload and the time it was saved. save and load are coroutines; the helpers
 * block on them with QCoro::waitFor, and init clears the cache before every test. The tests cover
 * round trips in the variant and JSON forms, and the file layout on disk. They also check that
 * unreadable files count as missing, that overlapping saves resolve in call order, and that clear
 * removes only cache entries.
 */
#include "services/data_cache.h"
#include "services/preferences.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestDataCache : public QObject {
    Q_OBJECT

    static std::optional<QVariant> load(const QString &name) { return QCoro::waitFor(DataCache::load(name)); }
    static void save(const QString &name, const QVariant &payload) {
        QCoro::waitFor(DataCache::save(name, payload));
    }
    // Builds the path of an entry's file, so tests can read or damage the file directly.
    static QString entryFile(const QString &name) { return DataCache::folder() + "/cache_v1_" + name; }
    static void writeRaw(const QString &name, const QByteArray &text) {
        // Creates the folder first, since a cleared cache may have left none for the file to go
        // in.
        QDir().mkpath(DataCache::folder());
        QFile file(entryFile(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private slots:
    // Runs before each test, so no entry from an earlier test is seen.
    void init() { QCoro::waitFor(DataCache::clear()); }

    void payloadRoundTrips_data() {
        QTest::addColumn<QVariant>("payload");
        // The record mixes the JSON kinds, null included, to check that each one comes back.
        const QVariantMap persona{
            {"id", 7},        {"nombre", "Valentina Ríos"},     {"activo", true},
            {"altura", 1.78}, {"tags", QVariantList{"a", "b"}}, {"nada", QVariant::fromValue(nullptr)}};
        QTest::newRow("list of records") << QVariant(QVariantList{persona, persona});
        QTest::newRow("object") << QVariant(QVariantMap{{"usuarios", QVariantList{persona}},
                                                        {"roles", QVariantMap{{"admin", "Administrador"}}}});
        QTest::newRow("empty list") << QVariant(QVariantList{});
        QTest::newRow("text") << QVariant(u"hola"_s);
    }
    void payloadRoundTrips() {
        QFETCH(QVariant, payload);
        save("personas", payload);
        const std::optional<QVariant> loaded = load("personas");
        QVERIFY(loaded.has_value());
        // Comparing as JSON documents checks the content, and the typeId check adds that a list
        // stays a list, a map a map, and text text.
        QCOMPARE(QJsonDocument::fromVariant(*loaded), QJsonDocument::fromVariant(payload));
        QCOMPARE(loaded->typeId(), payload.typeId());
        // The JSON forms read and write the same entries.
        const std::optional<QJsonValue> json = QCoro::waitFor(DataCache::loadJson("personas"));
        QVERIFY(json.has_value());
        QCOMPARE(*json, QJsonValue::fromVariant(payload));
        QCoro::waitFor(DataCache::saveJson("modelos_personas", *json));
        QCOMPARE(QJsonValue::fromVariant(load("modelos_personas").value_or(QVariant())), *json);
        // A list kept as its text is written byte for byte as the decoded list would be, but its time.
        if (!json->isArray())
            return;
        // The compact JSON text of the same array, handed over ready-made to saveJsonText.
        const QByteArray texto = QJsonDocument(json->toArray()).toJson(QJsonDocument::Compact);
        QCoro::waitFor(DataCache::saveJsonText("grupos", texto));
        QCOMPARE(QCoro::waitFor(DataCache::loadJson("grupos")), json);
        // Drops the "ts":N pair, so two entries saved at different moments compare equal.
        const auto sinHora = [](const QString &name) {
            QFile file(entryFile(name));
            return file.open(QIODevice::ReadOnly)
                       ? QString::fromUtf8(file.readAll()).remove(QRegularExpression(uR"("ts":\d+)"_s))
                       : QString();
        };
        QVERIFY(!sinHora("grupos").isEmpty());
        QCOMPARE(sinHora("grupos"), sinHora("modelos_personas"));
    }

    void entryHoldsTimeAndData() {
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        save("usuarios", QVariantList{1, 2});
        QFile file(entryFile("usuarios"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject entry = QJsonDocument::fromJson(file.readAll()).object();
        // A file is an object with exactly the keys data and ts. ts is the save time in
        // milliseconds since the epoch, stored as a JSON number.
        QCOMPARE(entry.keys(), (QStringList{"data", "ts"}));
        QVERIFY(entry.value("ts").isDouble());
        const qint64 ts = qint64(entry.value("ts").toDouble());
        QVERIFY(ts >= before && ts <= QDateTime::currentMSecsSinceEpoch());
        QCOMPARE(entry.value("data").toVariant(), QVariant(QVariantList{1, 2}));
    }

    void unreadableEntriesAreMissing_data() {
        QTest::addColumn<QByteArray>("text");
        // Bad JSON, a cut-off file, a non-object, an object without data, and an empty file all
        // read as missing in both load forms.
        QTest::newRow("not json") << QByteArray("esto no es json");
        QTest::newRow("truncated") << QByteArray(R"({"ts":1,"data":[1,2)");
        QTest::newRow("not an object") << QByteArray("[1,2,3]");
        QTest::newRow("no data") << QByteArray(R"({"ts":1})");
        QTest::newRow("empty file") << QByteArray();
    }
    void unreadableEntriesAreMissing() {
        QFETCH(QByteArray, text);
        writeRaw("personas", text);
        QCOMPARE(load("personas"), std::nullopt);
        QCOMPARE(QCoro::waitFor(DataCache::loadJson("personas")), std::nullopt);
        // The next save replaces the corrupt entry.
        save("personas", QVariantList{1});
        QCOMPARE(load("personas"), std::optional<QVariant>(QVariantList{1}));
    }

    void neverSavedIsMissing() { QCOMPARE(load("modelos_personas"), std::nullopt); }

    void laterSaveWins() {
        QVariantList big;
        for (int i = 0; i < 20000; ++i)
            big << QVariantMap{{"id", i}, {"nombre", "Persona " + QString::number(i)}};
        // None of the three tasks is awaited before the next starts. The large first payload makes
        // a slow write, yet the read must see the second save, so work on one name completes in
        // the order it was started.
        QCoro::Task<> first = DataCache::save("personas", big);
        QCoro::Task<> second = DataCache::save("personas", QVariantList{"último"});
        QCoro::Task<std::optional<QVariant>> read = DataCache::load("personas");
        QCOMPARE(QCoro::waitFor(read), std::optional<QVariant>(QVariantList{"último"}));
        QCoro::waitFor(first);
        QCoro::waitFor(second);
        QCOMPARE(load("personas"), std::optional<QVariant>(QVariantList{"último"}));
    }

    void clearRemovesOnlyCacheEntries() {
        save("personas", QVariantList{1});
        save("usuarios", QVariantMap{{"usuarios", QVariantList{}}});
        Preferences::setValue("user_data", R"({"nombre":"Ana"})");
        Preferences::setValue("theme_mode", "light");
        Preferences::setValue("start_tab_all_index", 2);
        // A file in the cache folder that is not a cache entry; clear must leave it.
        QFile neighbour(DataCache::folder() + "/notas.txt");
        QVERIFY(neighbour.open(QIODevice::WriteOnly));
        neighbour.write("queda");
        neighbour.close();

        QCoro::waitFor(DataCache::clear());

        QCOMPARE(load("personas"), std::nullopt);
        QCOMPARE(load("usuarios"), std::nullopt);
        QVERIFY(!QFile::exists(entryFile("personas")));
        QVERIFY(QFile::exists(DataCache::folder() + "/notas.txt"));
        QCOMPARE(Preferences::text("user_data"), uR"({"nombre":"Ana"})"_s);
        QCOMPARE(Preferences::text("theme_mode"), u"light"_s);
        QCOMPARE(Preferences::value("start_tab_all_index").toInt(), 2);
        // The preferences are removed by hand because init clears only the cache.
        Preferences::remove("user_data");
        Preferences::remove("theme_mode");
        Preferences::remove("start_tab_all_index");
    }
};

QTEST_GUILESS_MAIN(TestDataCache)
#include "tst_data_cache.moc"
