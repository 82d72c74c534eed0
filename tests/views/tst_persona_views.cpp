// The person form and detail views loaded offscreen, wide and narrow: no QML warnings, the keyboard
// of the form (Enter to the next field, the refused field focused), and the detail's sections.

#include "fake_agency.h"
#include "item_find.h"
#include "keyboard.h"
#include "scripted_ui.h"
#include "stores.h"
#include "test_data.h"
#include "view_test.h"

#include "screens/personas/persona_detalle_screen.h"
#include "screens/personas/persona_form_screen.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/view_registry.h"
#include "theme/app_theme.h"
#include "widgets/date_picker.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QtTest>

#include <cmath>

using ItemFind::byName;

namespace {
// WCAG contrast ratio of two opaque colours.
double contraste(const QColor &a, const QColor &b) {
    // Relative luminance: each channel is linearised and the three are weighted toward green, so
    // pure white gives 1 and black gives 0.
    const auto luminancia = [](const QColor &c) {
        const auto canal = [](double v) {
            // The sRGB curve: values up to 0.03928 are scaled linearly, higher ones raised to 2.4;
            // a channel of 1.0 gives ((1.0+0.055)/1.055)^2.4 = 1.
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    const double la = luminancia(a), lb = luminancia(b);
    // Lighter over darker, each plus 0.05, so the order of a and b does not matter and the ratio
    // runs from 1 to 21; white on black gives 1.05/0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace

// No view server is started here; views that fetch data meet the address set in init.
class TestPersonaViews : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test: a loopback address with nothing started on it, so the edit rows below
    // expect their load to fail and cargaFallida to show.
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
        // An id makes the form an edit of an existing person; the empty map makes it a new one.
        const QVariantMap persona = editar ? QVariantMap{{"id", 4}, {"nombres", "Ana"}} : QVariantMap{};
        QQuickItem *view = vt.loadView(Views::PersonaForm, {{"titulo", "x"}, {"persona", persona}}, size);
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *screen = view->findChild<PersonaFormScreen *>();
        QVERIFY(screen);
        QTRY_VERIFY(!screen->loadingFull());
        // The failure banner shows only when editing, and the save button's text follows the mode.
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
        Keyboard::sendText(vt.window(), "Ana");
        QTRY_COMPARE(screen->valores().value("nombres").toString(), QString("Ana"));
        QVERIFY(screen->hayCambios());
        // Enter in a field moves the keyboard to the next one, here from nombres to apellidos.
        QTest::keyClick(vt.window(), Qt::Key_Return);
        QTRY_VERIFY(byName(view, "input_apellidos")->hasActiveFocus());
        // Height formatted when the field is left.
        QQuickItem *estatura = byName(view, "input_estatura");
        estatura->forceActiveFocus();
        Keyboard::sendText(vt.window(), "174");
        QTest::keyClick(vt.window(), Qt::Key_Tab);
        // Leaving the field rewrites the typed 174 as 1.74.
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

    // A chosen language chip reads in both modes: bold text in the normal ink on the gold tint.
    void chipElegidoLegible_data() {
        QTest::addColumn<bool>("oscuro");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void chipElegidoLegible() {
        QFETCH(bool, oscuro);
        // Runs when the row ends, failed or not, so later tests find dark mode again whatever the
        // row chose.
        const auto restaurar = qScopeGuard([] { AppTheme::instance().setDarkMode(true); });
        AppTheme::instance().setDarkMode(oscuro);
        // The theme fades between modes; waiting for the final background keeps the pixel read
        // below from catching a mid-fade colour.
        QTRY_COMPARE(AppTheme::instance().background(), ThemeColors::forMode(oscuro).background); // faded in
        ViewTest vt;
        // Tall enough to show the language chips without scrolling.
        QQuickItem *view = vt.loadView(Views::PersonaForm, {{"titulo", "x"}}, QSize(1280, 1600));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        // The chips are made again from the form's list after every toggle: looked up each time.
        const auto chip = [view] { return byName(view, "idioma_Inglés"); };
        const auto texto = [&chip] {
            // The chip's text is taken as the first child of its content item.
            return chip()->property("contentItem").value<QQuickItem *>()->childItems().first();
        };
        QVERIFY(chip());
        // Unchosen, the chip's text is Medium; being chosen makes it Bold.
        QCOMPARE(texto()->property("font").value<QFont>().weight(), QFont::Medium);
        ItemFind::click(vt.window(), chip());
        QTRY_VERIFY(chip() && chip()->property("checked").toBool());
        QCOMPARE(texto()->property("font").value<QFont>().weight(), QFont::Bold);
        const QColor tinta = texto()->property("color").value<QColor>();
        QCOMPARE(tinta, ThemeColors::forMode(oscuro).ink);
        // The tint as drawn: a pixel of the chip's fill beside its text.
        QSignalSpy frame(vt.window(), &QQuickWindow::frameSwapped);
        // Forces a frame and waits for it, so the grabbed image shows the chip as chosen.
        vt.window()->update();
        QVERIFY(frame.wait());
        const QImage imagen = vt.window()->grabWindow();
        const QColor fondo =
            imagen.pixelColor(chip()->mapToScene(QPointF(4, chip()->height() / 2)).toPoint());
        // 4.5 is the WCAG minimum for normal-size text.
        QVERIFY2(contraste(tinta, fondo) >= 4.5, qPrintable(tinta.name() + " on " + fondo.name()));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    // The birth date's calendar: titled, on today's day 20 years back with that day marked; a tapped
    // day is only marked, "Aceptar" takes it and "Cancelar" leaves the date as it was.
    void calendarioDeNacimiento() {
        ViewTest vt;
        QQuickItem *view = vt.loadView(Views::PersonaForm, {{"titulo", "x"}}, QSize(1280, 800));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        QQuickWindow *w = vt.window();
        auto *screen = view->findChild<PersonaFormScreen *>();
        // A closed popup leaves the window's item tree.
        const auto abierto = [w] {
            QQuickItem *titulo = ItemFind::inWindow(w, "datePickerTitle");
            return titulo && titulo->isVisible();
        };
        const auto abrir = [&] {
            ItemFind::click(w, byName(byName(view, "input_fecha_nacimiento"), "datePickerButton"));
            // qWaitFor polls the check until it holds or times out and returns whether it held.
            return QTest::qWaitFor(abierto);
        };
        const auto aceptar = [&] { ItemFind::click(w, ItemFind::inWindow(w, "datePickerAccept")); };
        QVERIFY(abrir());
        QCOMPARE(ItemFind::inWindow(w, "datePickerTitle")->property("text").toString(),
                 QString("Fecha de nacimiento"));
        // The calendar opens twenty years before today, and Aceptar is enabled at once, so
        // accepting without a tap takes that day.
        const QDate inicio = QDate::currentDate().addYears(-20);
        QCOMPARE(ItemFind::inWindow(w, "monthTitle")->property("text").toString(),
                 DatePicker::tituloMes(inicio.year(), inicio.month()));
        QVERIFY(ItemFind::inWindow(w, "datePickerAccept")->isEnabled());
        aceptar();
        QTRY_COMPARE(screen->fecha(), inicio.toString("yyyy-MM-dd"));
        QTRY_VERIFY(!abierto());

        // The first day of the opening month, a day other than the one already set.
        const QString primero = QDate(inicio.year(), inicio.month(), 1).toString("yyyy-MM-dd");
        QVERIFY(abrir());
        ItemFind::click(w, ItemFind::inWindow(w, "day_" + primero));
        // Tapping only marks the day: the popup stays open and the form keeps its date until
        // Aceptar.
        QVERIFY(abierto()); // a tapped day is only marked
        QCOMPARE(screen->fecha(), inicio.toString("yyyy-MM-dd"));
        aceptar();
        QTRY_COMPARE(screen->fecha(), primero);

        QVERIFY(abrir());
        // Marks a different day, then cancels, so the date must stay the first of the month.
        ItemFind::click(w, ItemFind::inWindow(w, "day_" + inicio.toString("yyyy-MM-dd")));
        ItemFind::click(w, ItemFind::inWindow(w, "datePickerCancel"));
        QTRY_VERIFY(!abierto());
        QCOMPARE(screen->fecha(), primero);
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
        // The full record fixture; an empty map would mean it could not be read.
        QVariantMap p = TestData::map("personas/ficha_completa.json");
        QVERIFY(!p.isEmpty());
        // With the e-mail emptied the test expects the incomplete-contact notice, and with a group
        // and a student id it expects the academic section.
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
        // These sections are checked only for existing, not for showing.
        QVERIFY(byName(view, "seccion_Redes sociales"));
        QVERIFY(byName(view, "seccion_Acudiente"));
        // The Polaroid button is disabled with this data.
        QVERIFY(!byName(view, "generarPolaroid")->isEnabled());
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void hojasCarganLimpias() {
        ViewTest vt;
        // Three sheets loaded one after another in the same ViewTest, so the warning check at the
        // end covers all of them.
        QVERIFY(vt.loadView(Views::GrupoPicker, {{"titulo", "Asignar a grupo"}}, QSize(600, 700)));
        QVERIFY(vt.loadView(Views::RetirarGrupo,
                            {{"titulo", "Retirar del grupo"}, {"texto", "Ana saldrá de A."}},
                            QSize(600, 400)));
        QVERIFY(vt.loadView(Views::ErroresGrupo,
                            {{"titulo", "1 sin procesar"}, {"lineas", QStringList{"• Ana: x"}}},
                            QSize(600, 400)));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        // Lets late bindings log their warnings before the check.
        QTest::qWait(50);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }
};

// Supplies main(); the moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestPersonaViews)
#include "tst_persona_views.moc"
