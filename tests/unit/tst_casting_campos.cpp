/*
 * Checks the time picker behind the casting time fields. RelojCampo::leer turns typed text into a
 * time or nothing, and abrir places the picker on that time. elegir turns an hour and a
 * minute-list index back into "HH:MM" text.
 */
#include "screens/castings/reloj_campo.h"

#include <QtTest>

// The rules behind the time fields' picker: what a typed text stands for and the texts a choice
// writes back.
class TestCastingCampos : public QObject {
    Q_OBJECT

private slots:
    void timeTexts_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("hora");   // -1: no time
        QTest::addColumn<int>("minuto"); // index into the minute list
        QTest::newRow("one digit hour") << "9:00" << 9 << 0;
        // The minute list steps by five, so 30 minutes is index 30 / 5 = 6.
        QTest::newRow("two digits") << "14:30" << 14 << 6;
        QTest::newRow("with seconds") << "08:15:00" << 8 << 3;
        // 59 / 5 = 11 in whole numbers, so the picker opens on the last slot, 55, instead of
        // rounding up into the next hour.
        QTest::newRow("odd minute rounds down") << "10:59" << 10 << 11;
        QTest::newRow("blanks around") << " 7:05 " << 7 << 1;
        // An out-of-range hour or minute makes the whole text unreadable, so these rows expect no
        // time and minute index 0.
        QTest::newRow("hour 24") << "24:00" << -1 << 0;
        QTest::newRow("minute 60") << "10:60" << -1 << 0;
        QTest::newRow("no minutes") << "10" << -1 << 0;
        QTest::newRow("words") << "mediodía" << -1 << 0;
        QTest::newRow("empty") << "" << -1 << 0;
    }
    void timeTexts() {
        QFETCH(QString, texto);
        QFETCH(int, hora);
        QFETCH(int, minuto);
        QCOMPARE(RelojCampo::leer(texto).has_value(), hora >= 0);
        RelojCampo reloj;
        reloj.setTexto(texto);
        reloj.abrir();
        QCOMPARE(reloj.hora(), hora >= 0 ? hora : 9); // no time opens on 09:00
        // A text that does not read as a time also leaves the minute on index 0.
        QCOMPARE(reloj.minuto(), minuto);
    }

    void timeChoices() {
        RelojCampo reloj;
        QCOMPARE(reloj.horas().size(), 24);
        QCOMPARE(reloj.horas().first(), QString("00"));
        QCOMPARE(reloj.horas().last(), QString("23"));
        QCOMPARE(reloj.minutos(),
                 QStringList({"00", "05", "10", "15", "20", "25", "30", "35", "40", "45", "50", "55"}));
        QCOMPARE(reloj.elegir(9, 0), QString("09:00"));
        // Index 11 is the last of the twelve slots: 11 × 5 = 55.
        QCOMPARE(reloj.elegir(23, 11), QString("23:55"));
        // An index out of range on either side, a negative hour included, gives an empty text and
        // is not clamped to the nearest valid value.
        QCOMPARE(reloj.elegir(24, 0), QString());
        QCOMPARE(reloj.elegir(0, 12), QString());
        QCOMPARE(reloj.elegir(-1, 0), QString());
    }
};

QTEST_MAIN(TestCastingCampos)
#include "tst_casting_campos.moc"
