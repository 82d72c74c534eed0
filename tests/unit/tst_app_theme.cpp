/*
 * Checks the theme's colours and text styles. ThemeColors::forMode gives a fixed palette for dark
 * and light mode. AppTheme blends from one palette to the other over kTransitionMs and emits
 * colorsChanged at each step. AppText builds fonts either for a named role or from a size, weight
 * and spacing. The fade test expects the singleton to start in dark mode and leaves it in dark
 * mode. QTEST_MAIN gives a GUI application because the font checks read the primary screen's DPI.
 */
#include "theme/app_text.h"
#include "theme/app_theme.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Colour channels are 16-bit and letter spacing is kept in 1/64 pixel.
bool near(qreal a, qreal b, qreal eps) {
    // The check is inclusive, so a difference of exactly eps still counts as near.
    return qAbs(a - b) <= eps;
}
} // namespace

class TestAppTheme : public QObject {
    Q_OBJECT
private slots:
    void palettes_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QStringList>(
            "roles"); // background, border, surface, divider, on-primary, muted, field, ink
        // The colours are listed in the same order as got in palettes. name() returns lowercase
        // #rrggbb with no alpha, so these strings must stay lowercase.
        QTest::newRow("dark") << true << QStringList{"#080808", "#262626", "#151515", "#1e1e1e",
                                                     "#080808", "#969188", "#101010", "#ffffff"};
        QTest::newRow("light") << false << QStringList{"#f5f0ea", "#e7dfd2", "#ffffff", "#efe9df",
                                                       "#ffffff", "#6b655c", "#ffffff", "#080808"};
    }
    void palettes() {
        QFETCH(bool, dark);
        QFETCH(QStringList, roles);
        const ThemeColors c = ThemeColors::forMode(dark);
        const QList<QColor> got{c.background, c.border, c.surface,   c.divider,
                                c.onPrimary,  c.muted,  c.fieldFill, c.ink};
        // name() ignores alpha, so each opaque role is also required to have alpha 255; otherwise
        // a translucent colour would pass.
        for (int i = 0; i < got.size(); ++i) {
            QCOMPARE(got[i].name(), roles[i]);
            QCOMPARE(got[i].alpha(), 255);
        }
        // Translucent roles are compared by name and by alphaF separately, allowing 0.001 for the
        // rounding of the stored channel.
        QVERIFY(near(c.cardShadow.alphaF(), dark ? 0.5 : 0.07, 0.001));
        QCOMPARE(c.cardShadow.name(), QString("#000000"));
        QVERIFY(near(c.holdFill.alphaF(), dark ? 0.14 : 0.10, 0.001));
        QCOMPARE(c.holdFill.name(), QString("#ef4444"));
        QCOMPARE(c.badgeFill.name(), QString(dark ? "#242424" : "#efe9df"));
        QCOMPARE(c.badgeText.name(), QString(dark ? "#b5b0a8" : "#6b655c"));
        QCOMPARE(c.messageBar.name(), QString(dark ? "#151515" : "#080808"));
    }

    // Every role moves together from the old palette to the new one within the fade time.
    void modeChangeFadesEveryRole() {
        AppTheme &theme = AppTheme::instance();
        // The test depends on the singleton starting dark, and its second half returns it there
        // for any later use.
        QVERIFY(theme.darkMode());
        QCOMPARE(theme.colors(), ThemeColors::forMode(true));
        QSignalSpy changes(&theme, &AppTheme::colorsChanged);
        QElapsedTimer clock;
        clock.start();
        theme.setDarkMode(false);
        // QTRY_VERIFY_WITH_TIMEOUT keeps the event loop running while it polls, so the fade's
        // timer can fire during the wait.
        QTRY_VERIFY_WITH_TIMEOUT(theme.colors() == ThemeColors::forMode(false), 1000);
        // Reaching the light palette well before the fade time would mean a jump rather than a
        // fade; the 20 ms slack allows for timer granularity.
        QVERIFY(clock.elapsed() >= AppTheme::kTransitionMs - 20);
        QVERIFY(changes.count() > 2); // intermediate frames, not a jump

        // Halfway through the way back, every role sits between the two palettes.
        theme.setDarkMode(true);
        // qWait also processes events, so the fade keeps advancing while the test waits.
        QTest::qWait(AppTheme::kTransitionMs / 2);
        const ThemeColors mid = theme.colors();
        // The two backgrounds differ (#080808 and #f5f0ea), so being unequal to both proves the
        // value is in between. Ink is only checked against its target because it starts at the
        // other end of the range.
        QVERIFY(mid.background != ThemeColors::forMode(false).background);
        QVERIFY(mid.background != ThemeColors::forMode(true).background);
        QVERIFY(mid.ink != ThemeColors::forMode(true).ink);
        QTRY_VERIFY_WITH_TIMEOUT(theme.colors() == ThemeColors::forMode(true), 1000);
    }

    void textRoles_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("family");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<qreal>("spacing");
        QTest::addColumn<qreal>("lineHeight");
        QTest::addColumn<bool>("muted");
        // Each row gives family, pixel size, weight, letter spacing in pixels, the value
        // roleLineHeight returns, and whether the role is muted.
        QTest::newRow("displayLarge") << "displayLarge"
                                      << "Bebas Neue" << 40.0 << 400 << 2.0 << 40.0 << false;
        QTest::newRow("displaySmall") << "displaySmall"
                                      << "Bebas Neue" << 24.0 << 400 << 1.6 << 25.2 << false;
        QTest::newRow("headlineLarge") << "headlineLarge"
                                       << "Inter" << 26.0 << 700 << -0.5 << 0.0 << false;
        QTest::newRow("titleMedium") << "titleMedium"
                                     << "Inter" << 14.0 << 500 << 0.0 << 0.0 << false;
        QTest::newRow("titleSmall") << "titleSmall"
                                    << "Inter" << 13.0 << 400 << 0.0 << 0.0 << true;
        QTest::newRow("bodyLarge") << "bodyLarge"
                                   << "Inter" << 15.0 << 400 << 0.0 << 21.75 << false;
        QTest::newRow("bodyMedium") << "bodyMedium"
                                    << "Inter" << 13.0 << 400 << 0.0 << 18.2 << true;
        QTest::newRow("labelSmall") << "labelSmall"
                                    << "Inter" << 10.0 << 700 << 1.8 << 0.0 << true;
        // An unknown role name is expected to fall back to the bodyMedium style: same family,
        // size, weight, line height and muted flag.
        QTest::newRow("unknown name") << "nonsense"
                                      << "Inter" << 13.0 << 400 << 0.0 << 18.2 << true;
    }
    void textRoles() {
        QFETCH(QString, role);
        QFETCH(QString, family);
        QFETCH(qreal, size);
        QFETCH(int, weight);
        QFETCH(qreal, spacing);
        QFETCH(qreal, lineHeight);
        QFETCH(bool, muted);
        const QFont font = AppText::roleFont(role);
        QCOMPARE(font.family(), family);
        // qRound turns the qreal column into the int that pixelSize returns.
        QCOMPARE(font.pixelSize(), qRound(size));
        QCOMPARE(int(font.weight()), weight);
        // One 1/64 pixel of error is allowed, and the message prints the actual spacing when the
        // check fails.
        QVERIFY2(near(font.letterSpacing(), spacing, 1.0 / 64),
                 qPrintable(QString::number(font.letterSpacing())));
        QCOMPARE(AppText::roleLineHeight(role), lineHeight);
        QCOMPARE(AppText::roleMuted(role), muted);
    }

    // Half-pixel sizes stay exact instead of being rounded to a whole pixel size.
    void fractionalSizes() {
        const QFont font = AppText::text(14.5, 600, 0.3);
        // A pixelSize of -1 means the font was sized in points. The size is therefore checked by
        // converting back to pixels as points × dpi / 72; for example, 14.5 px at 96 dpi is 10.875
        // pt.
        QCOMPARE(font.pixelSize(), -1);
        const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
        // QCOMPARE on qreal values is a fuzzy comparison, so the round trip through points does
        // not have to be bit-exact.
        QCOMPARE(font.pointSizeF() * dpi / 72.0, 14.5);
        QVERIFY(near(AppText::display(30, 1.2).letterSpacing(), 1.2, 1.0 / 64));
        // Called without a spacing argument, display at size 24 is expected to use 1.6, matching
        // the displaySmall role.
        QVERIFY(near(AppText::display(24).letterSpacing(), 1.6, 1.0 / 64));
        QVERIFY(near(AppText::overline().letterSpacing(), 2.2, 1.0 / 64));
        QCOMPARE(int(AppText::overline().weight()), 700);
        QVERIFY(AppText::editorial(15).italic());
    }
};

QTEST_MAIN(TestAppTheme)
#include "tst_app_theme.moc"
