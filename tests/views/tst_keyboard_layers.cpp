#include "accessible_views.h"
#include "app_window.h"
#include "interactive_items.h"

#include "services/http_client.h"
#include "services/ui.h"
#include "services/view_registry.h"
#include "view_fixtures.h"

#include <QAccessible>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// The registered view of a row's name; every row names one.
View viewNamed(const QString &name) {
    return View(ViewRegistry::names().indexOf(name));
}

// The item a popup draws everything in: its ancestor placed right on the window's overlay.
QQuickItem *popupLayer(QObject *popup) {
    auto *item = popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
    while (item && item->parentItem() && !item->parentItem()->inherits("QQuickOverlay"))
        item = item->parentItem();
    return item;
}

QString describe(const QQuickItem *item) {
    if (!item)
        return u"nothing"_s;
    QString text = QString::fromLatin1(item->metaObject()->className());
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(const_cast<QQuickItem *>(item)))
        text += u" \"%1\""_s.arg(iface->text(QAccessible::Name));
    return text;
}

QAccessible::Role role(QQuickItem *item) {
    QAccessibleInterface *iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return iface ? iface->role() : QAccessible::NoRole;
}

// Runs the test's action when the opener is pressed.
class Relay : public QObject {
    Q_OBJECT
public:
    std::function<void()> action;
public slots:
    void trigger() {
        if (action)
            action();
    }
};

enum class Layer { Sheet, SidePanel, Confirm, Unsaved, DatePicker, PhotoViewer };

} // namespace

Q_DECLARE_METATYPE(Layer)

// Every layer that opens over a screen takes the keyboard at its first control, keeps it while it is
// open (Tab and Shift+Tab go round its controls only) and, closed with Escape, gives it back to the
// control that opened it.
class TestKeyboardLayers : public QObject, AccessibleViews {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startAccessibleViews()); }

    void noKeyboardTrap_data() {
        QTest::addColumn<Layer>("layer");
        QTest::addColumn<QString>("view");
        const QList<const char *> sheets{
            Views::LogoutSheet,         Views::GrupoPicker,        Views::RetirarGrupo,
            Views::ErroresGrupo,        Views::FotoOpciones,       Views::PaquetePolaroid,
            Views::GrupoForm,           Views::ClaseForm,          Views::RegistroAsistencia,
            Views::CastingDetalle,      Views::CastingAcciones,    Views::CastingForm,
            Views::AjustesFotoSheet,    Views::AjustesPerfilSheet, Views::AjustesPasswordSheet,
            Views::PortalPasswordSheet, Views::PortalAyudaSheet,   Views::PortalEliminarSheet,
        };
        for (const char *view : sheets)
            QTest::newRow(view) << Layer::Sheet << QString::fromLatin1(view);
        QTest::newRow("filter side panel") << Layer::SidePanel << QString::fromLatin1(Views::PersonasFiltros);
        QTest::newRow("confirmation") << Layer::Confirm << QString();
        QTest::newRow("unsaved changes question") << Layer::Unsaved << QString();
        QTest::newRow("date picker") << Layer::DatePicker << QString();
        QTest::newRow("photo viewer") << Layer::PhotoViewer << QString::fromLatin1(Views::FotoVisor);
    }
    void noKeyboardTrap() {
        QFETCH(Layer, layer);
        QFETCH(QString, view);

        const ViewFixtures fixtures(*m_server);
        AppWindow app;
        QVERIFY(app.open());
        QQuickWindow *window = app.window();
        auto *screen = window->property("pantalla").value<QQuickItem *>();
        QVERIFY(screen);

        // The control that opens the layer sits on the screen and is reached with the keyboard.
        QQmlComponent component(&app.viewTest().engine());
        component.setData(
            layer == Layer::DatePicker
                ? "import QtQuick\nimport Velmora\nDatePickerField { width: 300; Accessible.name: \"Fecha\" }"
                : "import Velmora\nAppButton { text: \"Abrir\" }",
            QUrl(u"qrc:/Velmora/qml/TestOpener.qml"_s));
        auto *holder = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(holder, qPrintable(component.errorString()));
        holder->setParent(screen);
        holder->setParentItem(screen);
        holder->setZ(1000);
        QQuickItem *opener =
            layer == Layer::DatePicker ? holder->findChild<QQuickItem *>(u"datePickerButton"_s) : holder;
        QVERIFY(opener);
        opener->forceActiveFocus(Qt::TabFocusReason);
        QTRY_COMPARE(window->activeFocusItem(), opener);

        // The flows waiting on the layer go on without the test once it is closed.
        auto follow = [this](auto &&task) { QCoro::connect(std::move(task), this, [](auto &&) {}); };
        if (layer != Layer::DatePicker)
            QObject::connect(holder, SIGNAL(clicked()), &m_relay, SLOT(trigger()));
        m_relay.action = [&] {
            switch (layer) {
            case Layer::Sheet:
                follow(Ui::instance().sheet(viewNamed(view), fixtures.properties(view)));
                break;
            case Layer::SidePanel:
                follow(Ui::instance().sheet(viewNamed(view), fixtures.properties(view), Ui::SidePanel));
                break;
            case Layer::PhotoViewer:
                follow(Ui::instance().push(viewNamed(view), fixtures.properties(view)));
                break;
            case Layer::Confirm:
                follow(Ui::instance().confirm(u"Eliminar persona"_s, u"Se eliminará a Ana Ríos."_s,
                                              u"Cancelar"_s, u"Eliminar"_s, true));
                break;
            case Layer::Unsaved:
                follow(Ui::instance().sheet(View::RegistroAsistencia, fixtures.properties(QString::fromLatin1(
                                                                          Views::RegistroAsistencia))));
                break;
            case Layer::DatePicker:
                break;
            }
        };
        QTest::keyClick(window, Qt::Key_Space);

        // Marks changed and not registered: Escape in the attendance sheet asks before it closes, and
        // the question is the layer; the control in the sheet that had the keyboard opened it.
        if (layer == Layer::Unsaved) {
            QObject *sheet = nullptr;
            QTRY_VERIFY((sheet = topLayer(window)) && sheet->property("opened").toBool());
            QTRY_VERIFY(InteractiveItems::within(window->activeFocusItem(), popupLayer(sheet)));
            QTRY_COMPARE(Http::waiting(), 0);
            auto *registro =
                sheet->property("contenido").value<QObject *>()->property("registro").value<QObject *>();
            QVERIFY(registro);
            QVERIFY(QMetaObject::invokeMethod(registro, "alternar", Q_ARG(int, 0)));
            opener = window->activeFocusItem();
            QTest::keyClick(window, Qt::Key_Escape);
            QTRY_VERIFY(topLayer(window) != sheet);
        }

        // The layer is there and has the keyboard.
        QQuickItem *root = nullptr;
        QTRY_VERIFY2((root = layerRoot(app, layer)) != nullptr, "the layer did not open");
        QTRY_VERIFY2(InteractiveItems::within(window->activeFocusItem(), root),
                     qPrintable(u"focus stayed on "_s + describe(window->activeFocusItem())));
        QTRY_COMPARE(Http::waiting(), 0);
        const QList<QQuickItem *> stops = InteractiveItems::tabStops(root);
        if (stops.isEmpty()) {
            // Only text to read: the keyboard rests on the title, and Tab does not take it away.
            QTRY_VERIFY2(role(window->activeFocusItem()) == QAccessible::Heading,
                         qPrintable(u"first focus on "_s + describe(window->activeFocusItem())));
            QVERIFY(!InteractiveItems::accessibleName(window->activeFocusItem()).isEmpty());
            for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
                QTest::keyClick(window, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                QVERIFY2(InteractiveItems::within(window->activeFocusItem(), root),
                         qPrintable(u"Tab left the layer for "_s + describe(window->activeFocusItem())));
            }
        }
        QQuickItem *first = nullptr;
        if (!stops.isEmpty()) {
            QTRY_VERIFY2(stops.contains(window->activeFocusItem()),
                         qPrintable(u"first focus on "_s + describe(window->activeFocusItem())));
            first = window->activeFocusItem();
            QVERIFY2(!InteractiveItems::accessibleName(first).isEmpty(), qPrintable(describe(first)));
        }

        // Tab goes round every stop of the layer and back to the first, never leaving it.
        QList<QQuickItem *> forward{first};
        for (int i = 0; i < stops.size(); ++i) {
            QQuickItem *before = window->activeFocusItem();
            QTest::keyClick(window, Qt::Key_Tab);
            if (stops.size() > 1)
                QTRY_VERIFY2(window->activeFocusItem() != before,
                             qPrintable(u"Tab stuck on "_s + describe(before)));
            QQuickItem *now = window->activeFocusItem();
            QVERIFY2(InteractiveItems::within(now, root),
                     qPrintable(u"Tab left the layer for "_s + describe(now)));
            forward << now;
        }
        QCOMPARE(describe(forward.last()), describe(first));
        QCOMPARE(forward.last(), first);
        forward.removeLast();
        QSet<QQuickItem *> reached(forward.cbegin(), forward.cend());
        for (QQuickItem *stop : stops)
            QVERIFY2(reached.contains(stop), qPrintable(u"Tab never reached "_s + describe(stop)));

        // Shift+Tab goes the same way back.
        for (qsizetype i = forward.size() - 1; i >= 0; --i) {
            QQuickItem *before = window->activeFocusItem();
            QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
            if (stops.size() > 1)
                QTRY_VERIFY2(window->activeFocusItem() != before,
                             qPrintable(u"Shift+Tab stuck on "_s + describe(before)));
            QQuickItem *now = window->activeFocusItem();
            QVERIFY2(InteractiveItems::within(now, root),
                     qPrintable(u"Shift+Tab left the layer for "_s + describe(now)));
            QCOMPARE(describe(now), describe(forward.at(i)));
        }

        // Escape closes it and the keyboard is back on the control that opened it.
        // A closed popup may delete its items: the layer is watched through a guard.
        const QPointer<QQuickItem> layerItem(root);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY2(!layerItem || !layerRoot(app, layer) || !InteractiveItems::onScreen(layerItem),
                     "Escape left the layer open");
        QTRY_VERIFY2(window->activeFocusItem() == opener,
                     qPrintable(u"focus went to "_s + describe(window->activeFocusItem())));
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
        m_relay.action = nullptr;
    }

private:
    // The open layer's top item: the popup of the newest sheet or dialog, the screen pushed on top, or
    // the date field's calendar; null while none is open.
    // What the window holds on top: a sheet or dialog (a popup) or a pushed screen; null when nothing.
    static QObject *topLayer(QQuickWindow *window) {
        const QVariantList layers = window->property("layers").toList();
        return layers.isEmpty() ? nullptr : layers.last().toMap().value(u"item"_s).value<QObject *>();
    }

    static QQuickItem *layerRoot(AppWindow &app, Layer layer) {
        QQuickWindow *window = app.window();
        if (layer == Layer::DatePicker) {
            for (QObject *popup : window->findChildren<QObject *>(u"datePickerPopup"_s))
                if (popup->property("opened").toBool())
                    return popupLayer(popup);
            return nullptr;
        }
        QObject *item = topLayer(window);
        if (layer == Layer::PhotoViewer)
            return app.busy() ? nullptr : qobject_cast<QQuickItem *>(item);
        return item && item->property("opened").toBool() ? popupLayer(item) : nullptr;
    }

    Relay m_relay;
};

QTEST_MAIN(TestKeyboardLayers)
#include "tst_keyboard_layers.moc"
