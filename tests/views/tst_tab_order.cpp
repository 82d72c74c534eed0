#include "accessible_views.h"
#include "interactive_items.h"
#include "view_fixtures.h"
#include "view_test.h"

#include "services/http_client.h"
#include "services/view_registry.h"

#include <QAccessible>
#include <QQuickWindow>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// What an element is compared by against another one: itself when both scroll together, else the
// outermost scrolling area that holds it and not the other (Tab may scroll it; the order is the
// layout's, not the moment's).
const QQuickItem *standIn(const QQuickItem *item, const QQuickItem *common) {
    const QQuickItem *stand = item;
    for (const QQuickItem *i = item->parentItem(); i && i != common; i = i->parentItem())
        if (i->inherits("QQuickFlickable"))
            stand = i;
    return stand;
}

// The interactive elements on screen that no Tab stop stands for.
QList<QQuickItem *> unreachable(QQuickItem *root, const QList<QQuickItem *> &stops) {
    QList<QQuickItem *> missing;
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible() || item->opacity() <= 0.01)
            return;
        if (InteractiveItems::interactive(item) && InteractiveItems::onScreen(item)) {
            // Reached itself, as part of an element that is, or through its own parts (a range's handles).
            bool covered = false;
            for (const QQuickItem *i = item; i && !covered; i = i->parentItem())
                covered = stops.contains(const_cast<QQuickItem *>(i));
            for (const QQuickItem *stop : stops)
                for (const QQuickItem *i = stop->parentItem(); i && !covered; i = i->parentItem())
                    covered = i == item;
            if (!covered)
                missing << item;
        }
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(root);
    return missing;
}

QString nameOf(QQuickItem *item) {
    if (!item)
        return u"(nothing)"_s;
    const QString name = InteractiveItems::accessibleName(item);
    return name.isEmpty() ? u"(unnamed %1)"_s.arg(QLatin1String(item->metaObject()->className())) : name;
}

// Reading order: a later element is not above an earlier one in the same column, nor to its left in
// the same row. A column to the right starts again at the top.
QString outOfOrder(QQuickItem *earlier, QQuickItem *later) {
    const QQuickItem *common = earlier->parentItem();
    while (common && !InteractiveItems::within(later, common))
        common = common->parentItem();
    if (!common)
        return {};
    const QQuickItem *x = standIn(earlier, common);
    const QQuickItem *y = standIn(later, common);
    const QRectF a = x->mapRectToItem(common, QRectF(0, 0, x->width(), x->height()));
    const QRectF b = y->mapRectToItem(common, QRectF(0, 0, y->width(), y->height()));
    constexpr qreal slack = 2;
    if (a.contains(b) || b.contains(a))
        return {};
    const bool sameRow = b.top() < a.bottom() - slack && a.top() < b.bottom() - slack;
    if (sameRow)
        return b.right() <= a.left() + slack ? u"left of"_s : QString();
    const bool above = b.bottom() <= a.top() + slack;
    const bool nextColumn = b.left() >= a.right() - slack;
    return above && !nextColumn ? u"above"_s : QString();
}

} // namespace

// Tab from the top of every registered view goes through its controls in reading order, reaches each
// one once and comes back to the first.
class TestTabOrder : public QObject, AccessibleViews {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startAccessibleViews()); }

    void readingOrder_data() {
        QTest::addColumn<QString>("view");
        for (const QString &name : ViewRegistry::names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void readingOrder() {
        QFETCH(QString, view);
        const ViewFixtures fixtures(*m_server);
        ViewTest vt;
        QQuickItem *root = vt.loadView(view, fixtures.properties(view), QSize(1280, 800));
        QVERIFY2(root, qPrintable(vt.warnings().join('\n')));
        QQuickWindow *window = vt.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_COMPARE(Http::waiting(), 0);
        ViewTest::settle(window);

        const QList<QQuickItem *> stops = InteractiveItems::tabStops(window->contentItem());
        if (stops.isEmpty())
            QSKIP("nothing on this view takes the keyboard");

        // From the top: nothing of the view holds the keyboard before the first Tab.
        QQuickItem top(window->contentItem());
        top.forceActiveFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(top.hasActiveFocus());

        QStringList expected;
        for (QQuickItem *stop : stops)
            expected << nameOf(stop);
        qInfo("stops: %s", qPrintable(expected.join(u" | "_s)));

        QList<QQuickItem *> order;
        QStringList names;
        for (int press = 0; press <= stops.size(); ++press) {
            QQuickItem *before = window->activeFocusItem();
            QTest::keyClick(window, Qt::Key_Tab);
            // A view with one stop keeps it: the round is that one stop.
            if (stops.size() == 1 && before == order.value(0))
                break;
            QTRY_VERIFY2(window->activeFocusItem() != before,
                         qPrintable(u"Tab stuck after: "_s + names.join(u" → "_s)));
            QQuickItem *now = window->activeFocusItem();
            if (!order.isEmpty() && now == order.first())
                break;
            QVERIFY2(!order.contains(now),
                     qPrintable(u"reached twice: %1\n  after: %2"_s.arg(nameOf(now), names.join(u" → "_s))));
            order << now;
            names << nameOf(now);
        }
        const QString path = names.join(u"\n  → "_s);
        for (QQuickItem *item : unreachable(window->contentItem(), stops))
            QFAIL(qPrintable(u"Tab cannot reach: %1 %2 in %3\n  path: %4"_s.arg(
                QLatin1String(item->metaObject()->className()), nameOf(item), nameOf(item->parentItem()),
                path)));
        // A list takes the keyboard with its current entry: reaching that entry reaches the list.
        for (QQuickItem *stop : stops)
            QVERIFY2(std::any_of(order.cbegin(), order.cend(),
                                 [stop](QQuickItem *at) { return InteractiveItems::within(at, stop); }),
                     qPrintable(u"never reached: %1\n  path: %2"_s.arg(nameOf(stop), path)));
        for (QQuickItem *at : std::as_const(order))
            QVERIFY2(!nameOf(at).startsWith("(unnamed"_L1),
                     qPrintable(
                         u"Tab stops at an element without a name: %1\n  path: %2"_s.arg(nameOf(at), path)));
        for (qsizetype i = 1; i < order.size(); ++i) {
            const QString where = outOfOrder(order.at(i - 1), order.at(i));
            QVERIFY2(where.isEmpty(), qPrintable(u"\"%1\" comes after \"%2\" but is %3 it\n  path: %4"_s.arg(
                                          nameOf(order.at(i)), nameOf(order.at(i - 1)), where, path)));
        }
    }
};

QTEST_MAIN(TestTabOrder)
#include "tst_tab_order.moc"
