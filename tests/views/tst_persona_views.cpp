// The person form and detail views loaded offscreen, wide and narrow: no QML warnings, the keyboard
// of the form (Enter to the next field, the refused field focused), and the detail's sections.

#include "fake_agency.h"
#include "item_find.h"
#include "scripted_ui.h"
#include "stores.h"
#include "view_test.h"

#include "screens/personas/persona_detalle_screen.h"
#include "screens/personas/persona_form_screen.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/view_registry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using ItemFind::byName;

namespace {
void teclear(QWindow *w, const QString &texto) {
    for (const QChar c : texto) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
    }
}
} // namespace

class TestPersonaViews : public QObject {
    Q_OBJECT

private slots:
    void init() { AppConfig::instance().setBaseAddress("http://127.0.0.1:9"); }

    void formCargaLimpia_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("editar");
        QTest::newRow("wide, new") << QSize(1280, 800) << false;
        QTest::newRow("narrow, new") << QSize(600, 800) << false;
        QTest::newRow("wide, edit without server") << QSize(1280, 800) << true;
        QTest::newRow("narrow, edit without server") << QSize(600, 800) << true;
    }
    void formCargaLimpia() {
        QFETCH(QSize, size);
        QFETCH(bool, editar);
        ViewTest vt;
        const QVariantMap persona = editar ? QVariantMap{{"id", 4}, {"nombres", "Ana"}} : QVariantMap{};
        QQuickItem *view = vt.loadView(Views::PersonaForm, {{"titulo", "x"}, {"persona", persona}}, size);
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *screen = view->findChild<PersonaFormScreen *>();
        QVERIFY(screen);
        QTRY_VERIFY(!screen->loadingFull());
        QCOMPARE(byName(view, "cargaFallida")->isVisible(), editar);
        QCOMPARE(byName(view, "guardarAbajo")->property("text").toString(),
                 editar ? QString("Guardar cambios") : QString("Crear persona"));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void formTeclado() {
        ViewTest vt;
        QQuickItem *view = vt.loadView(Views::PersonaForm, {{"titulo", "x"}}, QSize(1280, 800));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *screen = view->findChild<PersonaFormScreen *>();
        QQuickItem *nombres = byName(view, "input_nombres");
        nombres->forceActiveFocus();
        teclear(vt.window(), "Ana");
        QTRY_COMPARE(screen->valores().value("nombres").toString(), QString("Ana"));
        QVERIFY(screen->hayCambios());
        QTest::keyClick(vt.window(), Qt::Key_Return);
        QTRY_VERIFY(byName(view, "input_apellidos")->hasActiveFocus());
        // Height formatted when the field is left.
        QQuickItem *estatura = byName(view, "input_estatura");
        estatura->forceActiveFocus();
        teclear(vt.window(), "174");
        QTest::keyClick(vt.window(), Qt::Key_Tab);
        QTRY_COMPARE(estatura->property("text").toString(), QString("1.74"));
        // A refused guardian e-mail: its field shows and takes the focus.
        screen->setTexto("acudiente_correo", "mal@correo");
        screen->guardar();
        QCOMPARE(screen->error(), QString("El correo del acudiente no es válido"));
        QQuickItem *correo = byName(view, "input_acudiente_correo");
        QTRY_VERIFY(correo->isVisible());
        QTRY_VERIFY(correo->hasActiveFocus());
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void detalleCargaLimpia_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("admin");
        QTest::newRow("wide") << QSize(1280, 800) << true;
        QTest::newRow("narrow") << QSize(600, 900) << false;
    }
    void detalleCargaLimpia() {
        QFETCH(QSize, size);
        ViewTest vt;
        QFile file(QStringLiteral(VELMORA_TEST_DATA "/personas/ficha_completa.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVariantMap p = QJsonDocument::fromJson(file.readAll()).object().toVariantMap();
        p.insert("correo", "");
        p.insert("grupo_nombre", "Pasarela A");
        p.insert("estudiante_id", 3);
        QQuickItem *view = vt.loadView(Views::PersonaDetalle, {{"titulo", "Persona"}, {"persona", p}}, size);
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *screen = view->findChild<PersonaDetalleScreen *>();
        QTRY_VERIFY(!screen->loading());
        QVERIFY(byName(view, "academico")->isVisible());
        QVERIFY(byName(view, "contactoIncompleto")->isVisible());
        QVERIFY(byName(view, "medidas")->isVisible());
        QVERIFY(byName(view, "seccion_Redes sociales"));
        QVERIFY(byName(view, "seccion_Acudiente"));
        QVERIFY(!byName(view, "generarPolaroid")->isEnabled());
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void hojasCarganLimpias() {
        ViewTest vt;
        QVERIFY(vt.loadView(Views::GrupoPicker, {{"titulo", "Asignar a grupo"}}, QSize(600, 700)));
        QVERIFY(vt.loadView(Views::RetirarGrupo, {{"titulo", "Retirar del grupo"}, {"texto", "Ana saldrá de A."}}, QSize(600, 400)));
        QVERIFY(vt.loadView(Views::ErroresGrupo, {{"titulo", "1 sin procesar"}, {"lineas", QStringList{"• Ana: x"}}}, QSize(600, 400)));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        QTest::qWait(50);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }
};

QTEST_MAIN(TestPersonaViews)
#include "tst_persona_views.moc"
