/*
 * Checks that ViewRegistry is the single table of QML views: every entry compiles, every *View.qml
 * resource is listed, View values reach the window as their file names, and the frame's sections
 * name only listed views. The static_asserts make Ui's opening calls reject a plain QString at
 * compile time, so callers must pass a View. sectionItems reads the frame's section stack, and
 * roleChangeKeepsBuiltSections uses it to compare item pointers before and after role changes.
 */
#include "screens/main_screen.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "services/view_registry.h"
#include "view_test.h"

#include <QDirIterator>
#include <QPointer>
#include <QQmlComponent>
#include <QtTest>

#include <type_traits>

using namespace Qt::StringLiterals;

// Flows open a registered view, never a name typed out.
static_assert(!std::is_invocable_v<decltype(&Ui::push), Ui &, QString, QVariantMap>);
static_assert(!std::is_invocable_v<decltype(&Ui::sheet), Ui &, QString, QVariantMap, Ui::SheetKind>);
static_assert(!std::is_invocable_v<decltype(&Ui::replaceAll), Ui &, QString, QVariantMap>);

namespace {

// What each place of the frame's section stack holds, in section index order.
QList<QQuickItem *> sectionItems(QQuickItem *frame) {
    QList<QQuickItem *> items;
    auto *stack = frame->findChild<QQuickItem *>(u"sectionStack"_s);
    if (!stack)
        return items;
    // Gives one entry per Loader child, in child order, and nullptr for a Loader with no item yet,
    // so counting nulls shows how many sections are still loading. Without a sectionStack the list
    // is empty.
    for (QQuickItem *loader : stack->childItems())
        if (loader->inherits("QQuickLoader"))
            items << qobject_cast<QQuickItem *>(loader->property("item").value<QObject *>());
    return items;
}

} // namespace

// The one table of views: every entry is a view that compiles, every view file is in the table, and the
// frame's sections name only registered views.
class TestViewRegistry : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Refused before any request is sent: the dashboard built by the frame stays on this machine.
        AppConfig::instance().setBaseAddress(u"http://127.0.0.1:9"_s);
    }

    void everyEntryCompiles() {
        ViewTest vt;
        QVERIFY(!ViewRegistry::names().isEmpty());
        for (const QString &name : ViewRegistry::names()) {
            const QUrl url = ViewRegistry::url(name);
            QVERIFY2(url.isValid(), qPrintable(name));
            QQmlComponent component(&vt.engine(), url);
            QVERIFY2(component.isReady(), qPrintable(name + QLatin1Char(' ') + component.errorString()));
        }
        // An unknown name gives an empty URL rather than a failure.
        QVERIFY(ViewRegistry::url(u"auth/NoSuchView"_s).isEmpty());
    }

    void viewsOpenTheirFile_data() {
        QTest::addColumn<View>("view");
        QTest::addColumn<QString>("file");
        QTest::newRow("first") << View::MainScreen << "MainScreenView";
        QTest::newRow("sign-in") << View::Login << "auth/LoginScreenView";
        QTest::newRow("people list") << View::Personas << "personas/PersonasScreenView";
        QTest::newRow("last") << View::PortalEliminarSheet << "portal/PortalEliminarSheetView";
    }
    // The window is asked for the view's file, whichever way it is opened.
    void viewsOpenTheirFile() {
        QFETCH(View, view);
        QFETCH(QString, file);
        QCOMPARE(ViewRegistry::name(view), file);
        QString pushed;
        QString replaced;
        Ui &ui = Ui::instance();
        // The handler answers through finish with the request's id, which lets the push task
        // complete so that waitFor below can return.
        const auto onPush = connect(&ui, &Ui::pushRequested, this, [&](int id, const QString &name) {
            pushed = name;
            ui.finish(id, {});
        });
        const auto onReplace =
            connect(&ui, &Ui::replaceRequested, this, [&](const QString &name) { replaced = name; });
        // push is awaited but replaceAll is not: its signal reaches the lambda directly on this
        // thread, so replaced is already set when the call returns.
        QCoro::waitFor(ui.push(view));
        ui.replaceAll(view);
        // Both connections are dropped before the captured locals go out of scope, because the Ui
        // singleton outlives this slot.
        disconnect(onPush);
        disconnect(onReplace);
        QCOMPARE(pushed, file);
        QCOMPARE(replaced, file);
    }

    void everyViewFileIsRegistered() {
        const QString root = u":/Velmora/qml/screens/"_s;
        QDirIterator files(root, {u"*View.qml"_s}, QDir::Files, QDirIterator::Subdirectories);
        QStringList missing;
        int seen = 0;
        while (files.hasNext()) {
            // Strips the root prefix and the extension, so
            // :/Velmora/qml/screens/auth/LoginScreenView.qml becomes auth/LoginScreenView, the
            // form the registry uses.
            const QString name = files.next().mid(root.size()).chopped(4);
            ++seen;
            if (!ViewRegistry::contains(name))
                missing << name;
        }
        // A wrong root would find no files and pass the check below, so at least one file must
        // have been seen.
        QVERIFY(seen > 0);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", "_s)));
    }

    void sectionsNameRegisteredViews() {
        for (const QVariant &section : MainScreen::allSections()) {
            const QString view = section.toMap().value(u"view"_s).toString();
            QVERIFY2(ViewRegistry::contains(view), qPrintable(view));
        }
    }

    // A role change adds or drops the users section only; the screens already built keep their state.
    void roleChangeKeepsBuiltSections() {
        AuthService::instance().updateUserData({{"nombre", "Ana Ríos"}, {"rol", "admin"}});
        ViewTest vt;
        QQuickItem *frame = vt.loadView(QString::fromLatin1(Views::MainScreen), {}, QSize(1280, 800));
        QVERIFY(frame);
        auto *shell = frame->findChild<MainScreen *>();
        QVERIFY(shell);
        // Waits until every section's Loader has built its item, so the pointers taken next are
        // final.
        QTRY_COMPARE(sectionItems(frame).count(nullptr), 0);
        const QList<QQuickItem *> before = sectionItems(frame);
        QCOMPARE(before.size(), kSectionCount);
        QList<QPointer<QQuickItem>> kept;
        for (QQuickItem *item : before)
            kept << item;

        // A non-admin role drops the users section; its item is deleted, which its QPointer shows
        // as null.
        AuthService::instance().updateUserData({{"nombre", "Ana Ríos"}, {"rol", "docente"}});
        QTRY_VERIFY(kept[indexOf(Section::Usuarios)].isNull());
        for (int index = 0; index < kSectionCount; ++index) {
            if (index == indexOf(Section::Usuarios))
                continue;
            // Every other section must still hold the very same item object, which shows that its
            // state was kept.
            QVERIFY2(kept[index] && sectionItems(frame)[index] == kept[index].data(),
                     qPrintable(MainScreen::labelOf(index)));
        }

        AuthService::instance().updateUserData({{"nombre", "Ana Ríos"}, {"rol", "admin"}});
        // With the admin role back, the users section is built again, and section 0 must still be
        // the original item.
        QTRY_VERIFY(sectionItems(frame)[indexOf(Section::Usuarios)] != nullptr);
        QVERIFY(kept[0] && sectionItems(frame)[0] == kept[0].data());
        VIEW_VERIFY_NO_WARNINGS(vt);
    }
};

QTEST_MAIN(TestViewRegistry)
#include "tst_view_registry.moc"
