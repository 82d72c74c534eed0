/*
 * Loads the group detail, the attendance register and the student file against a fake server that
 * init fills with group and student fixtures. Some tests load a view alone through ViewTest;
 * others open it inside a full AppWindow. Both kinds drive the views with the mouse and the
 * keyboard. The helpers read the window's "layers" property to tell which screen, sheet or dialog
 * is on top, and search the item tree for buttons by label. Window tests open views through
 * Ui::instance() and pass the result to Flow::follow with a Flow::Outcome, whose done and result
 * show whether and how the view closed.
 */
#include "app_window.h"
#include "flow_outcome.h"
#include "item_find.h"
#include "screens/grupos/estudiante_detalle_screen.h"
#include "screens/grupos/grupo_detalle_screen.h"
#include "screens/grupos/notas_editor.h"
#include "screens/grupos/registro_asistencia.h"
#include "service_session.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "services/view_registry.h"
#include "test_data.h"
#include "view_test.h"

#include <QQuickWindow>
#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

QString text(QQuickItem *item) {
    // A null item yields an empty string, so a missing item fails the comparison instead of
    // crashing.
    return item ? item->property("text").toString() : QString();
}

// The window's open layers (screens, sheets, dialogs), oldest first: {kind, item}.
QVariantList layers(QQuickWindow *window) {
    return window->property("layers").toList();
}

QString topKind(QQuickWindow *window) {
    const QVariantList all = layers(window);
    // Empty when nothing is open; otherwise the "kind" of the newest layer, which is the last in
    // the list.
    return all.isEmpty() ? QString() : all.last().toMap().value("kind").toString();
}

// A shown button with that label under `root`, or null.
QQuickItem *button(QQuickItem *root, const QString &label) {
    // Matches by class name, so any button type deriving from QQuickAbstractButton qualifies. The
    // item itself is checked before its children, so the first match in depth-first order wins.
    if (root->inherits("QQuickAbstractButton") && root->property("text").toString() == label &&
        ItemFind::shown(root))
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = button(child, label))
            return found;
    return nullptr;
}

// The same anywhere in the window, dialogs included.
QQuickItem *button(QQuickWindow *window, const QString &label) {
    return button(window->contentItem(), label);
}

} // namespace

// The attendance and grades views in a window: they load without a QML warning in both widths and
// modes, the register and the grade editor answer the keyboard, and warnings show at once.
class TestAsistenciaViews : public QObject, ViewSession {
    Q_OBJECT

    std::unique_ptr<RegistroAsistencia> registro() {
        // Uses the fixture's students and marks, with three class dates newest first and the
        // newest as the current date.
        const QVariantMap data = TestData::map("grupos/ver_grupo_asistencia.json");
        return std::make_unique<RegistroAsistencia>(
            &AuthService::instance(), "7", data.value("estudiantes").toList(),
            data.value("asistencias").toList(), QStringList{"2024-02-12", "2024-02-07", "2024-02-05"},
            "2024-02-12");
    }

private slots:
    void init() {
        // Signs in as a teacher for every test, then has ver_grupo and ver_estudiante answer with
        // fixtures.
        QVERIFY(startViewServer({{"nombre", "Docente"}, {"rol", "docente"}}));
        m_server->on("GET", "/desktop/api/ver_grupo.php",
                     TestData::answer("grupos/ver_grupo_asistencia.json"));
        m_server->on("GET", "/desktop/api/ver_estudiante.php",
                     TestData::answer("grupos/ver_estudiante.json"));
    }
    void cleanup() { stopViewServer(); }

    void tabsLoadCleanly_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::newRow("wide light") << QSize(1280, 800) << false;
        QTest::newRow("narrow dark") << QSize(600, 900) << true;
    }
    void tabsLoadCleanly() {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        // The theme is set before the view loads, so each mode is checked from the first frame.
        AuthService::instance().setTheme(dark);
        ViewTest vt;
        QQuickItem *detail = vt.loadView("grupos/GrupoDetalleScreenView",
                                         {{"grupo", QVariantMap{{"id", 7}, {"nombre", "Pasarela"}}}}, size);
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        // The tab is clicked only after the screen's load has ended, so its list has data.
        QTRY_VERIFY(!detail->findChild<GrupoDetalleScreen *>()->loading());
        ItemFind::click(vt.window(), ItemFind::byName(detail, "tabAsistencias"));
        QTRY_VERIFY(ItemFind::shown(ItemFind::byName(detail, "attendanceList")));
        // Every class date of the fixture lies in the past now: two of five registered.
        QCOMPARE(text(ItemFind::byName(detail, "registradas")), QString("2/5"));
        QVERIFY(ItemFind::shown(ItemFind::byName(detail, "registerAttendanceButton")));
        ItemFind::click(vt.window(), ItemFind::byName(detail, "tabNotas"));
        QTRY_VERIFY(ItemFind::shown(ItemFind::byName(detail, "gradesList")));
        QVERIFY(ItemFind::byName(detail, "gradeCard1"));
        // The register button belongs to the attendance tab only, so it hides once the grades tab
        // is shown.
        QVERIFY(!ItemFind::shown(ItemFind::byName(detail, "registerAttendanceButton")));
        QTest::qWait(50);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void registerAnswersTheKeyboard() {
        // Declared before vt, so the view is destroyed before the register it points to; the sheet
        // gets only the raw pointer.
        auto r = registro();
        ViewTest vt;
        QQuickItem *sheet = vt.loadView("grupos/RegistroAsistenciaView",
                                        {{"registro", QVariant::fromValue(r.get())}}, QSize(640, 800));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        QQuickItem *conteo = ItemFind::byName(sheet, "conteo");
        QCOMPARE(text(conteo), QString("3/3 presentes"));
        // Index 0 is "2024-02-12", the first date in the list and the one passed as current.
        QCOMPARE(ItemFind::byName(sheet, "fechaBox")->property("currentIndex").toInt(), 0);
        // The sheet must hold focus for the key shortcuts below to reach it.
        sheet->forceActiveFocus();
        // N marks everyone absent, so 3/3 becomes 0/3.
        QTest::keyClick(vt.window(), Qt::Key_N);
        QTRY_COMPARE(text(conteo), QString("0/3 presentes"));
        // Down moves to row 1 and Space toggles it: 1/3, with check1 ticked and check0 not.
        QTest::keyClick(vt.window(), Qt::Key_Down);
        QTest::keyClick(vt.window(), Qt::Key_Space);
        QTRY_COMPARE(text(conteo), QString("1/3 presentes"));
        QTRY_VERIFY(ItemFind::byName(sheet, "check1")->property("checked").toBool());
        QVERIFY(!ItemFind::byName(sheet, "check0")->property("checked").toBool());
        // T marks all three present again.
        QTest::keyClick(vt.window(), Qt::Key_T);
        QTRY_COMPARE(text(conteo), QString("3/3 presentes"));
        // A tick with the mouse gives the keys back to the sheet.
        ItemFind::click(vt.window(), ItemFind::byName(sheet, "check2"));
        QTRY_COMPARE(text(conteo), QString("2/3 presentes"));
        // After the click on row 2, Space toggles that row rather than row 1, bringing the count
        // back to 3/3.
        QTest::keyClick(vt.window(), Qt::Key_Space);
        QTRY_COMPARE(text(conteo), QString("3/3 presentes"));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    // With a long class the row the keyboard is on stays in view.
    void registerScrollsWithTheKeyboard() {
        // Thirty students and no marks. The 29/30 after a single toggle below shows they start as
        // present.
        QVariantList estudiantes;
        for (int i = 1; i <= 30; ++i)
            estudiantes << QVariantMap{{"id", i}, {"nombre", QString("Estudiante %1").arg(i)}};
        RegistroAsistencia r(&AuthService::instance(), "7", estudiantes, {}, {"2024-02-12"}, "2024-02-12");
        ViewTest vt;
        // At 500 high the thirty rows cannot all fit, so the list has to scroll.
        QQuickItem *sheet = vt.loadView("grupos/RegistroAsistenciaView",
                                        {{"registro", QVariant::fromValue(&r)}}, QSize(640, 500));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        sheet->forceActiveFocus();
        // Twenty-nine steps down from row 0 reach the last row, index 29.
        for (int i = 0; i < 29; ++i)
            QTest::keyClick(vt.window(), Qt::Key_Down);
        QTRY_COMPARE(r.actual(), 29);
        QQuickItem *ultima = ItemFind::byName(sheet, "fila29");
        QVERIFY(ultima);
        // Both the bottom edge and the top edge of the last row must lie inside the window.
        QTRY_VERIFY(ultima->mapToScene(QPointF(0, ultima->height())).y() <= vt.window()->height());
        QVERIFY(ultima->mapToScene(QPointF(0, 0)).y() >= 0);
        QTest::keyClick(vt.window(), Qt::Key_Space);
        // Space unmarks row 29: 29/30.
        QTRY_COMPARE(r.conteo(), QString("29/30 presentes"));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void fileAndEditorLoadCleanly_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::newRow("wide dark") << QSize(1280, 800) << true;
        QTest::newRow("narrow light") << QSize(600, 900) << false;
    }
    void fileAndEditorLoadCleanly() {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        AuthService::instance().setTheme(dark);
        ViewTest vt;
        QQuickItem *view = vt.loadView("grupos/EstudianteDetalleScreenView",
                                       {{"estudianteId", 31}, {"grupoId", 7}, {"nombre", "Ana Gómez"}}, size);
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *ficha = view->findChild<EstudianteDetalleScreen *>();
        QTRY_VERIFY(!ficha->loading());
        // Both values come from the student fixture: 9 of 12 classes attended is 75%.
        QCOMPARE(text(ItemFind::byName(view, "asistenciasTexto")), QString("9/12"));
        QCOMPARE(text(ItemFind::byName(view, "tasaTexto")), QString("75%"));
        QTRY_VERIFY(ItemFind::shown(ItemFind::byName(view, "attendedList")));
        ItemFind::click(vt.window(), ItemFind::byName(view, "tabNotas"));
        QTRY_VERIFY(ItemFind::byName(view, "nota0"));
        QCOMPARE(text(ItemFind::byName(view, "nota0")), QString("4.5"));
        QCOMPARE(text(ItemFind::byName(view, "promedioGeneral")), QString("4.1"));
        QTest::qWait(50);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    // A file that could not be read shows no grade sheet, only why and "Reintentar".
    void failedFileOffersRetry() {
        // The first student request fails, with ok false and an error text.
        m_server->onNext("GET", "/desktop/api/ver_estudiante.php",
                         FakeResponse::json(R"({"ok":false,"error":"Sesión expirada"})"));
        ViewTest vt;
        QQuickItem *view =
            vt.loadView("grupos/EstudianteDetalleScreenView",
                        {{"estudianteId", 31}, {"grupoId", 7}, {"nombre", "Ana Gómez"}}, QSize(1280, 800));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        QTRY_VERIFY(ItemFind::shown(ItemFind::byName(view, "cargaFallida")));
        QVERIFY(!ItemFind::shown(ItemFind::byName(view, "fichaTabs")));
        QVERIFY(!ItemFind::byName(view, "nota0"));
        QQuickItem *retry = ItemFind::byName(view, "reintentar");
        QVERIFY(ItemFind::shown(retry));
        // The retry button must also be reachable with Tab.
        QCOMPARE(retry->property("activeFocusOnTab").toBool(), true);
        // The retried request gets init's fixture again, as the 9/12 checked below shows.
        ItemFind::click(vt.window(), retry);
        QTRY_VERIFY(ItemFind::shown(ItemFind::byName(view, "fichaTabs")));
        QVERIFY(!ItemFind::shown(ItemFind::byName(view, "cargaFallida")));
        QCOMPARE(text(ItemFind::byName(view, "asistenciasTexto")), QString("9/12"));
        ItemFind::click(vt.window(), ItemFind::byName(view, "tabNotas"));
        QTRY_VERIFY(ItemFind::byName(view, "nota0"));
        QCOMPARE(text(ItemFind::byName(view, "nota0")), QString("4.5"));
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    // In the window: an untouched register closes with a press outside; one with marks not
    // registered stays and asks, for a press outside and for Escape alike.
    void registerSheetAsksBeforeClosing() {
        // A full application window, so sheets and dialogs stack as layers and a click outside
        // them reaches the window.
        AppWindow app;
        QVERIFY(app.open());
        QQuickWindow *window = app.window();
        const QPoint outside(4, 4);

        // The first register is never touched.
        auto limpio = registro();
        Flow::Outcome primero;
        Flow::follow(
            Ui::instance().sheet(View::RegistroAsistencia, {{"registro", QVariant::fromValue(limpio.get())}}),
            this, primero);
        QTRY_COMPARE(topKind(window), QString("sheet"));
        QTRY_VERIFY(ItemFind::shown(ItemFind::inWindow(window, "conteo")));
        // An untouched register closes at once, and the flow ends with no result.
        QTest::mouseClick(window, Qt::LeftButton, {}, outside);
        QTRY_VERIFY(primero.done);
        QVERIFY(!primero.result.isValid());
        QCOMPARE(layers(window).size(), 0);

        auto r = registro();
        Flow::Outcome segundo;
        Flow::follow(
            Ui::instance().sheet(View::RegistroAsistencia, {{"registro", QVariant::fromValue(r.get())}}),
            this, segundo);
        QTRY_COMPARE(topKind(window), QString("sheet"));
        auto *sheet = layers(window).first().toMap().value("item").value<QObject *>();
        QVERIFY(sheet);
        QTRY_VERIFY(ItemFind::shown(ItemFind::inWindow(window, "conteo")));
        // Toggling row 0 leaves a mark that is not registered: 3/3 becomes 2/3.
        r->alternar(0);
        QTest::mouseClick(window, Qt::LeftButton, {}, outside);
        // This time the press outside opens a dialog on top: two layers, with the sheet still
        // visible beneath it.
        QTRY_COMPARE(topKind(window), QString("dialog"));
        QCOMPARE(layers(window).size(), 2);
        QVERIFY(sheet->property("visible").toBool());
        QTest::keyClick(window, Qt::Key_Escape); // the question answered "no": the sheet and its marks stay
        QTRY_COMPARE(layers(window).size(), 1);
        QCOMPARE(topKind(window), QString("sheet"));
        QVERIFY(sheet->property("visible").toBool());
        QCOMPARE(r->conteo(), QString("2/3 presentes"));
        QVERIFY(!segundo.done);
        QTest::keyClick(window, Qt::Key_N); // the keyboard still reaches the sheet
        QTRY_COMPARE(r->conteo(), QString("0/3 presentes"));

        QTest::keyClick(window, Qt::Key_Escape); // Escape asks the same
        QTRY_COMPARE(topKind(window), QString("dialog"));
        // Polled, because the dialog's buttons may appear only after it opens.
        QQuickItem *descartar = nullptr;
        QTRY_VERIFY((descartar = button(window, "Descartar")));
        ItemFind::click(window, descartar);
        // Discarding closes both the dialog and the sheet, and the flow again ends with no result.
        QTRY_VERIFY(segundo.done);
        QVERIFY(!segundo.result.isValid());
        QCOMPARE(layers(window).size(), 0);
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }

    // In the window: typed grades make Escape and closing the window ask; after a save the file
    // closes without a question and tells its opener it saved.
    void studentFileAsksAndClosesWithItsSave() {
        // A token answer and a successful save answer are registered before the window opens.
        m_server->on("GET", "/desktop/api/csrf_token.php", FakeResponse::json(R"({"ok":true,"csrf":"t"})"));
        m_server->on("POST", "/desktop/api/guardar_nota.php",
                     FakeResponse::json(
                         R"({"ok":true,"notas":{"cognitivo":{"1":3,"2":3},"procedimental":{"3":"4,5"}}})"));
        AppWindow app;
        QVERIFY(app.open());
        QQuickWindow *window = app.window();
        Flow::Outcome ficha;
        Flow::follow(Ui::instance().push(View::EstudianteDetalle,
                                         {{"estudianteId", 31}, {"grupoId", 7}, {"nombre", "Ana Gómez"}}),
                     this, ficha);
        QTRY_COMPARE(app.currentView(), QString("EstudianteDetalleScreenView"));
        EstudianteDetalleScreen *s = app.find<EstudianteDetalleScreen>();
        QVERIFY(s);
        // Polled until the file has an editor; the typed grade then leaves unsaved changes.
        QTRY_VERIFY(s->editor());
        s->editor()->setTexto(0, "3");

        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(topKind(window), QString("dialog"));
        // Escape inside the question answers it; the file stays as the only layer.
        QTest::keyClick(window, Qt::Key_Escape); // "no"
        QTRY_COMPARE(layers(window).size(), 1);
        QCOMPARE(app.currentView(), QString("EstudianteDetalleScreenView"));
        // Closing the window also asks, and the window stays visible while the question is open.
        window->close();
        QTRY_COMPARE(topKind(window), QString("dialog"));
        QVERIFY(window->isVisible());
        // Escape answers "no" again, so the file and the flow remain open.
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(layers(window).size(), 1);
        QVERIFY(!ficha.done);

        s->editor()->guardar();
        // guardado must be true and saving must be false before Escape, so the close no longer
        // asks.
        QTRY_VERIFY(s->guardado());
        QTRY_VERIFY(!s->editor()->saving());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(ficha.done);
        // The save reaches the opener as the result true.
        QCOMPARE(ficha.result, QVariant(true));
        QCOMPARE(layers(window).size(), 0);
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }

    void gradeGridFromTheKeyboard() {
        ViewTest vt;
        QQuickItem *view =
            vt.loadView("grupos/EstudianteDetalleScreenView",
                        {{"estudianteId", 31}, {"grupoId", 7}, {"nombre", "Ana Gómez"}}, QSize(1280, 800));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        auto *ficha = view->findChild<EstudianteDetalleScreen *>();
        QTRY_VERIFY(!ficha->loading());
        ItemFind::click(vt.window(), ItemFind::byName(view, "tabNotas"));
        QTRY_VERIFY(ItemFind::byName(view, "nota0"));
        QQuickItem *c1 = ItemFind::byName(view, "nota0");
        ItemFind::click(vt.window(), c1);
        QTRY_VERIFY(c1->hasActiveFocus());
        // Enter goes down to P1, Tab on to P2, Up back to C2.
        QTest::keyClick(vt.window(), Qt::Key_Return);
        QTRY_VERIFY(ItemFind::byName(view, "nota4")->hasActiveFocus());
        QTest::keyClick(vt.window(), Qt::Key_Tab);
        QTRY_VERIFY(ItemFind::byName(view, "nota5")->hasActiveFocus());
        QTest::keyClick(vt.window(), Qt::Key_Up);
        QQuickItem *c2 = ItemFind::byName(view, "nota1");
        QTRY_VERIFY(c2->hasActiveFocus());
        // The whole text is selected on arrival: typing replaces it, and the average follows.
        QTest::keyClick(vt.window(), '5');
        QTRY_COMPARE(text(c2), QString("5"));
        QTRY_COMPARE(text(ItemFind::byName(view, "promedioArea0")), QString("Prom: 4.8"));
        QVERIFY(!ItemFind::shown(ItemFind::byName(view, "aviso1")));
        QTest::keyClick(vt.window(), '5');
        // A second 5 makes "55", over 5.0, and the notice beside the field shows the allowed
        // range.
        QTRY_VERIFY(ItemFind::shown(ItemFind::byName(view, "aviso1")));
        QCOMPARE(text(ItemFind::byName(view, "aviso1")), QString("Debe estar entre 0.0 y 5.0"));
        // The editor keeps the raw text even when it is out of range.
        QCOMPARE(ficha->editor()->textos().at(1), QString("55"));
        // Ctrl+S saves from inside a field.
        m_server->on("GET", "/desktop/api/csrf_token.php", FakeResponse::json(R"({"ok":true,"csrf":"t"})"));
        // This save answer reports ok false, so only the request that went out is checked.
        m_server->on("POST", "/desktop/api/guardar_nota.php",
                     FakeResponse::json(R"({"ok":false,"error":"No"})"));
        QTest::keyClick(vt.window(), Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(m_server->count("POST", "/desktop/api/guardar_nota.php"), 1);
        // The body carries the percent-encoded field n[cognitivo][2]=55: editor index 1, the C2
        // field, goes out under key "2".
        QVERIFY(m_server->requests().last().body.contains("&n%5Bcognitivo%5D%5B2%5D=55&"));
        // A failed save still ends with saving false.
        QTRY_VERIFY(!ficha->editor()->saving());
        VIEW_VERIFY_NO_WARNINGS(vt);
    }
};

QTEST_MAIN(TestAsistenciaViews)
#include "tst_asistencia_views.moc"
