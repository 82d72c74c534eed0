/*
 * Checks how the people list and the model catalogue are read back from what was kept between
 * runs. Each case stores a small cache entry with DataCache::saveJson and a larger snapshot with
 * saveSnapshot, may damage the snapshot file in place, then reads through
 * PersonasCarga::leerGuardada or ListaGuardada::leer. A trusted snapshot reports its first rows
 * once through the callback and then yields the whole copy. Any other outcome yields the entry
 * with no callback. The owner string from dueno ties a snapshot to one server and user, and also
 * picks its file name.
 */
#include "../support/personas_generadas.h"
#include "screens/modelos/modelos_catalogo.h"
#include "screens/personas/personas_carga.h"
#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/list_snapshot.h"
#include "services/lista_guardada.h"
#include "stores.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString kPersonas = u"personas"_s;
const QString kModelos = u"modelos_personas"_s;
// Default server for the owners in this file; the table also builds owners for another address to
// check that they do not match.
const QString kServidor = u"http://127.0.0.1:8088"_s;

// Joins given and family names with one space, the form every order comparison uses.
QString nombreDe(const QJsonValue &p) {
    return p["nombres"].toString() + ' ' + p["apellidos"].toString();
}

// Maps positions, as an index or catalogue returns them, to names in that same order; an empty
// position list gives an empty list.
QStringList nombres(const QJsonArray &personas, const QList<int> &posiciones) {
    QStringList n;
    for (int i : posiciones)
        n << nombreDe(personas.at(i));
    return n;
}

// An empty filter yields every row in the index's own order, the order the first rows must follow.
QStringList nombresEnOrden(const PersonasIndice &indice) {
    return nombres(indice.personas(), indice.aplicar(PersonasFiltro()));
}

QStringList nombresEnOrden(const ModelosCatalogo &catalogo) {
    return nombres(catalogo.personas(), catalogo.filtrar(ModelosCatalogo::Filtro::todos, QString()));
}

// Builds a throwaway session holding only an id and an e-mail, so the owner depends on the server
// and the id passed: dueno(kServidor, 7) and dueno(kServidor, 8) differ, as the other-user rows
// need.
QString dueno(const QString &servidor, const QVariant &id) {
    AuthService auth;
    auth.updateUserData({{"id", id}, {"email", "ana@velmora.co"}});
    return ListSnapshot::owner(servidor, &auth);
}

// What reading the kept list gave: the first rows handed over on the way (if any) and the list.
struct Leida {
    // llamadas counts callback calls, 1 for a trusted snapshot and 0 otherwise; total stays -1
    // unless the callback ran; lista stays empty when the read produced nothing.
    int llamadas = 0;
    QStringList primeras;
    qint64 total = -1;
    std::optional<QJsonArray> lista;
};

Leida leerPersonas(const QString &duenoLector) {
    Leida leida;
    const auto lista = QCoro::waitFor(PersonasCarga::leerGuardada(
        kPersonas, duenoLector, [&](std::shared_ptr<const PersonasIndice> primeras, qint64 total) {
            ++leida.llamadas;
            leida.primeras = nombresEnOrden(*primeras);
            leida.total = total;
        }));
    if (lista)
        leida.lista = lista->personas();
    return leida;
}

Leida leerModelos(const QString &duenoLector) {
    Leida leida;
    // The same function builds the catalogue for the first rows and, wrapped by decodificando, for
    // the decoded whole list.
    const ListaGuardada::Preparar<ModelosCatalogo> catalogar = [](QJsonArray p) {
        return std::make_shared<const ModelosCatalogo>(p);
    };
    const auto lista = QCoro::waitFor(ListaGuardada::leer<ModelosCatalogo>(
        kModelos, duenoLector, catalogar, ListaGuardada::decodificando(catalogar),
        [&](std::shared_ptr<const ModelosCatalogo> primeras, qint64 total) {
            ++leida.llamadas;
            leida.primeras = nombresEnOrden(*primeras);
            leida.total = total;
        }));
    if (lista)
        leida.lista = lista->personas();
    return leida;
}

} // namespace

// The long lists kept between runs (the people list and the model catalogue read theirs the same way):
// the snapshot's first rows before the whole list, and the cache entry whenever the snapshot cannot be
// trusted.
class TestListaGuardada : public QObject {
    Q_OBJECT

    PersonasIndice m_entrada{
        QVariantList{QVariantMap{{"id", 1}, {"nombres", "Solo"}, {"apellidos", "Entrada"}},
                     QVariantMap{{"id", 2}, {"nombres", "Otra"}, {"apellidos", "Entrada"}}}};
    // More people than the first screenful, so the first rows are not the whole list.
    PersonasIndice m_copia{personas_generadas::Generador(3).personas(PersonasCarga::kPrimeraPantalla + 57)};
    // A single model, so the fallback entry can be told apart from the snapshot copy.
    ModelosCatalogo m_modelosEntrada{QVariantList{QVariantMap{
        {"id", 1}, {"nombres", "Solo"}, {"apellidos", "Entrada"}, {"roles", QStringList{"modelo"}}}}};
    // More models than the first screenful too.
    ModelosCatalogo m_modelosCopia{personas_generadas::Generador(3).personas(3 * ListSnapshot::kPrimeras)};

    // The snapshot path for a list and an owner inside the cache folder; the writer's owner picks
    // the file that gets damaged.
    static QString archivo(const QString &nombre, const QString &duenoEscritor) {
        return ListSnapshot::path(DataCache::folder(), nombre, duenoEscritor);
    }

private slots:
    // Guards the model cases: with 3 * kPrimeras models the first call carries a third of the
    // catalogue, so a first call holding the whole list would fail the comparison.
    void initTestCase() { QVERIFY(m_modelosCopia.total() > ListSnapshot::kPrimeras); }
    void init() { TestStores::reset(); }

    void snapshotThatCannotBeTrustedFallsBackToTheEntry_data() {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("dano");
        QTest::addColumn<QString>("lector"); // who opens the list
        QTest::addColumn<bool>("confiable");
        // The writer is always owner 7 on kServidor; only the lector column varies, by address or
        // by id.
        const QString mio = dueno(kServidor, 7);
        for (const QString &lista : {kPersonas, kModelos}) {
            // Names each row after its list and case, so both lists run the same nine cases.
            const auto fila = [&lista](const char *caso) -> QTestData & {
                return QTest::newRow(qPrintable(lista + u": "_s + QLatin1StringView(caso))) << lista;
            };
            fila("intact") << QString() << mio << true;
            fila("truncated") << "cortar" << mio << false;
            fila("one byte changed") << "alterar" << mio << false;
            fila("one byte added") << "alargar" << mio << false;
            fila("foreign version") << "version" << mio << false;
            fila("zero-length") << "vaciar" << mio << false;
            fila("other server address") << QString() << dueno("http://10.0.0.5:8088", 7) << false;
            fila("other user") << QString() << dueno(kServidor, 8) << false;
            // Copied over from somebody else: the file carries whose it is.
            fila("other user's file under this name") << "copiar" << dueno(kServidor, 8) << false;
        }
    }
    void snapshotThatCannotBeTrustedFallsBackToTheEntry() {
        QFETCH(QString, lista);
        QFETCH(QString, dano);
        QFETCH(QString, lector);
        QFETCH(bool, confiable);
        const bool modelos = lista == kModelos;
        const QString escritor = dueno(kServidor, 7);
        const QJsonArray entrada = modelos ? m_modelosEntrada.personas() : m_entrada.personas();
        const QJsonArray copia = modelos ? m_modelosCopia.personas() : m_copia.personas();
        const QStringList enOrden = modelos ? nombresEnOrden(m_modelosCopia) : nombresEnOrden(m_copia);
        QCoro::waitFor(DataCache::saveJson(lista, entrada));
        // saveJson takes no owner, so the entry is there for any reader, which is why the
        // foreign-reader rows still get a list.
        QCoro::waitFor(DataCache::saveSnapshot(lista, escritor, [this, modelos] {
            return modelos ? m_modelosCopia.instantanea() : PersonasCarga::instantanea(m_copia);
        }));
        if (!dano.isEmpty()) {
            QFile f(archivo(lista, escritor));
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The size check makes sure cutting 300 bytes or flipping the middle byte lands inside
            // real content.
            QByteArray bytes = f.readAll();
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
                QVERIFY(QFile::copy(archivo(lista, escritor), archivo(lista, lector)));
            // Empties the file and writes from offset zero so the damaged bytes fully replace the
            // old ones; for the zero-length case nothing is written and the file stays empty.
            QVERIFY(f.resize(0));
            QVERIFY(f.seek(0));
            QCOMPARE(f.write(bytes), bytes.size());
        }

        // Reads as the lector, not the writer, which is what sets the other-server and other-user
        // rows apart.
        const Leida leida = modelos ? leerModelos(lector) : leerPersonas(lector);
        QVERIFY(leida.lista);
        if (confiable) {
            // The first rows of the whole list as a new screen orders them, then the whole list.
            QCOMPARE(leida.llamadas, 1);
            // The first rows are the leading kPrimeras names of the whole list in index order, not
            // the leading rows of the stored array.
            QCOMPARE(leida.primeras, enOrden.mid(0, ListSnapshot::kPrimeras));
            QCOMPARE(leida.total, copia.size());
            QCOMPARE(*leida.lista, copia);
        } else {
            // No callback at all when falling back; the list is the small entry saved above.
            QCOMPARE(leida.llamadas, 0);
            QCOMPARE(*leida.lista, entrada);
        }
    }

    void noSnapshotAndNoEntryIsNoList() {
        // Nothing is saved in this test, so both reads find neither a snapshot nor an entry.
        for (const Leida &leida : {leerPersonas(dueno(kServidor, 7)), leerModelos(dueno(kServidor, 7))}) {
            QCOMPARE(leida.llamadas, 0);
            QVERIFY(!leida.lista);
        }
    }

    void clearRemovesTheSnapshots() {
        const QString yo = dueno(kServidor, 7);
        QCoro::waitFor(
            DataCache::saveSnapshot(kPersonas, yo, [this] { return PersonasCarga::instantanea(m_copia); }));
        QVERIFY(QFile::exists(archivo(kPersonas, yo)));
        // DataCache::clear must also delete the snapshot file at the owner's path.
        QCoro::waitFor(DataCache::clear());
        QVERIFY(!QFile::exists(archivo(kPersonas, yo)));
    }

    void fileNameNamesNeitherServerNorUser() {
        // The name begins with the shared prefix yet shows neither the server host nor the
        // e-mail's domain, while still differing between users 7 and 8.
        const QString nombre = QFileInfo(archivo(kPersonas, dueno(kServidor, 7))).fileName();
        QVERIFY(nombre.startsWith(ListSnapshot::prefix()));
        QVERIFY(!nombre.contains("127.0.0.1"));
        QVERIFY(!nombre.contains("velmora"));
        QVERIFY(archivo(kPersonas, dueno(kServidor, 7)) != archivo(kPersonas, dueno(kServidor, 8)));
    }
};

QTEST_GUILESS_MAIN(TestListaGuardada)
#include "tst_lista_guardada.moc"
