#include "../support/personas_generadas.h"
#include "fake_server.h"
#include "pool_retenido.h"
#include "screens/personas/personas_carga.h"
#include "screens/personas/personas_csv.h"
#include "screens/personas/personas_filtros_panel.h"
#include "screens/personas/personas_lista_modelo.h"
#include "screens/personas/personas_screen.h"
#include "scripted_ui.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/list_snapshot.h"
#include "services/view_registry.h"
#include "stores.h"
#include "test_data.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
const QByteArray kLista = "/desktop/api/listar_personas.php";
const QByteArray kGrupos = "/desktop/api/listar_grupos.php";
const QString kNombre = u"personas"_s;

QString nombre(const QVariantMap &p) {
    return p.value("nombres").toString() + ' ' + p.value("apellidos").toString();
}

QStringList shown(const PersonasScreen &screen) {
    QStringList names;
    for (int row = 0; row < screen.mostradas(); ++row)
        names << nombre(screen.modelo()->persona(row));
    return names;
}

QStringList respuesta(const PersonasIndice &indice, const PersonasFiltro &filtro) {
    QStringList names;
    for (int i : indice.aplicar(filtro))
        names << nombre(indice.persona(i));
    return names;
}

// One state the screen showed once its first rows were there.
struct Vista {
    QStringList filas;
    QString conteo;
    bool vacia = false;
};
} // namespace

// The people screen opened from a kept list shows its first rows before the whole list is decoded:
// what needs the whole list, asked meanwhile, waits for it and then covers all of it.
class TestPersonasListaCompleta : public QObject {
    Q_OBJECT

    FakeServer *m_server = nullptr;
    std::unique_ptr<AuthService> m_auth;
    std::unique_ptr<ScriptedUi> m_ui;
    std::unique_ptr<FakeHold> m_respuesta;
    // More people than the first screenful.
    PersonasIndice m_copia{personas_generadas::Generador(5).personas(PersonasCarga::kPrimeraPantalla + 57)};

    // The server's list ends every test, so that no load is left waiting.
    void terminar(PersonasScreen &screen) {
        m_respuesta->release();
        QTRY_COMPARE(screen.total(), 6);
    }

private slots:
    void init() {
        TestStores::reset();
        m_server = new FakeServer(this);
        QVERIFY(m_server->listen());
        AppConfig::instance().setBaseAddress(m_server->baseAddress());
        m_server->on("GET", kGrupos, FakeResponse::json(TestData::bytes("personas/grupos.json")));
        // The server answers only when the test is done with the kept list.
        m_respuesta = std::make_unique<FakeHold>();
        m_server->on("GET", kLista,
                     FakeResponse::json(TestData::bytes("personas/lista.json")).heldBy(m_respuesta.get()));
        m_auth = std::make_unique<AuthService>();
        m_auth->updateUserData({{"id", 7}, {"nombre", "Ana Ríos"}, {"rol", "admin"}});
        m_ui = std::make_unique<ScriptedUi>();
        const QString mio = ListSnapshot::owner(m_server->baseAddress(), m_auth.get());
        QCoro::waitFor(
            DataCache::saveSnapshot(kNombre, mio, [this] { return PersonasCarga::instantanea(m_copia); }));
    }
    void cleanup() {
        m_ui.reset();
        m_auth.reset();
        delete m_server;
        m_respuesta.reset();
    }

    void aQuestionAskedMeanwhileIsAnsweredOverTheWholeList_data() {
        QTest::addColumn<QString>("accion");
        QTest::newRow("search for somebody beyond the first rows") << u"buscar"_s;
        QTest::newRow("sort") << u"ordenar"_s;
        QTest::newRow("filter") << u"filtrar"_s;
    }
    void aQuestionAskedMeanwhileIsAnsweredOverTheWholeList() {
        QFETCH(QString, accion);
        // The last person in the first order is never among the first rows: search for its document.
        const QList<int> orden = m_copia.aplicar(PersonasFiltro());
        const QString documento = m_copia.persona(orden.last()).value("numero_identificacion").toString();
        QVERIFY(!documento.isEmpty());
        const PersonasFiltro filtro = accion == "buscar" ? PersonasFiltro().copyWith({.texto = documento})
                                      : accion == "ordenar"
                                          ? PersonasFiltro().elegirOrden(OrdenPersonas::registro)
                                          : PersonasFiltro().copyWith({.rol = u"modelo"_s});
        const QStringList esperada = respuesta(m_copia, filtro);
        // Over the first rows alone the answer would be another one.
        const PersonasIndice primeras(PersonasCarga::instantanea(m_copia).head);
        QVERIFY(respuesta(primeras, filtro) != esperada);

        QList<Vista> vistas;
        PoolRetenido pool;
        auto screen = std::make_unique<PersonasScreen>(m_auth.get());
        QTRY_VERIFY(!screen->loading());
        QCOMPARE(screen->mostradas(), PersonasCarga::kPrimeraPantalla);
        connect(screen.get(), &PersonasScreen::vistaChanged, screen.get(), [&vistas, s = screen.get()] {
            vistas << Vista{shown(*s), s->lineaConteo(), s->vacia()};
        });
        if (accion == "buscar")
            screen->buscar(documento);
        else if (accion == "ordenar")
            screen->elegirOrden(4); // "Registro"
        else
            screen->_setFiltro(filtro);
        QVERIFY(screen->esperando());
        QVERIFY(!screen->vacia());
        QCOMPARE(screen->busqueda(), filtro.texto());
        pool.soltar();
        QTRY_COMPARE(shown(*screen), esperada);
        QVERIFY(!screen->esperando());
        // What was typed or chosen meanwhile stays.
        QCOMPARE(screen->filtro(), filtro);
        QCOMPARE(screen->busqueda(), filtro.texto());
        // Meanwhile the screen either waited (no rows, no empty state, no count) or showed the answer
        // over the whole list, never one over the first rows alone.
        QVERIFY(!vistas.isEmpty());
        const QString conteo = screen->lineaConteo();
        QVERIFY(conteo.endsWith(QString::number(m_copia.size()) + u" personas"_s));
        for (const Vista &v : std::as_const(vistas)) {
            const bool espera = v.filas.isEmpty() && !v.vacia && v.conteo.isEmpty();
            const bool completa = v.filas == esperada && v.conteo == conteo;
            QVERIFY2(espera || completa, qPrintable(v.conteo));
        }
        terminar(*screen);
    }

    void todosMeanwhileSelectsTheWholeList() {
        PoolRetenido pool;
        auto screen = std::make_unique<PersonasScreen>(m_auth.get());
        QTRY_VERIFY(!screen->loading());
        screen->entrarSeleccion();
        QCOMPARE(screen->seleccion()->textoTodos(), u"Todos (%1)"_s.arg(m_copia.size()));
        screen->alternar(0);
        screen->todosONinguno();
        QVERIFY(screen->esperando());
        QCOMPARE(screen->seleccion()->textoTodos(), u"Todos (%1)"_s.arg(m_copia.size()));
        // Asked for before the whole list is there: it goes to the whole selection.
        screen->asignarSeleccionadas();
        pool.soltar();
        QTRY_COMPARE(screen->mostradas(), int(m_copia.size()));
        QTRY_COMPARE(screen->seleccion()->cuenta(), int(m_copia.size()));
        QCOMPARE(screen->seleccion()->textoTodos(), u"Quitar todos"_s);
        QTRY_COMPARE(m_ui->requests.size(), 1);
        QCOMPARE(m_ui->requests[0].view, Views::GrupoPicker);
        QCOMPARE(m_ui->requests[0].args.value("titulo").toString(),
                 u"Asignar %1 personas a grupo"_s.arg(m_copia.size()));
        QVERIFY(m_ui->answerOpen(Views::GrupoPicker, QVariant()));
        terminar(*screen);
    }

    void csvAndFilterPanelMeanwhileCoverTheWholeList() {
        QTemporaryDir dir;
        const QString path = dir.filePath("salida.csv");
        PoolRetenido pool;
        auto screen = std::make_unique<PersonasScreen>(m_auth.get());
        QTRY_VERIFY(!screen->loading());
        screen->exportar(QUrl::fromLocalFile(path));
        screen->abrirFiltros();
        QVERIFY(screen->esperando());
        pool.soltar();
        QTRY_COMPARE(m_ui->messages.size(), 1);
        QCOMPARE(m_ui->messages[0].text, PersonasCsv::textoExportadas(int(m_copia.size())));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The header, one line per person, the empty rest after the last line break.
        QCOMPARE(file.readAll().split('\n').size(), m_copia.size() + 2);

        QTRY_COMPARE(m_ui->requests.size(), 1);
        QCOMPARE(m_ui->requests[0].view, Views::PersonasFiltros);
        auto *panel =
            qobject_cast<PersonasFiltrosPanel *>(m_ui->requests[0].args.value("panel").value<QObject *>());
        QVERIFY(panel);
        PersonasFiltrosPanel entero(PersonasFiltro(), std::make_shared<const PersonasIndice>(m_copia), {});
        QCOMPARE(panel->textoVer(), entero.textoVer());
        QVERIFY(m_ui->answerOpen(Views::PersonasFiltros, false));
        terminar(*screen);
    }
};

QTEST_MAIN(TestPersonasListaCompleta)
#include "tst_personas_lista_completa.moc"
