/*
 * Data-driven Qt Test cases pin down DatePicker. Each test builds a fresh picker, may narrow its
 * range with setMinimumText and setMaximumText, then opens it with abrir, abrirMarcando or abrirEn
 * against a fixed "today" passed as an argument. It then reads back the shown year and month, the
 * marked text, the 42-cell grid and the keyboard's day. Because today is an argument, no
 * expectation depends on the real clock. Spanish text is checked for month titles, weekday
 * initials and the spoken name of the keyboard's day.
 */
#include "widgets/date_picker.h"

#include <QSignalSpy>
#include <QtTest>

// The shared date picker's rules: where it opens, what may be picked, what a pick writes.
class TestDatePicker : public QObject {
    Q_OBJECT

private slots:
    // Rows give the text to open on and the expected year, month and marked text, with today fixed
    // at 2027-06-20. Unreadable, impossible (30 February) or empty text shows today's month and
    // marks nothing. A readable date outside the default range stays marked, but the grid is held
    // to the range's first or last month, January 2020 or January 2035.
    void opensOnTheTextsMonthOrToday_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("selected");
        QTest::newRow("a date") << "2025-03-07" << 2025 << 3 << "2025-03-07";
        // A time after the date, and blanks around it, are dropped before the date is read.
        QTest::newRow("with a time") << "2024-11-30 18:00" << 2024 << 11 << "2024-11-30";
        QTest::newRow("blanks") << " 2026-01-15 " << 2026 << 1 << "2026-01-15";
        QTest::newRow("unreadable") << "mañana" << 2027 << 6 << "";
        QTest::newRow("impossible day") << "2025-02-30" << 2027 << 6 << "";
        QTest::newRow("empty") << "" << 2027 << 6 << "";
        QTest::newRow("before the range") << "2019-05-01" << 2020 << 1 << "2019-05-01";
        QTest::newRow("after the range") << "2040-05-01" << 2035 << 1 << "2040-05-01";
    }
    void opensOnTheTextsMonthOrToday() {
        QFETCH(QString, texto);
        DatePicker picker;
        // Today is passed in rather than read from the clock, so the "unreadable" rows always land
        // on June 2027.
        picker.abrir(texto, QDate(2027, 6, 20));
        QTEST(picker.year(), "year");
        QTEST(picker.month(), "month");
        QTEST(picker.selectedText(), "selected");
    }

    // A picker that asks to confirm opens with a day marked, so that "Aceptar" alone takes it: the
    // text's day, else the start day when it may be picked.
    void marksTheTextsDayOrTheStart_data() {
        // Rows give the text, the start day, the expected marked text, whether Aceptar can take
        // it, and the shown year and month, all within a range of 1920-01-01 to 2027-06-20.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("marcado");
        QTest::addColumn<bool>("aceptable");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::newRow("a date") << "2003-04-05"
                                << "2007-06-20"
                                << "2003-04-05" << true << 2003 << 4;
        QTest::newRow("no date: the start") << ""
                                            << "2007-06-20"
                                            << "2007-06-20" << true << 2007 << 6;
        QTest::newRow("unreadable text") << "ayer"
                                         << "2007-06-20"
                                         << "2007-06-20" << true << 2007 << 6;
        // A text date before the range is still marked but cannot be accepted, and the grid shows
        // the range's first month, January 1920.
        QTest::newRow("a date before the range") << "1910-05-05"
                                                 << "2007-06-20"
                                                 << "1910-05-05" << false << 1920 << 1;
        // A start day outside the range is not marked at all, unlike a text date outside it.
        QTest::newRow("start before the range") << ""
                                                << "1900-01-01"
                                                << "" << false << 1920 << 1;
        // With neither a text date nor a start day, the grid falls back to today's month, June
        // 2027.
        QTest::newRow("no start either") << ""
                                         << ""
                                         << "" << false << 2027 << 6;
    }
    void marksTheTextsDayOrTheStart() {
        QFETCH(QString, texto);
        QFETCH(QString, inicio);
        DatePicker picker;
        picker.setMinimumText("1920-01-01");
        picker.setMaximumText("2027-06-20");
        // abrirMarcando takes the text, then the start day, then today.
        picker.abrirMarcando(texto, inicio, QDate(2027, 6, 20));
        QTEST(picker.selectedText(), "marcado");
        QTEST(picker.aceptable(), "aceptable");
        QTEST(picker.year(), "year");
        QTEST(picker.month(), "month");
    }

    void marksADayWithoutPicking() {
        DatePicker picker;
        picker.setMinimumText("1920-01-01");
        picker.setMaximumText("2027-06-20");
        picker.abrirMarcando("", "2007-06-20", QDate(2027, 6, 20));
        // The spy is created after opening, so it counts only what marcar emits.
        QSignalSpy shown(&picker, &DatePicker::shownChanged);
        picker.marcar("2007-07-02"); // a day of the next month, shown in the grid's last week
        QCOMPARE(picker.selectedText(), QString("2007-07-02"));
        QCOMPARE(picker.month(), 7);
        // shownChanged fires once, because the shown month moves from June to July.
        QCOMPARE(shown.count(), 1);
        // A day after the 2027-06-20 maximum and an unreadable text are both ignored: the mark
        // stays and the signal count stays at 1.
        picker.marcar("2030-01-01"); // after the last day
        picker.marcar("mañana");
        QCOMPARE(picker.selectedText(), QString("2007-07-02"));
        QCOMPARE(shown.count(), 1);
        // The immediate pickers are unchanged: abrirEn marks nothing without a date.
        picker.abrirEn("", "2007-06-20", QDate(2027, 6, 20));
        QCOMPARE(picker.selectedText(), QString());
        QVERIFY(!picker.aceptable());
    }

    void picksOnlyInsideTheRange_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("texto");
        // A picker with no limits set accepts 2020-01-01 through 2035-01-01, both ends included.
        // elegir returns the zero-padded ISO text of the day, or an empty string when the day
        // cannot be picked.
        QTest::newRow("first day") << 2020 << 1 << 1 << "2020-01-01";
        QTest::newRow("last day") << 2035 << 1 << 1 << "2035-01-01";
        QTest::newRow("one before") << 2019 << 12 << 31 << "";
        QTest::newRow("one after") << 2035 << 1 << 2 << "";
        QTest::newRow("padded") << 2025 << 3 << 7 << "2025-03-07";
        // 2025 is not a leap year, so 29 February does not exist and elegir returns empty.
        QTest::newRow("no such day") << 2025 << 2 << 29 << "";
    }
    void picksOnlyInsideTheRange() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        DatePicker picker;
        QTEST(picker.elegir(year, month, day), "texto");
    }

    void walksMonthsWithinTheRange() {
        DatePicker picker;
        // The range starts and ends partway through a month: 10 December 2024 to 5 February 2025.
        picker.setMinimumText("2024-12-10");
        picker.setMaximumText("2025-02-05");
        picker.abrir("2024-12-24", QDate(2025, 1, 1));
        QCOMPARE(picker.monthTitle(), QString("Diciembre 2024"));
        QVERIFY(!picker.canGoBack());
        // On the range's first month, going back does nothing.
        picker.mesAnterior();
        QCOMPARE(picker.month(), 12);
        picker.mesSiguiente();
        picker.mesSiguiente();
        QCOMPARE(picker.monthTitle(), QString("Febrero 2025"));
        QVERIFY(!picker.canGoForward());
        // On the range's last month, going forward does nothing, so the month stays 2.
        picker.mesSiguiente();
        QCOMPARE(picker.month(), 2);
        // years() lists each year the range touches, as ints in a QVariantList.
        QCOMPARE(picker.years(), QVariantList({2024, 2025}));
        picker.irAnio(2024); // February 2024 is before the range: the first month of the range shows
        QCOMPARE(picker.year(), 2024);
        QCOMPARE(picker.month(), 12);
        // seleccionable works to the day: 9 December falls just before the minimum, 10 December is
        // the minimum.
        QVERIFY(!picker.seleccionable(2024, 12, 9));
        QVERIFY(picker.seleccionable(2024, 12, 10));
        // An unreadable limit leaves the old minimum in place.
        picker.setMinimumText("not a date"); // ignored
        QCOMPARE(picker.minimumText(), QString("2024-12-10"));
    }

    // The grid is always 42 cells, six weeks running Monday to Sunday. Each cell is a map with the
    // keys iso, dia, enMes, elegido, hoy, elegible and enfocado.
    void sixWeeksFromMonday() {
        DatePicker picker;
        picker.abrir("2025-03-07", QDate(2025, 3, 10));
        const QVariantList celdas = picker.celdas();
        QCOMPARE(celdas.size(), 42);
        // March 2025 starts on a Saturday: the grid opens on Monday 24 February.
        QCOMPARE(celdas.first().toMap().value("iso").toString(), QString("2025-02-24"));
        QCOMPARE(celdas.first().toMap().value("enMes").toBool(), false);
        // Day d of March 2025 sits at index d + 4: 1 March at 5, 7 March at 11, 10 March at 14, 20
        // March at 24.
        QCOMPARE(celdas.at(5).toMap().value("dia").toInt(), 1);
        QCOMPARE(celdas.at(5).toMap().value("enMes").toBool(), true);
        QCOMPARE(celdas.at(11).toMap().value("elegido").toBool(), true); // 7 March
        QCOMPARE(celdas.at(14).toMap().value("hoy").toBool(), true);     // 10 March
        // The initials start on Monday and use X for miércoles, so it differs from the M of
        // martes.
        QCOMPARE(DatePicker::iniciales(), QStringList({"L", "M", "X", "J", "V", "S", "D"}));
        picker.setMaximumText("2025-03-20");
        QCOMPARE(picker.celdas().at(24).toMap().value("elegible").toBool(), true);  // 20 March
        QCOMPARE(picker.celdas().at(25).toMap().value("elegible").toBool(), false); // 21 March
    }

    // The keyboard's day in a range from 10 January to 20 March 2025, opened on `desde`.
    void arrowsMoveTheKeyboardsDay_data() {
        // Rows give the day opened on, the key, whether mover takes the key, and the keyboard's
        // day expected afterwards.
        QTest::addColumn<QString>("desde");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("tomada");
        QTest::addColumn<QString>("enfocado");
        QTest::newRow("right") << "2025-02-14" << int(Qt::Key_Right) << true << "2025-02-15";
        QTest::newRow("left into the month before")
            << "2025-02-01" << int(Qt::Key_Left) << true << "2025-01-31";
        QTest::newRow("down a week") << "2025-02-14" << int(Qt::Key_Down) << true << "2025-02-21";
        // Up from 12 January would reach 5 January, before the range, so it stops at the 10th.
        // Down from 18 March likewise stops at the 20th.
        QTest::newRow("up stops at the first day") << "2025-01-12" << int(Qt::Key_Up) << true << "2025-01-10";
        QTest::newRow("down stops at the last day")
            << "2025-03-18" << int(Qt::Key_Down) << true << "2025-03-20";
        // PageDown keeps the day number but clamps it to the month's length: 31 January becomes 28
        // February 2025.
        QTest::newRow("page down, a shorter month")
            << "2025-01-31" << int(Qt::Key_PageDown) << true << "2025-02-28";
        // PageUp from 5 February would reach 5 January, which is clamped to the minimum, 10
        // January.
        QTest::newRow("page up before the range")
            << "2025-02-05" << int(Qt::Key_PageUp) << true << "2025-01-10";
        QTest::newRow("home") << "2025-02-14" << int(Qt::Key_Home) << true << "2025-02-01";
        QTest::newRow("end") << "2025-02-14" << int(Qt::Key_End) << true << "2025-02-28";
        // Home and End go to the month's first and last day, but never past the range's ends.
        QTest::newRow("home inside the range") << "2025-01-15" << int(Qt::Key_Home) << true << "2025-01-10";
        QTest::newRow("end inside the range") << "2025-03-05" << int(Qt::Key_End) << true << "2025-03-20";
        // An unhandled key returns false and leaves the keyboard's day where it was.
        QTest::newRow("another key") << "2025-02-14" << int(Qt::Key_A) << false << "2025-02-14";
    }
    void arrowsMoveTheKeyboardsDay() {
        QFETCH(QString, desde);
        QFETCH(int, key);
        QFETCH(QString, enfocado);
        DatePicker picker;
        picker.setMinimumText("2025-01-10");
        picker.setMaximumText("2025-03-20");
        picker.abrir(desde, QDate(2025, 2, 1));
        QTEST(picker.mover(key), "tomada");
        QCOMPARE(picker.enfocadoText(), enfocado);
        // The month on show is the day's, and the day is the one cell marked as the keyboard's.
        QCOMPARE(picker.month(), DatePicker::leer(enfocado)->month());
        // Every cell flagged enfocado is collected, and the list must hold exactly the expected
        // day.
        QStringList marcadas;
        for (const QVariant &celda : picker.celdas())
            if (celda.toMap().value("enfocado").toBool())
                marcadas << celda.toMap().value("iso").toString();
        QCOMPARE(marcadas, QStringList{enfocado});
        // desde is always a readable, in-range date here, so the marked text equals it unchanged.
        QCOMPARE(picker.selectedText(), desde); // moving never picks
    }

    // The month buttons and the year carry the keyboard's day along; its name is read out in Spanish.
    void theKeyboardsDayFollowsTheMonthAndHasAName() {
        DatePicker picker;
        // 31 January 2024 is a Wednesday; with no range set, every day below lies inside the
        // default range.
        picker.abrir("2024-01-31", QDate(2025, 2, 1));
        QCOMPARE(picker.nombreEnfocado(), QString("miércoles, 31 de enero de 2024"));
        picker.mesSiguiente();
        // February 2024 has 29 days, so day 31 is clamped to 29; moving the year to 2025 then
        // clamps it to 28.
        QCOMPARE(picker.enfocadoText(), QString("2024-02-29"));
        picker.irAnio(2025);
        QCOMPARE(picker.enfocadoText(), QString("2025-02-28"));
        picker.mesAnterior();
        // Going back keeps the clamped 28 rather than returning to 31.
        QCOMPARE(picker.enfocadoText(), QString("2025-01-28"));
        // With no day in the text the keyboard starts on today.
        picker.abrir("", QDate(2025, 2, 14));
        QCOMPARE(picker.nombreEnfocado(), QString("viernes, 14 de febrero de 2025"));
    }

    void spanishMonthNames_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("title");
        QTest::newRow("enero") << 1 << "Enero 2025";
        QTest::newRow("marzo") << 3 << "Marzo 2025";
        QTest::newRow("septiembre") << 9 << "Septiembre 2025";
        QTest::newRow("diciembre") << 12 << "Diciembre 2025";
    }
    // tituloMes is static and gives the capitalised Spanish month name followed by the year.
    void spanishMonthNames() {
        QFETCH(int, month);
        QTEST(DatePicker::tituloMes(2025, month), "title");
    }
};

// QTEST_MAIN supplies main(), which creates the application object and runs every private slot.
// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDatePicker)
#include "tst_date_picker.moc"
