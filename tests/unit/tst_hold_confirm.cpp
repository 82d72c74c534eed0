/*
 * Drives HoldConfirm through its two modes and checks the label it shows, its progress and its
 * confirm signal. On desktop a single click starts a fill lasting kClickMs that ends in one
 * confirm. On touch only a press held for the hold time confirms, and letting go early runs the
 * progress back to zero. The label rules are checked through static helpers with no timing, while
 * the timed cases wait on the real event loop, so their margins allow for timer slack.
 */
#include "widgets/hold_confirm.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

class TestHoldConfirm : public QObject {
    Q_OBJECT
private slots:
    // clickLabel drops a leading "Mantén … para" instruction, matched in any case, trims what
    // follows and upper-cases its first letter, ñ included. The instruction counts only at the
    // very start and with text after it. Otherwise the whole label is kept, untrimmed, with its
    // first letter upper-cased.
    void clickLabel_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::newRow("held to sign out") << "Mantén presionado para salir"
                                          << "Salir";
        QTest::newRow("short instruction") << "Mantén para retirar"
                                           << "Retirar";
        QTest::newRow("other case") << "MANTÉN PARA eliminar la foto"
                                    << "Eliminar la foto";
        QTest::newRow("extra blanks") << "Mantén para   borrar  "
                                      << "Borrar";
        QTest::newRow("accented first letter") << "mantén presionado para ñoño"
                                               << "Ñoño";
        QTest::newRow("no instruction") << "eliminar grupo"
                                        << "Eliminar grupo";
        QTest::newRow("instruction only") << "Mantén para "
                                          << "Mantén para ";
        QTest::newRow("instruction in the middle") << "Pulsa, Mantén para salir"
                                                   << "Pulsa, Mantén para salir";
        QTest::newRow("empty") << ""
                               << "";
    }
    void clickLabel() {
        QFETCH(QString, label);
        QFETCH(QString, shown);
        QCOMPARE(HoldConfirm::clickLabel(label), shown);
    }

    // Precedence: confirmed shows "Un momento…" in either mode, and desktop otherwise always shows
    // the click label. Touch switches from the full instruction to the holding text once progress
    // passes a threshold between 0.02 and 0.03; 0.02 itself still counts as at rest.
    void labelPrecedence_data() {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<qreal>("progress");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("confirmed wins on desktop") << true << 1.0 << true << "Un momento…";
        QTest::newRow("confirmed wins on touch") << false << 1.0 << true << "Un momento…";
        QTest::newRow("desktop at rest") << true << 0.0 << false << "Salir";
        QTest::newRow("desktop while filling") << true << 0.6 << false << "Salir";
        QTest::newRow("touch at rest") << false << 0.0 << false << "Mantén presionado para salir";
        QTest::newRow("touch at the threshold") << false << 0.02 << false << "Mantén presionado para salir";
        QTest::newRow("touch while holding") << false << 0.03 << false << "Mantén presionado…";
    }
    void labelPrecedence() {
        QFETCH(bool, desktop);
        QFETCH(qreal, progress);
        QFETCH(bool, confirmed);
        QFETCH(QString, shown);
        QCOMPARE(HoldConfirm::labelFor("Mantén presionado para salir", "Mantén presionado…", desktop,
                                       progress, confirmed),
                 shown);
    }

    // The first click starts the fill and the second is ignored, so confirm comes once, no sooner
    // than kClickMs less 20 ms of timer slack. After confirming, neither a click nor a press
    // starts another run, which the further wait of kClickMs + 100 ms would reveal as a second
    // signal.
    void clickConfirmsOnceAfterItsRun() {
        HoldConfirm hold;
        hold.setDesktop(true);
        hold.setLabel("Mantén presionado para salir");
        QSignalSpy confirms(&hold, &HoldConfirm::confirm);
        QElapsedTimer clock;
        clock.start();
        hold.click();
        hold.click(); // a second click while filling changes nothing
        QVERIFY(!hold.confirmed());
        QVERIFY(confirms.wait(2000));
        QVERIFY(clock.elapsed() >= HoldConfirm::kClickMs - 20);
        QCOMPARE(hold.progress(), 1.0);
        QVERIFY(hold.confirmed());
        QCOMPARE(hold.shownLabel(), QString("Un momento…"));
        hold.click();
        hold.press();
        QTest::qWait(HoldConfirm::kClickMs + 100);
        QCOMPARE(confirms.count(), 1);
    }

    // A press on desktop leaves progress at 0 after 100 ms, so holding drives progress only on
    // touch.
    void desktopIgnoresHolding() {
        HoldConfirm hold;
        hold.setDesktop(true);
        hold.press();
        QTest::qWait(100);
        QCOMPARE(hold.progress(), 0.0);
    }

    // With a 1400 ms hold, 1000 ms of pressing gives about 0.71, inside the checked window between
    // 0.5 and 1. Release then runs progress back to 0 within a second and restores the
    // instruction, and a further 600 ms shows that no late confirm arrives.
    void shortHoldRunsBackWithoutConfirming() {
        HoldConfirm hold;
        hold.setDesktop(false);
        hold.setHoldMs(1400);
        hold.setLabel("Mantén presionado para salir");
        QSignalSpy confirms(&hold, &HoldConfirm::confirm);
        hold.click(); // touch screens need the hold
        QTest::qWait(50);
        QCOMPARE(hold.progress(), 0.0);
        hold.press();
        QTest::qWait(1000);
        QVERIFY(hold.progress() > 0.5 && hold.progress() < 1.0);
        QCOMPARE(hold.shownLabel(), QString("Mantén presionado…"));
        hold.release();
        QTRY_COMPARE_WITH_TIMEOUT(hold.progress(), 0.0, 1000);
        QCOMPARE(hold.shownLabel(), QString("Mantén presionado para salir"));
        QTest::qWait(600);
        QCOMPARE(confirms.count(), 0);
        QVERIFY(!hold.confirmed());
    }

    // Once the 300 ms hold confirms, progress stays at 1: the later release does not run it back,
    // and a new press neither restarts the hold nor confirms again.
    void fullHoldConfirmsOnce() {
        HoldConfirm hold;
        hold.setDesktop(false);
        hold.setHoldMs(300);
        QSignalSpy confirms(&hold, &HoldConfirm::confirm);
        hold.press();
        QVERIFY(confirms.wait(2000));
        hold.release(); // the finger lifts after the end: nothing runs back
        hold.press();
        QTest::qWait(400);
        QCOMPARE(hold.progress(), 1.0);
        QCOMPARE(confirms.count(), 1);
    }
};

// QTEST_GUILESS_MAIN provides a QCoreApplication, so the timed cases run HoldConfirm on a plain
// event loop without a GUI.
QTEST_GUILESS_MAIN(TestHoldConfirm)
#include "tst_hold_confirm.moc"
