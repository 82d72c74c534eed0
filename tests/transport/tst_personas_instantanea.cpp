/*
 * Tests how the people screen opens from kept data: a snapshot built by PersonasCarga::instantanea
 * and saved under an owner string, plus a plain cache entry holding one person. A snapshot that is
 * damaged, or saved for another server or user, leads to one recorded view of the entry instead of
 * two views of the snapshot. Vistas records each distinct, non-empty view so the tests can count
 * and compare the steps. A held server answer keeps the live list from replacing kept data until
 * those first views are checked, and CacheRetenida holds kept data until the screen's signal is
 * connected. The second test checks which list answers leave a snapshot on disk.
 */
#include "../support/personas_generadas.h"
#include "cache_retenida.h"
#include "screens/personas/personas_carga.h"
#include "screens/personas/personas_lista_modelo.h"
#include "screens/personas/personas_screen.h"
#include "scripted_ui.h"
#include "service_session.h"
#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/list_snapshot.h"
#include "stores.h"
#include "test_data.h"

#include <QFile>
#include <QJsonArray>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
const QByteArray kLista = "/desktop/api/listar_personas.php";
const QByteArray kGrupos = "/desktop/api/listar_grupos.php";
// One name serves the JSON entry, the snapshot and the snapshot's file path.
const QString kNombre = u"personas"_s;

// Reads only the first mostradas() rows of the model, so the list reflects what is on screen, as
// "nombres apellidos".
QStringList shown(const PersonasScreen &screen) {
    QStringList names;
    for (int row = 0; row < screen.mostradas(); ++row) {
        const QVariantMap p = screen.modelo()->persona(row);
        names << p.value("nombres").toString() + ' ' + p.value("apellidos").toString();
    }
    return names;
}

// An empty filter applied to the index gives every person in the index's order, which is the order
// the screen is expected to show.
QStringList enOrden(const PersonasIndice &indice) {
    QStringList names;
    for (int i : indice.aplicar(PersonasFiltro()))
        names << indice.persona(i).value("nombres").toString() + ' ' +
                     indice.persona(i).value("apellidos").toString();
    return names;
}

// What the screen showed each time its view changed: the rows and the count line.
struct Vistas {
    // Each entry is one recorded view; conteos holds the count line captured at the same moment,
    // so both lists stay the same length.
    QList<QStringList> filas;
    QStringList conteos;
};
} // namespace

// The people screen over the list kept from its last good answer: the snapshot's first rows come
// first; a snapshot that cannot be trusted is passed over for the cache entry without a word; only a
// good answer writes one.
class TestPersonasInstantanea : public QObject, ScriptedSession {
    Q_OBJECT

    std::unique_ptr<ScriptedUi> m_ui;
    // More people than the first screenful.
    PersonasIndice m_copia{personas_generadas::Generador(3).personas(PersonasCarga::kPrimeraPantalla + 57)};
    // A single person, so a fallback view is told apart from the snapshot by its rows and by "1
    // personas".
    PersonasIndice m_entrada{
        QVariantList{QVariantMap{{"id", 1}, {"nombres", "Solo"}, {"apellidos", "Entrada"}}}};

    // Builds an owner string from a separate AuthService carrying the given user id, so it differs
    // from mio() only in the server or the user id passed.
    QString dueno(const QString &servidor, int usuario) const {
        AuthService otro;
        otro.updateUserData({{"id", usuario}, {"nombre", "Ana Ríos"}, {"rol", "admin"}});
        return ListSnapshot::owner(servidor, &otro);
    }
    QString mio() const { return ListSnapshot::owner(m_server->baseAddress(), m_auth.get()); }

    std::unique_ptr<PersonasScreen> make(Vistas &vistas) {
        auto screen = std::make_unique<PersonasScreen>(m_auth.get());
        // A view counts only when not loading, with at least one row shown, and with rows
        // differing from the last recorded; repeated signals with the same rows are recorded once.
        connect(screen.get(), &PersonasScreen::vistaChanged, screen.get(), [&vistas, s = screen.get()] {
            if (!s->loading() && s->mostradas() > 0 &&
                (vistas.filas.isEmpty() || vistas.filas.last() != shown(*s))) {
                vistas.filas << shown(*s);
                vistas.conteos << s->lineaConteo();
            }
        });
        return screen;
    }

private slots:
    void init() {
        TestStores::reset();
        QVERIFY(startServer({{"id", 7}, {"nombre", "Ana Ríos"}, {"rol", "admin"}}));
        m_server->on("GET", kGrupos, TestData::answer("personas/grupos.json"));
        m_ui = std::make_unique<ScriptedUi>();
    }
    void cleanup() {
        m_ui.reset();
        stopServer();
    }

    void keptListOpensWithTheSnapshotOrTheEntry_data() {
        QTest::addColumn<QString>("dano");
        QTest::addColumn<QString>("escritor"); // "" for this user at this server
        QTest::addColumn<bool>("confiable");
        QTest::newRow("intact") << QString() << QString() << true;
        QTest::newRow("truncated") << "cortar" << QString() << false;
        QTest::newRow("corrupted") << "alterar" << QString() << false;
        QTest::newRow("foreign version") << "version" << QString() << false;
        QTest::newRow("zero-length") << "vaciar" << QString() << false;
        QTest::newRow("other server address") << QString() << "servidor" << false;
        QTest::newRow("other user") << QString() << "usuario" << false;
    }
    void keptListOpensWithTheSnapshotOrTheEntry() {
        QFETCH(QString, dano);
        QFETCH(QString, escritor);
        QFETCH(bool, confiable);
        // The snapshot is saved under this owner; the screen looks it up under mio(), so the
        // "servidor" and "usuario" rows write one it does not match.
        const QString duenoEscritor = escritor == "servidor"  ? dueno("http://10.0.0.5:8088", 7)
                                      : escritor == "usuario" ? dueno(m_server->baseAddress(), 8)
                                                              : mio();
        QCoro::waitFor(DataCache::saveJson(kNombre, m_entrada.personas()));
        QCoro::waitFor(DataCache::saveSnapshot(kNombre, duenoEscritor,
                                               [this] { return PersonasCarga::instantanea(m_copia); }));
        // Damage goes to the saved file itself: half its bytes cut, one bit flipped ten bytes from
        // the end, byte 8 raised by one, or all bytes removed.
        if (!dano.isEmpty()) {
            QFile f(ListSnapshot::path(DataCache::folder(), kNombre, duenoEscritor));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            if (dano == "cortar")
                bytes.truncate(bytes.size() / 2);
            else if (dano == "alterar")
                bytes[bytes.size() - 10] = char(bytes[bytes.size() - 10] ^ 0x01);
            else if (dano == "version")
                bytes[8] = char(bytes[8] + 1);
            else
                bytes.clear();
            // Truncating to zero and writing back replaces the contents at the same path the
            // screen will read.
            QVERIFY(f.resize(0));
            QCOMPARE(f.write(bytes), bytes.size());
        }
        // The server answers once the kept list is on screen (a trusted snapshot shows it in two steps).
        FakeHold respuesta;
        m_server->on("GET", kLista,
                     FakeResponse::json(TestData::bytes("personas/lista.json")).heldBy(&respuesta));

        CacheRetenida retenida; // nothing kept is shown before the screen is watched
        Vistas vistas;
        auto screen = make(vistas);
        // Released only after make() has connected the signal, so the kept view is recorded.
        retenida.soltar();
        // Trusted: the first screenful and then the whole snapshot, two views; otherwise one view
        // of the entry, before the held answer is released.
        QTRY_COMPARE(vistas.filas.size(), confiable ? 2 : 1);
        respuesta.release();
        // The server's answer is the last list shown either way.
        QTRY_COMPARE(screen->total(), 6);
        QVERIFY(vistas.filas.size() >= 2);
        if (confiable) {
            // The first screenful with the whole list's count, then the whole list.
            QCOMPARE(vistas.filas.at(0), enOrden(m_copia).mid(0, PersonasCarga::kPrimeraPantalla));
            // The count line already gives the whole snapshot's size, kPrimeraPantalla + 57, while
            // only the first screenful is shown.
            QCOMPARE(vistas.conteos.at(0), QString("%1 personas").arg(m_copia.size()));
            QCOMPARE(vistas.filas.at(1), enOrden(m_copia));
        } else {
            QCOMPARE(vistas.filas.at(0), enOrden(m_entrada));
            QCOMPARE(vistas.conteos.at(0), QString("1 personas"));
        }
        QCOMPARE(m_ui->messages.size(), 0);
    }

    void onlyAGoodAnswerWritesASnapshot_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("escrita");
        const QByteArray lista = TestData::bytes("personas/lista.json");
        QTest::newRow("good answer") << FakeResponse::json(lista) << true;
        // Every row but the first fails on a different part: the status, truncated or non-JSON
        // text, ok false, personas not a list, or a dropped connection.
        QTest::newRow("500") << FakeResponse::json(lista, 500) << false;
        QTest::newRow("cut short") << FakeResponse::json(lista.left(lista.size() / 2)) << false;
        QTest::newRow("not json") << FakeResponse::json("<html>") << false;
        QTest::newRow("ok false") << FakeResponse::json(R"({"ok":false,"error":"x"})") << false;
        QTest::newRow("no list") << FakeResponse::json(R"({"ok":true,"personas":{"a":1}})") << false;
        QTest::newRow("dropped") << FakeResponse::drop() << false;
    }
    void onlyAGoodAnswerWritesASnapshot() {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, escrita);
        m_server->on("GET", kLista, answer);
        Vistas vistas;
        auto screen = make(vistas);
        QTRY_VERIFY(!screen->loading());
        // Whatever the answer queued for the disk has been written once a later read comes back.
        QCoro::waitFor(DataCache::loadJson(u"otra"_s));
        const std::optional<ListSnapshot::Contents> copia =
            QCoro::waitFor(DataCache::loadSnapshot(kNombre, mio()));
        QCOMPARE(copia.has_value(), escrita);
        // Both the load result and the file's presence must agree, so a file that exists but fails
        // to load also fails the good-answer row.
        QCOMPARE(QFile::exists(ListSnapshot::path(DataCache::folder(), kNombre, mio())), escrita);
        if (escrita)
            QCOMPARE(copia->total, 6);
    }
};

QTEST_MAIN(TestPersonasInstantanea)
#include "tst_personas_instantanea.moc"
