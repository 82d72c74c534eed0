#include "services/app_config.h"
#include "services/ui.h"
#include "view_test.h"

#include <QQuickWindow>
#include <QtTest>

#include <QCoro/QCoroTask>

// The window that carries out the Ui service's requests.
class TestRootWindow : public QObject {
    Q_OBJECT

    static QObject *stackOf(QObject *window) { return window->findChild<QObject *>(QString(), Qt::FindChildrenRecursively); }

private slots:
    void initTestCase() { AppConfig::instance().setBaseAddress(QStringLiteral("https://app.velmora.co")); }

    void opensOnSignInWithTheServerCaption() {
        ViewTest vt;
        QObject *window = vt.loadFile(QStringLiteral("qml/Main.qml"));
        QVERIFY(window);
        QCOMPARE(window->property("title").toString(), QStringLiteral("Velmora App"));
        QTRY_VERIFY(!window->findChildren<QQuickItem *>().isEmpty());
        bool captionShown = false;
        for (QObject *o : window->findChildren<QObject *>())
            captionShown |= o->property("text").toString() == QLatin1String("app.velmora.co");
        QVERIFY(captionShown);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void escapeClosesTheTopLayerOnly() {
        ViewTest vt;
        auto *window = qobject_cast<QQuickWindow *>(vt.loadFile(QStringLiteral("qml/Main.qml")));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        auto screen = Ui::instance().push(QStringLiteral("portal/PortalShellView"));
        auto confirm = Ui::instance().confirm(QStringLiteral("Eliminar"), QStringLiteral("¿Seguro?"),
                                              QStringLiteral("Cancelar"), QStringLiteral("Eliminar"), true);
        QTRY_COMPARE(window->property("layers").toList().size(), 2);

        QTest::keyClick(window, Qt::Key_Escape); // the dialog goes first
        QCOMPARE(QCoro::waitFor(std::move(confirm)), false);
        QCOMPARE(window->property("layers").toList().size(), 1);

        QTest::keyClick(window, Qt::Key_Escape); // then the screen, which reports no result
        QVERIFY(!QCoro::waitFor(std::move(screen)).isValid());
        QCOMPARE(window->property("layers").toList().size(), 0);

        QTest::keyClick(window, Qt::Key_Escape); // the root screen stays
        QCOMPARE(window->property("layers").toList().size(), 0);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    void aViewClosesItselfWithAResult() {
        ViewTest vt;
        auto *window = qobject_cast<QQuickWindow *>(vt.loadFile(QStringLiteral("qml/Main.qml")));
        QVERIFY(window);
        auto sheet = Ui::instance().sheet(QStringLiteral("portal/PortalShellView"), {}, Ui::SidePanel);
        QTRY_COMPARE(window->property("layers").toList().size(), 1);
        Ui::instance().closeTop(QStringLiteral("elegido"));
        QCOMPARE(QCoro::waitFor(std::move(sheet)).toString(), QStringLiteral("elegido"));
        Ui::instance().message(QStringLiteral("Guardado"), Ui::Success);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }
};

QTEST_MAIN(TestRootWindow)
#include "tst_root_window.moc"
