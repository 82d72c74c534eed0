/*
 * Qt Test cases cover the weekday helpers in dias_semana. parseDiasSemana reads free Spanish text
 * into a set of canonical day names, and formatDiasSemana writes such a set back in weekday order.
 * fechaCoincideConDias checks an ISO date against a set, and _stripAccents folds a fixed group of
 * accented letters. The round-trip test ties the formatter to the parser over every subset of the
 * seven canonical days. The tests run with a QCoreApplication only, since nothing here needs a
 * GUI.
 */
#include "utils/dias_semana.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace dias_semana;

using Dias = QSet<QString>;

class TstDiasSemana : public QObject {
    Q_OBJECT

private slots:
    // Rows pair a text with the expected set. Canonical names are capitalised and accented, while
    // matching ignores case and accents. "y", commas, spaces and hyphens all separate names.
    void parse_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<Dias>("dias");
        QTest::newRow("names with y") << u"Lunes y Miércoles"_s << Dias{u"Lunes"_s, u"Miércoles"_s};
        QTest::newRow("no accents, comma") << u"lunes, miercoles"_s << Dias{u"Lunes"_s, u"Miércoles"_s};
        // A range such as "Lun-Vie" or "lunes a viernes" yields only its two ends, Lunes and
        // Viernes, not the days between them.
        QTest::newRow("range of abbreviations") << u"Lun-Vie"_s << Dias{u"Lunes"_s, u"Viernes"_s};
        QTest::newRow("range in words") << u"lunes a viernes"_s << Dias{u"Lunes"_s, u"Viernes"_s};
        QTest::newRow("plural capitals") << u"SÁBADOS"_s << Dias{u"Sábado"_s};
        QTest::newRow("accented abbreviation") << u"mié"_s << Dias{u"Miércoles"_s};
        // "martes" yields Martes alone, even though it begins with the abbreviation "mar".
        QTest::newRow("martes is not mar twice") << u"martes"_s << Dias{u"Martes"_s};
        // "marzo" also begins with "mar" but gives no day, and single letters such as L and V are
        // never read as days.
        QTest::newRow("marzo") << u"marzo"_s << Dias{};
        QTest::newRow("letters only") << u"L-V"_s << Dias{};
        QTest::newRow("empty") << u""_s << Dias{};
        QTest::newRow("no text") << QString() << Dias{};
        QTest::newRow("abbreviations with dots") << u"Sáb. y dom."_s << Dias{u"Sábado"_s, u"Domingo"_s};
        // An abbreviation followed by a digit or an underscore is not taken, whereas two whole
        // names glued together are both read.
        QTest::newRow("digit glued to abbreviation") << u"lun2"_s << Dias{};
        QTest::newRow("underscore glued") << u"jue_vie"_s << Dias{};
        QTest::newRow("names glued") << u"juevesviernes"_s << Dias{u"Jueves"_s, u"Viernes"_s};
        QTest::newRow("every abbreviation") << u"LUN MAR MIE JUE VIE SAB DOM"_s
                                            << Dias{u"Lunes"_s,   u"Martes"_s, u"Miércoles"_s, u"Jueves"_s,
                                                    u"Viernes"_s, u"Sábado"_s, u"Domingo"_s};
        // Hour ranges written beside the names are skipped.
        QTest::newRow("with hours") << u"Martes 6-8pm, jueves"_s << Dias{u"Martes"_s, u"Jueves"_s};
    }
    void parse() {
        QFETCH(QString, texto);
        QFETCH(Dias, dias);
        QCOMPARE(parseDiasSemana(texto), dias);
    }

    void format_data() {
        QTest::addColumn<Dias>("dias");
        QTest::addColumn<QString>("texto");
        // Output follows Monday-to-Sunday order whatever order the set holds, joined by ", ".
        QTest::newRow("weekday order") << Dias{u"Miércoles"_s, u"Lunes"_s} << u"Lunes, Miércoles"_s;
        QTest::newRow("weekend") << Dias{u"Domingo"_s, u"Sábado"_s} << u"Sábado, Domingo"_s;
        QTest::newRow("empty") << Dias{} << u""_s;
        // Only exact canonical spellings count, so lowercase "lunes" is dropped.
        QTest::newRow("not a day name ignored") << Dias{u"lunes"_s, u"Jueves"_s} << u"Jueves"_s;
    }
    void format() {
        QFETCH(Dias, dias);
        QFETCH(QString, texto);
        QCOMPARE(formatDiasSemana(dias), texto);
    }

    void formatThenParseGivesTheSameDays() {
        // What the group form writes must read back as the same days.
        const QStringList &todos = diasCanonicos();
        // The 128 masks are the 2^7 subsets, with bit i selecting diasCanonicos()[i]; mask 5
        // (binary 101), for example, selects the first and third names.
        for (int mascara = 0; mascara < 128; ++mascara) {
            Dias dias;
            for (int i = 0; i < 7; ++i) {
                if (mascara & (1 << i))
                    dias.insert(todos[i]);
            }
            QCOMPARE(parseDiasSemana(formatDiasSemana(dias)), dias);
        }
    }

    void fechaCoincide_data() {
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<Dias>("dias");
        QTest::addColumn<bool>("coincide");
        const Dias lunMie{u"Lunes"_s, u"Miércoles"_s};
        // 2024-05-13 is a Monday, the 14th a Tuesday, the 18th a Saturday and the 19th a Sunday.
        QTest::newRow("Tuesday, Mon and Wed") << u"2024-05-14"_s << lunMie << false;
        QTest::newRow("Monday, Mon and Wed") << u"2024-05-13"_s << lunMie << true;
        // An empty set matches any date. An unreadable or impossible date also matches, so a date
        // that cannot be read is never filtered out.
        QTest::newRow("Tuesday, no days") << u"2024-05-14"_s << Dias{} << true;
        QTest::newRow("unreadable date") << u"14/05/2024"_s << lunMie << true;
        QTest::newRow("impossible date") << u"2024-02-30"_s << lunMie << true;
        // 2024-05-15 is a Wednesday, one of the two days in the set.
        QTest::newRow("with time") << u"2024-05-15 18:00:00"_s << lunMie << true;
        QTest::newRow("Sunday") << u"2024-05-19"_s << Dias{u"Domingo"_s} << true;
        QTest::newRow("Saturday, Sunday only") << u"2024-05-18"_s << Dias{u"Domingo"_s} << false;
    }
    void fechaCoincide() {
        QFETCH(QString, fecha);
        QFETCH(Dias, dias);
        QFETCH(bool, coincide);
        QCOMPARE(fechaCoincideConDias(fecha, dias), coincide);
    }

    void stripAccents_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        // Only the five vowels in both cases and ñ/Ñ are folded; ü, à and Ç pass through
        // unchanged.
        QTest::newRow("table") << u"áéíóúÁÉÍÓÚñÑ"_s << u"aeiouAEIOUnN"_s;
        QTest::newRow("others kept") << u"ü à Ç"_s << u"ü à Ç"_s;
        QTest::newRow("plain") << u"Sabado"_s << u"Sabado"_s;
    }
    void stripAccents() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(_stripAccents(texto), esperado);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication. The moc include is required for the
// Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TstDiasSemana)
#include "tst_dias_semana.moc"
