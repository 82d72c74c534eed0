#include "fake_server.h"
#include "pool_retenido.h"
#include "screens/modelos/modelos_catalogo.h"
#include "screens/modelos/modelos_lista_modelo.h"
#include "screens/modelos/modelos_screen.h"
#include "scripted_ui.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/list_snapshot.h"
#include "stores.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
const QByteArray kLista = "/desktop/api/listar_personas.php";
const QByteArray kRespuesta = R"({"ok":true,"personas":[
 {"id":1,"nombres":"José","apellidos":"Ñáñez","roles":["modelo"]},
 {"id":2,"nombres":"Sara","apellidos":"Vélez","roles":["modelo"]}]})";

QStringList shown(const ModelosScreen &screen) {
    QStringList names;
    for (int row = 0; row < screen.mostrados(); ++row)
        names << screen.modelo()->data(screen.modelo()->index(row), ModelosListaModelo::NombreRol).toString();
    return names;
}

// One state the screen showed once its first models were there.
struct Vista {
    QStringList filas;
    QString contador;
    bool vacio = false;
};
} // namespace

// The model catalogue opened from a kept list shows its first models before the whole list is
// decoded: a search or quick filter asked meanwhile waits for the whole list and covers all of it.
class TestModelosListaCompleta : public QObject {
    Q_OBJECT

    FakeServer *m_server = nullptr;
    std::unique_ptr<AuthService> m_auth;
    std::unique_ptr<ScriptedUi> m_ui;
    std::unique_ptr<FakeHold> m_respuesta;
    // More models than the first screenful, in list order.
    QStringList m_nombres;

private slots:
    void init() {
        TestStores::reset();
        m_server = new FakeServer(this);
        QVERIFY(m_server->listen());
        AppConfig::instance().setBaseAddress(m_server->baseAddress());
        // The server answers only when the test is done with the kept list.
        m_respuesta = std::make_unique<FakeHold>();
        m_server->on("GET", kLista, FakeResponse::json(kRespuesta).heldBy(m_respuesta.get()));
        m_auth = std::make_unique<AuthService>();
        m_auth->updateUserData({{"id", 7}, {"nombre", "Ana Ríos"}, {"rol", "admin"}});
        m_ui = std::make_unique<ScriptedUi>();
        QVariantList modelos;
        m_nombres.clear();
        for (int i = 0; i < ListSnapshot::kPrimeras + 30; ++i) {
            m_nombres << u"Modelo%1 Guardada"_s.arg(i);
            modelos << QVariantMap{{"id", 100 + i},
                                   {"nombres", u"Modelo%1"_s.arg(i)},
                                   {"apellidos", "Guardada"},
                                   {"roles", QStringList{"modelo"}},
                                   {"es_menor_edad", i % 7 == 0}};
        }
        const auto copia = std::make_shared<const ModelosCatalogo>(modelos);
        QCoro::waitFor(DataCache::saveSnapshot(QString::fromLatin1(ModelosScreen::kCache),
                                               ListSnapshot::owner(m_server->baseAddress(), m_auth.get()),
                                               [copia] { return copia->instantanea(); }));
    }
    void cleanup() {
        m_ui.reset();
        m_auth.reset();
        delete m_server;
        m_respuesta.reset();
    }

    void aQuestionAskedMeanwhileIsAnsweredOverTheWholeList_data() {
        QTest::addColumn<QString>("busqueda");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("esperada");
        QTest::newRow("search for a model beyond the first ones")
            << u"modelo229"_s << u"todos"_s << QStringList{u"Modelo229 Guardada"_s};
        QStringList menores;
        for (int i = 0; i < ListSnapshot::kPrimeras + 30; i += 7)
            menores << u"Modelo%1 Guardada"_s.arg(i);
        QTest::newRow("quick filter") << QString() << u"menores"_s << menores;
    }
    void aQuestionAskedMeanwhileIsAnsweredOverTheWholeList() {
        QFETCH(QString, busqueda);
        QFETCH(QString, filtro);
        QFETCH(QStringList, esperada);
        QList<Vista> vistas;
        PoolRetenido pool;
        auto screen = std::make_unique<ModelosScreen>(m_auth.get());
        QTRY_VERIFY(!screen->loading());
        QCOMPARE(shown(*screen), m_nombres.mid(0, ListSnapshot::kPrimeras));
        connect(screen.get(), &ModelosScreen::vistaChanged, screen.get(), [&vistas, s = screen.get()] {
            vistas << Vista{shown(*s), s->contador(), s->vacio()};
        });
        if (!busqueda.isEmpty())
            screen->buscar(busqueda);
        if (filtro != "todos")
            screen->setFiltro(filtro);
        QVERIFY(screen->esperando());
        QVERIFY(!screen->vacio());
        pool.soltar();
        QTRY_COMPARE(shown(*screen), esperada);
        QVERIFY(!screen->esperando());
        // What was typed or chosen meanwhile stays.
        QCOMPARE(screen->busqueda(), busqueda);
        QCOMPARE(screen->filtro(), filtro);
        // Meanwhile the screen either waited (no models, no empty state, no count) or showed the answer
        // over the whole list, never one over the first models alone.
        QVERIFY(!vistas.isEmpty());
        const QString contador = screen->contador();
        for (const Vista &v : std::as_const(vistas)) {
            const bool espera = v.filas.isEmpty() && !v.vacio && v.contador.isEmpty();
            const bool completa = v.filas == esperada && v.contador == contador;
            QVERIFY2(espera || completa, qPrintable(v.contador));
        }
        // The server's list ends the test, so that no load is left waiting.
        m_respuesta->release();
        QTRY_COMPARE(screen->total(), 2);
    }
};

QTEST_MAIN(TestModelosListaCompleta)
#include "tst_modelos_lista_completa.moc"
