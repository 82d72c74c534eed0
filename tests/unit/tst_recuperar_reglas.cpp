// The field rules of password recovery: the strength of a new password, the mismatch message, the
// address that is sent and whether it is valid, what the code field keeps, and the wait before a new
// code.

#include "screens/auth/countdown.h"
#include "screens/auth/recuperar_password_screen.h"
#include "utils/fuerza_password.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

// No network is used here: every test works directly on FuerzaPassword, a bare screen or a
// Countdown.
class TestRecuperarReglas : public QObject {
    Q_OBJECT

private slots:
    void strength_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("puntos");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("color");
        // As these rows show, one point each is given for eight characters or more, for upper- and
        // lower-case A-Z together, for an ASCII digit and for any other character; 0 or 1 points
        // read Muy corta, 2 Débil, 3 Buena and 4 Fuerte.
        QTest::newRow("nothing") << "" << 0 << "Muy corta"
                                 << "#ef4444";
        QTest::newRow("eight small letters") << "abcdefgh" << 1 << "Muy corta"
                                             << "#ef4444";
        QTest::newRow("one capital") << "Abcdefgh" << 2 << "Débil"
                                     << "#f59e0b";
        QTest::newRow("and a digit") << "Abcdefg1" << 3 << "Buena"
                                     << "#c9a06e";
        QTest::newRow("and a symbol") << "Abcdef#1" << 4 << "Fuerte"
                                      << "#22c55e";
        QTest::newRow("capitals only: no mixed case") << "ABCDEFGH" << 1 << "Muy corta"
                                                      << "#ef4444";
        // Seven characters miss the length point even with every kind present, so the score is 3,
        // not 4.
        QTest::newRow("seven with every kind") << "Ab1#xyz" << 3 << "Buena"
                                               << "#c9a06e";
        QTest::newRow("a blank counts as a symbol") << "abc defg" << 2 << "Débil"
                                                    << "#f59e0b";
        QTest::newRow("accented letters are not A-Z") << "ÁÉÍÓÚñññ" << 2 << "Débil"
                                                      << "#f59e0b";
        QTest::newRow("digits beyond 0-9 are not digits") << "١٢٣٤٥٦٧٨" << 2 << "Débil"
                                                          << "#f59e0b";
    }
    void strength() {
        QFETCH(QString, password);
        QFETCH(int, puntos);
        QFETCH(QString, etiqueta);
        QFETCH(QString, color);
        const FuerzaPassword f = FuerzaPassword::de(password);
        QCOMPARE(f.puntos, puntos);
        QCOMPARE(f.etiqueta, etiqueta);
        // QColor::name() gives lower-case #rrggbb, which is why the expected colours are
        // lower-case.
        QCOMPARE(f.color.name(), color);
    }

    void strengthMeterFollowsTheNewPassword() {
        RecuperarPasswordScreen screen;
        QVERIFY(!screen.fuerzaVisible());
        QCOMPARE(screen.fuerzaTexto(), QString());
        // The meter is hidden for an empty password; fuerzaValor is points over 4, so Abcdefg1
        // with 3 points gives 0.75.
        screen.setNueva(u"Abcdefg1"_s);
        QVERIFY(screen.fuerzaVisible());
        QCOMPARE(screen.fuerzaValor(), 0.75);
        QCOMPARE(screen.fuerzaTexto(), u"Buena"_s);
        screen.setNueva(QString());
        QVERIFY(!screen.fuerzaVisible());
    }

    void mismatchShowsWhileTyping() {
        RecuperarPasswordScreen screen;
        screen.setNueva(u"Abcdef#1"_s);
        QCOMPARE(screen.noCoincide(), QString()); // nothing repeated yet
        // Once something is repeated, any difference shows the hint, and it is recomputed when
        // either field changes.
        screen.setRepetida(u"Abc"_s);
        QCOMPARE(screen.noCoincide(), u"No coincide"_s);
        screen.setRepetida(u"Abcdef#1"_s);
        QCOMPARE(screen.noCoincide(), QString());
        screen.setNueva(u"Abcdef#12"_s);
        QCOMPARE(screen.noCoincide(), u"No coincide"_s);
    }

    void email_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("valid");
        // The sent form is trimmed, tab included, and lower-cased; a valid address has a single @
        // with text before it, a dot after it that is not the last character, and no inner blank.
        QTest::newRow("capitals and blanks") << "  Ana.Rios@Velmora.CO \t"
                                             << "ana.rios@velmora.co" << true;
        // Invalid addresses are still normalised, so the sent form and the validity are separate
        // results.
        QTest::newRow("empty") << ""
                               << "" << false;
        QTest::newRow("no at") << "ana.velmora.co"
                               << "ana.velmora.co" << false;
        QTest::newRow("no dot after the at") << "ana@velmora"
                                             << "ana@velmora" << false;
        QTest::newRow("nothing before the at") << "@velmora.co"
                                               << "@velmora.co" << false;
        QTest::newRow("two ats") << "ana@b@velmora.co"
                                 << "ana@b@velmora.co" << false;
        QTest::newRow("blank inside") << "ana rios@velmora.co"
                                      << "ana rios@velmora.co" << false;
        QTest::newRow("ends with the dot") << "ana@velmora."
                                           << "ana@velmora." << false;
    }
    void email() {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(bool, valid);
        RecuperarPasswordScreen screen;
        screen.setEmail(typed);
        QCOMPARE(screen.emailNormalizado(), sent);
        QCOMPARE(screen.emailValido(), valid);
    }

    void codeKeepsDigitsOnly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits") << "1234"
                                << "1234";
        QTest::newRow("a letter typed") << "12a"
                                        << "12";
        QTest::newRow("letters only") << "abc"
                                      << "";
        QTest::newRow("pasted with blanks") << "12 34 5"
                                            << "12345";
        // Only ASCII digits are kept, and the field holds at most six: 12345678 keeps 123456.
        QTest::newRow("more than six") << "12345678"
                                       << "123456";
        QTest::newRow("other scripts' digits") << "١٢٣"
                                               << "";
    }
    void codeKeepsDigitsOnly() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // No address: a sixth digit is checked but stops before any request.
        RecuperarPasswordScreen screen;
        QSignalSpy changed(&screen, &RecuperarPasswordScreen::codigoChanged);
        screen.setCodigo(typed);
        // An empty input emits nothing, while any other input emits exactly once, even abc, which
        // leaves the field as empty as it was.
        QCOMPARE(screen.codigo(), kept);
        // The field learns of every refusal, also when what is kept did not change.
        QCOMPARE(changed.count(), typed.isEmpty() ? 0 : 1);
    }

    void countdownRunsOnItsTimer() {
        // With a 5 ms interval the countdown runs on its own timer here, unlike in the screen
        // test.
        Countdown cuenta;
        cuenta.setInterval(5);
        QSignalSpy changed(&cuenta, &Countdown::remainingChanged);
        // start emits once for the initial 3, then once for each tick down to 0.
        cuenta.start(3);
        QCOMPARE(cuenta.remaining(), 3);
        QVERIFY(cuenta.active());
        QTRY_COMPARE(cuenta.remaining(), 0);
        QVERIFY(!cuenta.active());
        QCOMPARE(changed.count(), 4); // 3, 2, 1, 0
        // Several more intervals pass, and the stopped countdown stays at 0.
        QTest::qWait(30);
        QCOMPARE(cuenta.remaining(), 0); // never below zero
    }

    void countdownRestartDropsTheRunningOne() {
        Countdown cuenta;
        // An hour-long interval keeps the timer from firing, so only the explicit ticks move it:
        // 60 minus 2 gives 58.
        cuenta.setInterval(3600 * 1000);
        cuenta.start(60);
        cuenta.tick();
        cuenta.tick();
        QCOMPARE(cuenta.remaining(), 58);
        // A second start resets to the full value and keeps running.
        cuenta.start(60);
        QCOMPARE(cuenta.remaining(), 60);
        QVERIFY(cuenta.active());
        // stop() halts without resetting, so remaining stays at 60.
        cuenta.stop();
        QVERIFY(!cuenta.active());
        QCOMPARE(cuenta.remaining(), 60);
    }
};

QTEST_MAIN(TestRecuperarReglas)
#include "tst_recuperar_reglas.moc"
