/*
 * Writes a people-list snapshot and a plain JSON cache entry under the same name, optionally
 * damages the snapshot file or reads it as another owner, then reads through
 * PersonasCarga::leerGuardada. A trusted snapshot arrives in two stages: the callback first gets
 * the first-screen rows with the total, then the coroutine returns the whole list. A snapshot that
 * fails any check is skipped without a callback and the cache entry is returned instead. The owner
 * string from ListSnapshot::owner depends on both the server address and the user id, and the file
 * path is derived from it. Each test starts after TestStores::reset, which the empty-read test
 * relies on.
 */
#include "../support/personas_generadas.h"
#include "screens/personas/personas_carga.h"
#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/list_snapshot.h"
#include "stores.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Used as the cache name for both the JSON entry and the snapshot.
const QString kNombre = u"personas"_s;
// The writer's server; one data row reads with a different address to get a different owner.
const QString kServidor = u"http://127.0.0.1:8088"_s;

// Joins first and last name for each given position, so lists of records compare as readable
// names.
QStringList nombres(const PersonasIndice &indice, const QList<int> &posiciones) {
    QStringList n;
    for (int i : posiciones)
        n << indice.persona(i).value("nombres").toString() + ' ' +
                 indice.persona(i).value("apellidos").toString();
    return n;
}

// Names in the order the index gives for an empty filter, which is the order a new screen shows.
QStringList nombresEnOrden(const PersonasIndice &indice) {
    return nombres(indice, indice.aplicar(PersonasFiltro()));
}

// Logs in a user with the given id and a fixed email, then asks ListSnapshot::owner; only the
// server and id vary between the owners used here.
QString dueno(const QString &servidor, const QVariant &id) {
    AuthService auth;
    auth.updateUserData({{"id", id}, {"email", "ana@velmora.co"}});
    return ListSnapshot::owner(servidor, &auth);
}

// What reading the kept list gave: the first rows handed over on the way (if any) and the list.
struct Leida {
    // Counts callback calls: 1 when the snapshot was used, 0 when it was skipped.
    int llamadas = 0;
    QStringList primeras;
    // Stays -1 when the callback never runs.
    qint64 total = -1;
    std::shared_ptr<const PersonasIndice> lista;
};

// Blocks until leerGuardada finishes, recording what the early-rows callback received and the list
// it finally returns.
Leida leer(const QString &duenoLector) {
    Leida leida;
    leida.lista = QCoro::waitFor(PersonasCarga::leerGuardada(
        kNombre, duenoLector, [&](std::shared_ptr<const PersonasIndice> primeras, qint64 total) {
            ++leida.llamadas;
            leida.primeras = nombresEnOrden(*primeras);
            leida.total = total;
        }));
    return leida;
}

} // namespace

// The people list kept between runs: the snapshot's first rows before the whole list, and the cache
// entry whenever the snapshot cannot be trusted.
class TestPersonasGuardada : public QObject {
    Q_OBJECT

    PersonasIndice m_entrada{
        QVariantList{QVariantMap{{"id", 1}, {"nombres", "Solo"}, {"apellidos", "Entrada"}},
                     QVariantMap{{"id", 2}, {"nombres", "Otra"}, {"apellidos", "Entrada"}}}};
    // More people than the first screenful, so the first rows are not the whole list.
    PersonasIndice m_copia{personas_generadas::Generador(3).personas(PersonasCarga::kPrimeraPantalla + 57)};

    // The snapshot path for a given owner under the cache folder; the copy row also uses it for
    // the reader's path.
    static QString archivo(const QString &duenoEscritor) {
        return ListSnapshot::path(DataCache::folder(), kNombre, duenoEscritor);
    }

private slots:
    void init() { TestStores::reset(); }

    // dano names how the file is damaged (empty for none) and lector is the reader's owner; only
    // the intact row read by the writer's own owner is trusted.
    void snapshotThatCannotBeTrustedFallsBackToTheEntry_data() {
        QTest::addColumn<QString>("dano");
        QTest::addColumn<QString>("lector"); // who opens the list
        QTest::addColumn<bool>("confiable");
        // The same owner as the writer below: server kServidor, user 7.
        const QString mio = dueno(kServidor, 7);
        QTest::newRow("intact") << QString() << mio << true;
        QTest::newRow("truncated") << "cortar" << mio << false;
        QTest::newRow("one byte changed") << "alterar" << mio << false;
        QTest::newRow("one byte added") << "alargar" << mio << false;
        QTest::newRow("foreign version") << "version" << mio << false;
        QTest::newRow("zero-length") << "vaciar" << mio << false;
        QTest::newRow("other server address") << QString() << dueno("http://10.0.0.5:8088", 7) << false;
        QTest::newRow("other user") << QString() << dueno(kServidor, 8) << false;
        // Copied over from somebody else: the file carries whose it is.
        QTest::newRow("other user's file under this name") << "copiar" << dueno(kServidor, 8) << false;
    }
    void snapshotThatCannotBeTrustedFallsBackToTheEntry() {
        QFETCH(QString, dano);
        QFETCH(QString, lector);
        QFETCH(bool, confiable);
        const QString escritor = dueno(kServidor, 7);
        // The entry holds two people that differ from the snapshot, so a fallback read is
        // recognisable by its records.
        QCoro::waitFor(DataCache::saveJson(kNombre, m_entrada.personas()));
        QCoro::waitFor(DataCache::saveSnapshot(kNombre, escritor,
                                               [this] { return PersonasCarga::instantanea(m_copia); }));
        if (!dano.isEmpty()) {
            QFile f(archivo(escritor));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            // Guards the offsets used below: 300 bytes cut from the end, byte 8, and the middle
            // byte.
            QVERIFY(bytes.size() > 1000);
            if (dano == "cortar")
                bytes.truncate(bytes.size() - 300);
            else if (dano == "alterar")
                bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
            else if (dano == "alargar")
                bytes.append(' ');
            else if (dano == "version")
                bytes[8] = char(bytes[8] + 1);
            else if (dano == "vaciar")
                bytes.clear();
            else if (dano == "copiar")
                QVERIFY(QFile::copy(archivo(escritor), archivo(lector)));
            // Truncating and rewinding before the write keeps a shorter content (cut or emptied)
            // from leaving old bytes at the end of the file.
            QVERIFY(f.resize(0));
            QVERIFY(f.seek(0));
            QCOMPARE(f.write(bytes), bytes.size());
        }

        const Leida leida = leer(lector);
        QVERIFY(leida.lista);
        if (confiable) {
            // The first rows of the whole list as a new screen orders them, then the whole list.
            QCOMPARE(leida.llamadas, 1);
            // The early rows are the first kPrimeraPantalla names of the whole list in new-screen
            // order, not the first rows as stored.
            QCOMPARE(leida.primeras, nombresEnOrden(m_copia).mid(0, PersonasCarga::kPrimeraPantalla));
            QCOMPARE(leida.total, m_copia.size());
            QCOMPARE(leida.lista->personas(), m_copia.personas());
        } else {
            // On fallback the callback never runs, and the entry's two people come back.
            QCOMPARE(leida.llamadas, 0);
            QCOMPARE(leida.lista->personas(), m_entrada.personas());
        }
    }

    // With neither a snapshot nor an entry, the read returns a null list and never calls back.
    void noSnapshotAndNoEntryIsNoList() {
        const Leida leida = leer(dueno(kServidor, 7));
        QCOMPARE(leida.llamadas, 0);
        QVERIFY(!leida.lista);
    }

    // DataCache::clear also deletes the snapshot files, not only the JSON entries.
    void clearRemovesTheSnapshots() {
        const QString yo = dueno(kServidor, 7);
        QCoro::waitFor(
            DataCache::saveSnapshot(kNombre, yo, [this] { return PersonasCarga::instantanea(m_copia); }));
        QVERIFY(QFile::exists(archivo(yo)));
        QCoro::waitFor(DataCache::clear());
        QVERIFY(!QFile::exists(archivo(yo)));
    }

    // The name starts with the snapshot prefix and contains neither the host nor the email's
    // domain, yet still differs between users 7 and 8.
    void fileNameNamesNeitherServerNorUser() {
        const QString nombre = QFileInfo(archivo(dueno(kServidor, 7))).fileName();
        QVERIFY(nombre.startsWith(ListSnapshot::prefix()));
        QVERIFY(!nombre.contains("127.0.0.1"));
        QVERIFY(!nombre.contains("velmora"));
        QVERIFY(archivo(dueno(kServidor, 7)) != archivo(dueno(kServidor, 8)));
    }
};

QTEST_GUILESS_MAIN(TestPersonasGuardada)
#include "tst_personas_guardada.moc"
