// The day's work with the keyboard alone, against the demo server: sign in, find a person, open the
// detail and come back, open a group, register today's attendance and sign out. Not one mouse event:
// every step is reached with Tab and taken with Enter, Space or Escape, by the names a screen reader
// would read.

#include "app_window.h"
#include "demo_server.h"
#include "item_find.h"

#include "screens/grupos/asistencia_reglas.h"
#include "screens/grupos/grupo_detalle_screen.h"
#include "screens/grupos/grupos_screen.h"
#include "screens/grupos/registro_asistencia.h"
#include "screens/personas/personas_screen.h"
#include "services/auth_service.h"

#include <QAccessible>
#include <QDate>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int kWaitMs = 15000;

QString spoken(QQuickItem *item) {
    for (QQuickItem *i = item; i; i = i->parentItem())
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(i)) {
            const QString name = iface->text(QAccessible::Name);
            if (!name.isEmpty())
                return name;
        }
    return {};
}

// Presses Tab until the focused element passes `is`; false when Tab went round that many elements
// without reaching it (the element is missing, or the focus is trapped).
template <typename Test> bool tabUntil(QQuickWindow *window, Test is, int most = 120) {
    for (int i = 0; i < most; ++i) {
        if (QQuickItem *f = window->activeFocusItem(); f && is(f))
            return true;
        QTest::keyClick(window, Qt::Key_Tab);
    }
    return false;
}
bool tabTo(QQuickWindow *window, const QString &name) {
    return tabUntil(window, [&](QQuickItem *f) { return spoken(f) == name; });
}

// The item or one of its parents has that object name (a list's focus sits on its current row).
bool inside(QQuickItem *item, const QString &name) {
    for (QQuickItem *i = item; i; i = i->parentItem())
        if (i->objectName() == name)
            return true;
    return false;
}

// Types text key by key, accented letters included.
void type(QQuickWindow *window, const QString &text) {
    for (const QChar c : text) {
        const Qt::Key key =
            c.isLetterOrNumber() && c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, window, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, window, key, QString(c), Qt::NoModifier);
    }
}

QString focused(QQuickWindow *window) {
    QQuickItem *f = window->activeFocusItem();
    return f ? QString::fromLatin1(f->metaObject()->className()) + QLatin1Char(' ') + spoken(f) : QString();
}

} // namespace

class TestTecladoDemo : public QObject {
    Q_OBJECT

    DemoServer m_server;

private slots:
    void initTestCase() { QVERIFY2(AppWindow::startAgainst(m_server), qPrintable(m_server.errorString())); }

    void dayWithTheKeyboardAlone() {
        AppWindow app;
        QVERIFY(app.open());
        QQuickWindow *w = app.window();
        QVERIFY(QTest::qWaitForWindowActive(w));

        // Sign in: the mail field, the password field, Enter.
        QVERIFY2(tabTo(w, u"Correo electrónico"_s), qPrintable(focused(w)));
        type(w, u"docente@velmora.co"_s);
        QVERIFY2(tabTo(w, u"Contraseña"_s), qPrintable(focused(w)));
        type(w, u"velmora2025"_s);
        QTest::keyClick(w, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), u"MainScreenView"_s, kWaitMs);
        QTRY_VERIFY(!app.busy());

        // People: the menu, the section, the search field, the first card.
        QVERIFY2(tabTo(w, u"Personas"_s), qPrintable(focused(w)));
        QTest::keyClick(w, Qt::Key_Return);
        PersonasScreen *personas = nullptr;
        QTRY_VERIFY((personas = app.screen<PersonasScreen>()));
        QTRY_VERIFY_WITH_TIMEOUT(!personas->loading() && personas->mostradas() > 0, kWaitMs);
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = ItemFind::firstShown(w->contentItem(), [](QQuickItem *i) {
                         return i->objectName() == "personaCard"_L1;
                     })));
        const QString buscado = card->property("tarjeta").toMap().value("nombre").toString();
        QVERIFY(!buscado.isEmpty());
        QVERIFY2(tabUntil(w, [](QQuickItem *f) { return spoken(f).startsWith(u"Buscar"_s); }),
                 qPrintable(focused(w)));
        type(w, buscado);
        QTRY_COMPARE_WITH_TIMEOUT(personas->busqueda(), buscado, kWaitMs);
        QTRY_VERIFY(personas->mostradas() >= 1);
        QVERIFY2(tabUntil(w, [](QQuickItem *f) { return inside(f, u"personasGrid"_s); }),
                 qPrintable(focused(w)));
        QTest::keyClick(w, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), u"PersonaDetalleScreenView"_s, kWaitMs);
        QTRY_VERIFY(!app.busy());
        QTest::keyClick(w, Qt::Key_Escape); // back
        QTRY_COMPARE(app.currentView(), u"MainScreenView"_s);
        QTRY_VERIFY(!app.busy());

        // A group with students and a class today (read from the server only to know which to open).
        QVERIFY2(tabTo(w, u"Grupos"_s), qPrintable(focused(w)));
        QTest::keyClick(w, Qt::Key_Return);
        GruposScreen *grupos = nullptr;
        QTRY_VERIFY((grupos = app.screen<GruposScreen>()));
        QTRY_VERIFY_WITH_TIMEOUT(!grupos->loading() && !grupos->activos().isEmpty(), kWaitMs);
        const QString hoy = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
        QString nombreGrupo, tileGrupo;
        for (const QVariant &t : grupos->activos()) {
            const QVariantMap g = t.toMap().value("grupo").toMap();
            GrupoDetalleScreen probe(&AuthService::instance(), g);
            QTRY_VERIFY_WITH_TIMEOUT(!probe.loading(), kWaitMs);
            if (!probe.data().value("estudiantes").toList().isEmpty() &&
                AsistenciaReglas::fechasDeClase(probe.data().value("clases").toList(), probe.grupoActual())
                    .contains(hoy)) {
                nombreGrupo = g.value("nombre").toString();
                tileGrupo = t.toMap().value("resumen").toString(); // what the tile reads out
                break;
            }
        }
        QVERIFY2(!nombreGrupo.isEmpty(), "no seeded group has a class today");
        QVERIFY2(tileGrupo.startsWith(nombreGrupo + u", "_s), qPrintable(tileGrupo));
        QVERIFY2(tabTo(w, tileGrupo), qPrintable(focused(w)));
        QTest::keyClick(w, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), u"GrupoDetalleScreenView"_s, kWaitMs);
        QTRY_VERIFY(!app.busy());
        GrupoDetalleScreen *detail = app.find<GrupoDetalleScreen>();
        QVERIFY(detail);
        QTRY_VERIFY_WITH_TIMEOUT(!detail->loading(), kWaitMs);

        // Attendance: its tab, the register button, Ctrl+Enter in the register.
        QVERIFY2(tabTo(w, u"Asistencias"_s), qPrintable(focused(w)));
        QTest::keyClick(w, Qt::Key_Space);
        QVERIFY2(tabTo(w, u"Registrar asistencia"_s), qPrintable(focused(w)));
        QTest::keyClick(w, Qt::Key_Space);
        RegistroAsistencia *registro = nullptr;
        QTRY_VERIFY((registro = app.find<RegistroAsistencia>()) && registro->abierto());
        QTRY_VERIFY(w->activeFocusItem() &&
                    w->activeFocusItem()->objectName() != "registerAttendanceButton"_L1);
        QTest::keyClick(w, Qt::Key_Return, Qt::ControlModifier);
        const auto hoyRegistrado = [&] {
            const QVariantList f = detail->asistencias().value("fechas").toList();
            return !f.isEmpty() && f.first().toMap().value("fecha").toString() == hoy &&
                   f.first().toMap().value("registrada").toBool();
        };
        QTRY_VERIFY_WITH_TIMEOUT(hoyRegistrado(), kWaitMs);
        QTRY_VERIFY(!app.busy());
        QTest::keyClick(w, Qt::Key_Escape); // back to the groups
        QTRY_COMPARE(app.currentView(), u"MainScreenView"_s);
        QTRY_VERIFY(!app.busy());

        // Sign out from "Más".
        QVERIFY2(tabTo(w, u"Más"_s), qPrintable(focused(w)));
        QTest::keyClick(w, Qt::Key_Return);
        QVERIFY2(tabTo(w, u"Cerrar sesión"_s), qPrintable(focused(w)));
        QTest::keyClick(w, Qt::Key_Return);
        QTRY_VERIFY(ItemFind::shownInWindow(w, u"logoutHold"_s));
        QVERIFY2(tabUntil(w, [](QQuickItem *f) { return f->objectName() == "logoutHold"_L1; }),
                 qPrintable(focused(w)));
        QTest::keyClick(w, Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), u"LoginScreenView"_s, kWaitMs);
    }
};

QTEST_MAIN(TestTecladoDemo)
#include "tst_teclado_demo.moc"
