#include "app_window.h"
#include "fake_agency.h"
#include "flow_outcome.h"
#include "stores.h"

#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "services/view_registry.h"
#include "velmora_app.h"
#include "view_test.h"

#include <QKeyEvent>
#include <QQuickWindow>
#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// Counts the Escape presses that reach an item: none when the window's shortcut took them.
class EscapeCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            ++presses;
        return false;
    }
};

int layerCount(QObject *window) {
    return window->property("layers").toList().size();
}

// The e-mail field of the sign-in screen, with the keyboard focus.
QQuickItem *focusedEmailField(QQuickWindow *window) {
    const QList<QQuickItem *> fields = window->findChildren<QQuickItem *>(u"emailField"_s);
    if (fields.isEmpty())
        return nullptr;
    QQuickItem *field = fields.last();
    field->forceActiveFocus();
    return QTest::qWaitFor([field] { return field->hasActiveFocus(); }) ? field : nullptr;
}

// Presses Escape in the focused e-mail field of the sign-in screen; true when the field got it.
bool escapeReachesTheSignInField(QQuickWindow *window) {
    QQuickItem *field = focusedEmailField(window);
    if (!field)
        return false;
    EscapeCounter counter;
    field->installEventFilter(&counter);
    QTest::keyClick(window, Qt::Key_Escape);
    const bool reached = QTest::qWaitFor([&counter] { return counter.presses == 1; }, 1000);
    field->removeEventFilter(&counter);
    return reached;
}

const QVariantMap kPlaceholder{{u"label"_s, u"Castings"_s}};

} // namespace

// The window that carries out the Ui service's requests.
class TestRootWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AppConfig::instance().setBaseAddress(u"https://app.velmora.co"_s); }

    void opensOnSignInWithTheServerCaption() {
        ViewTest vt;
        QObject *window = vt.loadFile(u"qml/Main.qml"_s);
        QVERIFY(window);
        QCOMPARE(window->property("title").toString(), u"Velmora App"_s);
        QTRY_VERIFY(!window->findChildren<QQuickItem *>().isEmpty());
        bool captionShown = false;
        for (QObject *o : window->findChildren<QObject *>())
            captionShown |= o->property("text").toString() == "app.velmora.co"_L1;
        QVERIFY(captionShown);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void escapeClosesTheTopLayerOnly() {
        AppWindow app;
        QVERIFY(app.open());
        QQuickWindow *window = app.window();

        auto screen = Ui::instance().push(View::SectionPlaceholder, {{u"label"_s, u"Grupos"_s}});
        auto confirm =
            Ui::instance().confirm(u"Eliminar"_s, u"¿Seguro?"_s, u"Cancelar"_s, u"Eliminar"_s, true);
        QTRY_COMPARE(layerCount(window), 2);

        QTest::keyClick(window, Qt::Key_Escape); // the dialog goes first
        QCOMPARE(QCoro::waitFor(std::move(confirm)), false);
        QTRY_COMPARE(layerCount(window), 1);

        QTest::keyClick(window, Qt::Key_Escape); // then the screen, which reports no result
        QVERIFY(!QCoro::waitFor(std::move(screen)).isValid());
        QTRY_COMPARE(layerCount(window), 0);
        QTRY_COMPARE(app.depth(), 1);

        // On the root screen the window leaves the key to the focused field.
        QVERIFY(escapeReachesTheSignInField(window));
        QCOMPARE(app.currentView(), u"LoginScreenView"_s);
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }

    // A held Escape repeats the key press; only the first press counts.
    void heldEscapeClosesOneLayer() {
        AppWindow app;
        QVERIFY(app.open());
        QQuickWindow *window = app.window();
        Flow::Outcome screen;
        Flow::Outcome sheet;
        Flow::follow(Ui::instance().push(View::SectionPlaceholder, kPlaceholder), this, screen);
        Flow::follow(Ui::instance().sheet(View::SectionPlaceholder, kPlaceholder), this, sheet);
        QTRY_COMPARE(layerCount(window), 2);

        QTest::simulateEvent(window, true, Qt::Key_Escape, Qt::NoModifier, QString(), false);
        for (int repeat = 0; repeat < 3; ++repeat)
            QTest::simulateEvent(window, true, Qt::Key_Escape, Qt::NoModifier, QString(), true);
        QTest::simulateEvent(window, false, Qt::Key_Escape, Qt::NoModifier, QString(), false);
        QTRY_VERIFY(sheet.done);
        QVERIFY(!sheet.result.isValid());
        QCOMPARE(layerCount(window), 1);
        QCOMPARE(app.depth(), 2);
        QVERIFY(!screen.done);

        QTest::keyClick(window, Qt::Key_Escape); // a new press closes the next one
        QTRY_VERIFY(screen.done);
        QCOMPARE(layerCount(window), 0);
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }

    // Signed out while screens, sheets and dialogs are open: they belonged to the session that is
    // gone, so they close with it, every flow waiting on them gets its answer (none, "no"), and
    // Escape belongs to the sign-in screen again.
    void aForgottenSessionClosesWhatWasOpenOnTop() {
        TestStores::reset();
        FakeAgency agency;
        agency.profile =
            R"({"ok":true,"nombre":"Ana Ríos","email":"ana@velmora.co","rol":"admin"})"; // no picture
        AppConfig::instance().setBaseAddress(agency.baseAddress());
        QCoro::waitFor(VelmoraApp::startUp()); // nothing stored: sign-in, listening to the sessions
        AppWindow app;
        QVERIFY(app.open());
        QQuickWindow *window = app.window();
        QCOMPARE(app.currentView(), u"LoginScreenView"_s);
        const LoginResult signedIn =
            QCoro::waitFor(AuthService::instance().login(agency.email, agency.password));
        QVERIFY2(signedIn.success, qPrintable(signedIn.message));
        QTRY_COMPARE(app.currentView(), u"MainScreenView"_s);

        Flow::Outcome screen;
        Flow::Outcome sheet;
        Flow::Outcome confirm;
        Flow::follow(Ui::instance().push(View::SectionPlaceholder, kPlaceholder), this, screen);
        Flow::follow(Ui::instance().sheet(View::SectionPlaceholder, kPlaceholder, Ui::SidePanel), this,
                     sheet);
        Flow::follow(Ui::instance().confirm(u"Eliminar"_s, u"¿Seguro?"_s, u"Cancelar"_s, u"Eliminar"_s), this,
                     confirm);
        QTRY_COMPARE(layerCount(window), 3);
        QCOMPARE(app.depth(), 2);

        QCoro::waitFor(AuthService::instance().logout());
        QTRY_COMPARE(app.currentView(), u"LoginScreenView"_s);
        QTRY_VERIFY(screen.done && sheet.done && confirm.done);
        QVERIFY(!screen.result.isValid());
        QVERIFY(!sheet.result.isValid());
        QCOMPARE(confirm.result, QVariant(false));
        QCOMPARE(layerCount(window), 0);
        QCOMPARE(app.depth(), 1);
        QVERIFY(escapeReachesTheSignInField(window));
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
        AppConfig::instance().setBaseAddress(u"https://app.velmora.co"_s);
    }

    // Signed in while a screen is open over the sign-in screen (the activation's welcome page): that
    // screen stays until it closes, and only then does the new root take the bottom place.
    void aSignInLetsTheScreenOnTopFinish() {
        TestStores::reset();
        FakeAgency agency;
        agency.profile = R"({"ok":true,"nombre":"Ana Ríos","email":"ana@velmora.co","rol":"admin"})";
        AppConfig::instance().setBaseAddress(agency.baseAddress());
        QCoro::waitFor(VelmoraApp::startUp());
        AppWindow app;
        QVERIFY(app.open());
        Flow::Outcome screen;
        Flow::follow(Ui::instance().push(View::SectionPlaceholder, kPlaceholder), this, screen);
        QTRY_COMPARE(app.depth(), 2);

        const LoginResult signedIn =
            QCoro::waitFor(AuthService::instance().login(agency.email, agency.password));
        QVERIFY2(signedIn.success, qPrintable(signedIn.message));
        QTRY_VERIFY(VelmoraApp::instance().signedIn());
        QCOMPARE(app.currentView(), u"SectionPlaceholderView"_s);
        QCOMPARE(app.depth(), 2);
        QVERIFY(!screen.done);

        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_VERIFY(screen.done);
        QTRY_COMPARE(app.currentView(), u"MainScreenView"_s);
        QCOMPARE(app.depth(), 1);
        QCOMPARE(layerCount(app.window()), 0);
        QCoro::waitFor(AuthService::instance().logout());
        QTRY_COMPARE(app.currentView(), u"LoginScreenView"_s);
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
        AppConfig::instance().setBaseAddress(u"https://app.velmora.co"_s);
    }

    // A window that goes away leaves no flow waiting for it.
    void aClosedWindowAnswersItsFlows() {
        Flow::Outcome screen;
        Flow::Outcome sheet;
        {
            AppWindow app;
            QVERIFY(app.open());
            Flow::follow(Ui::instance().push(View::SectionPlaceholder, kPlaceholder), this, screen);
            Flow::follow(Ui::instance().sheet(View::SectionPlaceholder, kPlaceholder), this, sheet);
            QTRY_COMPARE(layerCount(app.window()), 2);
            VIEW_VERIFY_NO_WARNINGS(app.viewTest());
        }
        QTRY_VERIFY(screen.done && sheet.done);
        QVERIFY(!screen.result.isValid());
        QVERIFY(!sheet.result.isValid());
    }

    void aViewClosesItselfWithAResult() {
        ViewTest vt;
        auto *window = qobject_cast<QQuickWindow *>(vt.loadFile(u"qml/Main.qml"_s));
        QVERIFY(window);
        auto sheet =
            Ui::instance().sheet(View::SectionPlaceholder, {{u"label"_s, u"Grupos"_s}}, Ui::SidePanel);
        QTRY_COMPARE(window->property("layers").toList().size(), 1);
        Ui::instance().closeTop(u"elegido"_s);
        QCOMPARE(QCoro::waitFor(std::move(sheet)).toString(), u"elegido"_s);
        Ui::instance().message(u"Guardado"_s, Ui::Success);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }
};

QTEST_MAIN(TestRootWindow)
#include "tst_root_window.moc"
