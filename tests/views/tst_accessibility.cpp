#include "accessible_views.h"
#include "interactive_items.h"
#include "item_find.h"
#include "services/auth_service.h"
#include "services/http_client.h"
#include "services/view_registry.h"
#include "theme/app_theme.h"
#include "view_fixtures.h"
#include "view_test.h"

#include <QAccessible>
#include <QQuickWindow>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// WCAG 2 relative luminance and contrast ratio; a translucent colour is first laid over its background.
qreal channel(qreal c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
qreal luminance(const QColor &c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
QColor over(const QColor &front, const QColor &back) {
    const qreal a = front.alphaF();
    return QColor::fromRgbF(front.redF() * a + back.redF() * (1 - a),
                            front.greenF() * a + back.greenF() * (1 - a),
                            front.blueF() * a + back.blueF() * (1 - a));
}
qreal contrastRatio(const QColor &front, const QColor &back) {
    const qreal a = luminance(over(front, back)), b = luminance(back);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The part of the item the window actually draws: clipped by every clipping ancestor and the window.
QRectF drawnRect(const QQuickItem *item) {
    QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    for (const QQuickItem *i = item->parentItem(); i; i = i->parentItem())
        if (i->clip())
            rect &= i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
    return rect & QRectF(QPointF(0, 0), item->window()->size());
}

bool actionableRole(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::PageTab:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::ListItem:
    case QAccessible::Cell:
    case QAccessible::ButtonMenu:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
        return true;
    default:
        return false;
    }
}

// A pressable area speaks through the element it belongs to: itself or its parent.
bool named(QQuickItem *item, QString *why) {
    QList<QQuickItem *> owners{item};
    if (item->inherits("QQuickMouseArea") && item->parentItem())
        owners << item->parentItem();
    for (QQuickItem *owner : owners) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(owner);
        if (iface && actionableRole(iface->role()) && !iface->text(QAccessible::Name).trimmed().isEmpty())
            return true;
        if (iface && why)
            *why = u"role %1, name \"%2\""_s.arg(int(iface->role())).arg(iface->text(QAccessible::Name));
    }
    return false;
}

QString describe(const QQuickItem *item) {
    QString text = QString::fromLatin1(item->metaObject()->className());
    if (!item->objectName().isEmpty())
        text += QLatin1Char('#') + item->objectName();
    for (const char *p : {"text", "placeholderText", "iconName", "toolTip"}) {
        const QString value = item->property(p).toString();
        if (!value.isEmpty())
            text += u" %1=\"%2\""_s.arg(QLatin1String(p), value);
    }
    const QQuickItem *parent = item->parentItem();
    if (parent)
        text += u" in %1"_s.arg(QLatin1String(parent->metaObject()->className()));
    return text;
}

void collect(QQuickItem *item, QList<QQuickItem *> &out) {
    if (!item->isVisible() || item->opacity() <= 0.01)
        return;
    out << item;
    for (QQuickItem *child : item->childItems())
        collect(child, out);
}

int changedPixels(const QImage &a, const QImage &b, const QRect &area) {
    int changed = 0;
    const QRect r = area & a.rect() & b.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++changed;
    return changed;
}

} // namespace

// Every registered view, in both colour modes, offers a name and a role for each thing a person can act
// on, and shows where the keyboard focus is; the theme's text colours are readable on their backgrounds.
class TestAccessibility : public QObject, AccessibleViews {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startAccessibleViews()); }
    void cleanupTestCase() { AuthService::instance().setTheme(true); }

    void everyView_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("dark");
        for (const QString &name : ViewRegistry::names())
            for (bool dark : {false, true})
                QTest::newRow(qPrintable(name + (dark ? u" dark"_s : u" light"_s))) << name << dark;
    }
    void everyView() {
        QFETCH(QString, view);
        QFETCH(bool, dark);
        AuthService::instance().setTheme(dark);
        AppTheme::instance().setDarkMode(dark);
        QTRY_COMPARE(AppTheme::instance().background().name(), ThemeColors::forMode(dark).background.name());

        // The sheets' own state objects outlive the view.
        const ViewFixtures fixtures(*m_server);
        ViewTest vt;
        QQuickItem *root = vt.loadView(view, fixtures.properties(view), QSize(1280, 800));
        QVERIFY2(root, qPrintable(vt.warnings().join('\n')));
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        QTRY_COMPARE(Http::waiting(), 0); // the view's data has come in (or been refused)
        ViewTest::settle(vt.window());    // the entry animations have ended

        QList<QQuickItem *> items;
        collect(ItemFind::top(vt.window()), items);
        QStringList unnamed;
        int total = 0;
        for (QQuickItem *item : std::as_const(items)) {
            if (!InteractiveItems::onScreen(item) || !InteractiveItems::interactive(item, true))
                continue;
            ++total;
            QString why;
            if (!named(item, &why))
                unnamed << describe(item) + u": "_s + why;
        }
        qInfo("%s: %d of %d interactive elements named", qPrintable(QTest::currentDataTag()),
              int(total - unnamed.size()), total);

        // A screen reader moves from heading to heading: every view has at least one, with its text.
        QStringList headings;
        for (QQuickItem *item : std::as_const(items))
            if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(item);
                i && i->role() == QAccessible::Heading && InteractiveItems::onScreen(item) &&
                !i->text(QAccessible::Name).trimmed().isEmpty())
                headings << i->text(QAccessible::Name);

        // Focus: taking the keyboard focus changes what the element looks like. Before each element
        // takes it, an empty item holds the focus, so no element of the view shows its mark.
        QStringList unmarked;
        QQuickItem sink(vt.window()->contentItem());
        for (QQuickItem *item : std::as_const(items)) {
            if (!InteractiveItems::onScreen(item) || !item->isEnabled() || !item->activeFocusOnTab() ||
                InteractiveItems::insideControl(item))
                continue;
            const QRect area = drawnRect(item).adjusted(-6, -6, 6, 6).toAlignedRect();
            if (drawnRect(item).isEmpty())
                continue;
            const bool hadFocus = item->hasActiveFocus();
            sink.forceActiveFocus(Qt::OtherFocusReason);
            QVERIFY(sink.hasActiveFocus());
            if (hadFocus) // its mark fades out first
                ViewTest::settle(vt.window());
            const QImage before = vt.window()->grabWindow();
            item->forceActiveFocus(Qt::TabFocusReason);
            if (!item->hasActiveFocus())
                continue; // a focus scope handed it on to an element checked on its own
            const bool marked = QTest::qWaitFor(
                [&] { return changedPixels(before, vt.window()->grabWindow(), area) > 0; }, 200);
            if (!marked)
                unmarked << describe(item);
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(u"\nwithout a name or role:\n  "_s + unnamed.join("\n  ")));
        QVERIFY2(unmarked.isEmpty(), qPrintable(u"\nno visible focus:\n  "_s + unmarked.join("\n  ")));
        // Sheets made only of action buttons, and the photo viewer, show no title to read.
        const QStringList untitled{Views::AjustesFotoSheet, Views::FotoOpciones, Views::FotoVisor};
        QVERIFY2(untitled.contains(view) || !headings.isEmpty(), "no named heading");
    }

    // A message bar is an alert carrying its text, so a screen reader announces it as it appears.
    void messageBarIsAnAlert() {
        ViewTest vt;
        auto *bar = qobject_cast<QQuickItem *>(vt.loadFile(u"qml/root/MessageBar.qml"_s));
        QVERIFY2(bar, qPrintable(vt.warnings().join('\n')));
        QVERIFY(QMetaObject::invokeMethod(
            bar, "show", Q_ARG(QString, u"Asistencia registrada"_s), Q_ARG(QString, u"#22C55E"_s),
            Q_ARG(int, 4000), Q_ARG(QString, QString()), Q_ARG(int, 0), Q_ARG(QString, QString())));
        QTRY_VERIFY(bar->isVisible());
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::AlertMessage);
        QCOMPARE(iface->text(QAccessible::Name), u"Asistencia registrada"_s);
        VIEW_VERIFY_NO_WARNINGS(vt);
    }

    // The people count reaches a screen reader as text, and the frame's title as a heading.
    void countAndTitleAreExposed() {
        const ViewFixtures fixtures(*m_server);
        ViewTest vt;
        QQuickItem *people = vt.loadView(Views::Personas, {}, QSize(1280, 800));
        QVERIFY(people);
        QVERIFY(QTest::qWaitForWindowExposed(vt.window()));
        QQuickItem *count = nullptr;
        QTRY_VERIFY((count = people->findChild<QQuickItem *>(u"countLine"_s)) &&
                    InteractiveItems::onScreen(count) && !count->property("text").toString().isEmpty());
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(count);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QCOMPARE(iface->text(QAccessible::Name), count->property("text").toString());

        ViewTest frame;
        QQuickItem *shell = frame.loadView(Views::MainScreen, {}, QSize(1280, 800));
        QVERIFY(shell);
        QVERIFY(QTest::qWaitForWindowExposed(frame.window()));
        QList<QQuickItem *> items;
        collect(ItemFind::top(frame.window()), items);
        QStringList headings;
        for (QQuickItem *item : std::as_const(items))
            if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(item);
                i && i->role() == QAccessible::Heading && InteractiveItems::onScreen(item))
                headings << i->text(QAccessible::Name);
        QCOMPARE(headings.size(), 1);
        QVERIFY(!headings.first().isEmpty());
        VIEW_VERIFY_NO_WARNINGS(vt);
        VIEW_VERIFY_NO_WARNINGS(frame);
    }

    // The palette's text colours on the surfaces they are drawn on reach 4.5:1 (the fixed accent colours
    // are not the palette's), and the focus ring 3:1.
    void contrast_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("back");
        QTest::addColumn<qreal>("minimum");
        const QList<std::tuple<const char *, const char *, qreal>> pairs{
            {"ink", "background", 4.5},
            {"ink", "surface", 4.5},
            {"ink", "fieldFill", 4.5},
            {"muted", "background", 4.5},
            {"muted", "surface", 4.5},
            {"muted", "fieldFill", 4.5},
            {"onPrimary", "ink", 4.5},
            {"badgeText", "badgeFill", 4.5},
            // The keyboard focus ring (gold, edged on light backgrounds) on what it is drawn over.
            {"focusRing", "background", 3.0},
            {"focusRing", "surface", 3.0},
            {"focusRing", "fieldFill", 3.0},
        };
        for (bool dark : {false, true})
            for (const auto &[front, back, minimum] : pairs)
                QTest::newRow(qPrintable(u"%1 on %2 %3"_s.arg(front, back, dark ? "dark" : "light")))
                    << dark << QString::fromLatin1(front) << QString::fromLatin1(back) << minimum;
    }
    void contrast() {
        QFETCH(bool, dark);
        QFETCH(QString, front);
        QFETCH(QString, back);
        QFETCH(qreal, minimum);
        ThemePalette palette(dark, nullptr);
        const ThemeColors colors = ThemeColors::forMode(dark);
        auto colour = [&](const QString &role) -> QColor {
            if (role == "badgeText"_L1)
                return colors.badgeText;
            if (role == "badgeFill"_L1)
                return over(colors.badgeFill, colors.surface);
            return palette.property(role.toLatin1()).value<QColor>();
        };
        const QColor b = colour(back);
        // The ring stands out by whichever of its two outlines contrasts more with the background.
        const QColor f = front == "focusRing"_L1
                             ? std::max(AppTheme::gold(), colors.focusEdge,
                                        [&](const QColor &x, const QColor &y) {
                                            return contrastRatio(x, b) < contrastRatio(y, b);
                                        })
                             : colour(front);
        QVERIFY2(f.isValid() && b.isValid(), qPrintable(front + QLatin1Char('/') + back));
        const qreal ratio = contrastRatio(f, b);
        QVERIFY2(ratio >= minimum,
                 qPrintable(u"%1 on %2: %3:1"_s.arg(f.name(), b.name()).arg(ratio, 0, 'f', 2)));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
