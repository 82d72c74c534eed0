/*
 * Unit tests for the persona_opciones helpers, written as Qt data-driven tests. Each `_data` slot
 * builds a table of named rows, and the matching slot fetches each row and compares it with one
 * helper's result. Between them they pin down age from a birth date, accent folding, matching free
 * text to option lists, turning social handles into links, email checks, weight and height
 * formatting, and recognising "none" answers. No state is shared, so the slots can run in any
 * order.
 */
#include "utils/persona_opciones.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Registers std::optional<QString> with the meta-type system so QTest can store it in a column and
// QFETCH can read it back; without this the matchOpcion table does not compile.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
// Prefixes handed to normalizarRed. A bare handle is appended to them, while rows that already
// look like a web address ignore them.
const QString instagram = u"https://www.instagram.com/"_s;
const QString tiktok = u"https://www.tiktok.com/@"_s;
} // namespace

class TstPersonaOpciones : public QObject {
    Q_OBJECT

private slots:
    // Whole years are counted and the birthday itself already counts. A 29 Feb birth only ages on
    // 1 Mar in a common year: 18 on 2023-02-28, 19 on 2023-03-01. A birth in the future goes
    // negative: 2025 − 2030 = −5.
    void edadDe_data() {
        QTest::addColumn<QDate>("nacimiento");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<int>("edad");
        QTest::newRow("birthday itself") << QDate(2000, 6, 15) << QDate(2025, 6, 15) << 25;
        QTest::newRow("day before") << QDate(2000, 6, 15) << QDate(2025, 6, 14) << 24;
        QTest::newRow("month before") << QDate(2000, 6, 15) << QDate(2025, 5, 20) << 24;
        QTest::newRow("month after") << QDate(2000, 6, 15) << QDate(2025, 7, 1) << 25;
        QTest::newRow("29 Feb on 28 Feb, common year") << QDate(2004, 2, 29) << QDate(2023, 2, 28) << 18;
        QTest::newRow("29 Feb on 1 Mar, common year") << QDate(2004, 2, 29) << QDate(2023, 3, 1) << 19;
        QTest::newRow("29 Feb on 29 Feb") << QDate(2004, 2, 29) << QDate(2024, 2, 29) << 20;
        QTest::newRow("born today") << QDate(2025, 6, 15) << QDate(2025, 6, 15) << 0;
        QTest::newRow("future birth date") << QDate(2030, 1, 1) << QDate(2025, 6, 15) << -5;
    }
    // Also checks that esMenorDeEdad agrees with edad < 18 on every row, so a future birth date
    // (age −5) counts as a minor.
    void edadDe() {
        QFETCH(QDate, nacimiento);
        QFETCH(QDate, hoy);
        QFETCH(int, edad);
        QCOMPARE(persona_opciones::edadDe(nacimiento, hoy), edad);
        QCOMPARE(persona_opciones::esMenorDeEdad(nacimiento, hoy), edad < 18);
    }

    // The slot below fixes birth at 2007-06-15, so the 18th birthday falls on 2025-06-15 and the
    // day before is still a minor.
    void esMenorDeEdad_data() {
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<bool>("menor");
        QTest::newRow("18th birthday") << QDate(2025, 6, 15) << false;
        QTest::newRow("day before") << QDate(2025, 6, 14) << true;
        QTest::newRow("years later") << QDate(2040, 1, 1) << false;
    }
    void esMenorDeEdad() {
        QFETCH(QDate, hoy);
        QFETCH(bool, menor);
        QCOMPARE(persona_opciones::esMenorDeEdad(QDate(2007, 6, 15), hoy), menor);
    }

    // The rows show that _plano trims, lower-cases, drops acute accents and turns ñ into n. It
    // keeps the diaeresis and the grave accent, and leaves inner double blanks untouched.
    void plano_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("accents and case") << u" ÁÉÍÓÚ Ñandú "_s << u"aeiou nandu"_s;
        QTest::newRow("diaeresis stays") << u"PINGÜINO"_s << u"pingüino"_s;
        QTest::newRow("grave stays") << u"à"_s << u"à"_s;
        QTest::newRow("inner blanks stay") << u"Cafés  claros"_s << u"cafes  claros"_s;
        QTest::newRow("empty") << u""_s << u""_s;
    }
    void plano() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(persona_opciones::_plano(texto), esperado);
    }

    // Value and options are compared after the same folding: case, outer blanks and accents, with
    // ñ as n. A single trailing s bridges singular and plural ("verde" finds "Verdes"). An "es"
    // plural does not, so "azul" misses "Azules".
    void matchOpcion_data() {
        QTest::addColumn<QStringList>("opciones");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<std::optional<QString>>("esperado");
        // An empty optional is the expected result whenever nothing matches.
        const std::optional<QString> nada;
        QTest::newRow("singular finds plural")
            << persona_opciones::coloresOjos() << u"verde"_s << std::optional(u"Verdes"_s);
        QTest::newRow("plural finds singular")
            << persona_opciones::coloresCabello() << u"negros"_s << std::optional(u"Negro"_s);
        QTest::newRow("azul is not Azules") << persona_opciones::coloresOjos() << u"azul"_s << nada;
        QTest::newRow("gris is not Grises") << persona_opciones::coloresOjos() << u"gris"_s << nada;
        QTest::newRow("accent folded")
            << persona_opciones::coloresOjos() << u"cafe"_s << std::optional(u"Cafés"_s);
        QTest::newRow("case and blanks")
            << persona_opciones::idiomasComunes() << u"  INGLES "_s << std::optional(u"Inglés"_s);
        QTest::newRow("two words") << persona_opciones::tonosPiel() << u"trigueña CLARA"_s
                                   << std::optional(u"Trigueña clara"_s);
        QTest::newRow("ñ folded") << persona_opciones::paises() << u"espana"_s << std::optional(u"España"_s);
        // Both entries match "negros", and the earlier "Negro" wins, so list order beats an exact
        // match.
        QTest::newRow("first in list order")
            << QStringList{u"Negro"_s, u"Negros"_s} << u"negros"_s << std::optional(u"Negro"_s);
        QTest::newRow("empty") << persona_opciones::coloresOjos() << u""_s << nada;
        QTest::newRow("blanks") << persona_opciones::coloresOjos() << u"   "_s << nada;
        QTest::newRow("unknown") << persona_opciones::coloresOjos() << u"violeta"_s << nada;
        // "verdesss" shows that only one extra s is forgiven.
        QTest::newRow("plural of a plural") << persona_opciones::coloresOjos() << u"verdesss"_s << nada;
    }
    void matchOpcion() {
        QFETCH(QStringList, opciones);
        QFETCH(QString, valor);
        QFETCH(std::optional<QString>, esperado);
        QCOMPARE(persona_opciones::matchOpcion(opciones, valor), esperado);
    }

    void normalizarRed_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("prefijo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("empty") << u""_s << instagram << u""_s;
        QTest::newRow("blanks") << u"   "_s << instagram << u""_s;
        QTest::newRow("handle") << u"ana.gomez"_s << instagram << u"https://www.instagram.com/ana.gomez"_s;
        QTest::newRow("at sign and inner blanks")
            << u" @ana gomez "_s << instagram << u"https://www.instagram.com/anagomez"_s;
        // The @ is stripped from the handle and supplied by the prefix, giving a single @ in the
        // link.
        QTest::newRow("tiktok handle") << u"@ana"_s << tiktok << u"https://www.tiktok.com/@ana"_s;
        QTest::newRow("tab and no-break space")
            << u"ana\tgo\u00A0mez"_s << instagram << u"https://www.instagram.com/anagomez"_s;
        QTest::newRow("https kept") << u"https://www.instagram.com/ana"_s << instagram
                                    << u"https://www.instagram.com/ana"_s;
        QTest::newRow("http kept") << u" http://insta.gr/ana "_s << instagram << u"http://insta.gr/ana"_s;
        QTest::newRow("www") << u"www.instagram.com/ana"_s << instagram << u"https://www.instagram.com/ana"_s;
        QTest::newRow(".com/") << u"instagram.com/ana"_s << instagram << u"https://instagram.com/ana"_s;
        QTest::newRow(".co/") << u"velmora.co/ana"_s << instagram << u"https://velmora.co/ana"_s;
    }
    void normalizarRed() {
        QFETCH(QString, valor);
        QFETCH(QString, prefijo);
        QFETCH(QString, esperado);
        QCOMPARE(persona_opciones::normalizarRed(valor, prefijo), esperado);
    }

    // Valid means: outer blanks trimmed, exactly one @, something before it, a dot in the domain
    // with text before the dot, and no inner whitespace, no-break space included.
    void esCorreoValido_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("valido");
        QTest::newRow("plain") << u"ana@correo.co"_s << true;
        QTest::newRow("blanks around") << u"  ana@correo.co "_s << true;
        QTest::newRow("subdomain") << u"a.b@mail.correo.com"_s << true;
        QTest::newRow("no dot after at") << u"ana@correo"_s << false;
        QTest::newRow("two at signs") << u"ana@b@correo.co"_s << false;
        QTest::newRow("double at") << u"ana@@correo.co"_s << false;
        QTest::newRow("inner blank") << u"ana maria@correo.co"_s << false;
        QTest::newRow("inner no-break space") << u"ana\u00a0maria@correo.co"_s << false;
        QTest::newRow("nothing before at") << u"@correo.co"_s << false;
        QTest::newRow("nothing before dot") << u"ana@.co"_s << false;
        QTest::newRow("empty") << u""_s << false;
    }
    void esCorreoValido() {
        QFETCH(QString, valor);
        QFETCH(bool, valido);
        QCOMPARE(persona_opciones::esCorreoValido(valor), valido);
    }

    // Outer blanks are trimmed and a comma becomes a point. A zero fraction (",0" or ".0") is
    // dropped, but other decimals keep their trailing zeros as typed. Text that is not a number
    // comes back trimmed, and "inf" is treated as text rather than as a value.
    void formatPeso_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("whole") << u"55"_s << u"55"_s;
        QTest::newRow("comma zero") << u"60,0"_s << u"60"_s;
        QTest::newRow("point zero") << u"55.0"_s << u"55"_s;
        QTest::newRow("comma decimal") << u"55,5"_s << u"55.5"_s;
        QTest::newRow("trailing zero kept") << u"55.50"_s << u"55.50"_s;
        QTest::newRow("blanks") << u"  55 "_s << u"55"_s;
        QTest::newRow("empty") << u""_s << u""_s;
        QTest::newRow("blanks only") << u"   "_s << u""_s;
        QTest::newRow("not a number") << u" cincuenta "_s << u"cincuenta"_s;
        QTest::newRow("infinite is not a weight") << u"inf"_s << u"inf"_s;
    }
    void formatPeso() {
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        QCOMPARE(persona_opciones::formatPeso(valor), esperado);
    }

    // Whole numbers of 50 or more are read as centimetres and divided by 100: 174 → 1.74, 50 →
    // 0.50. Below 50 they are kept: 45 → 45.00. A value with a separator is never divided. Numeric
    // results always show two decimals.
    void formatEstatura_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("centimetres") << u"174"_s << u"1.74"_s;
        QTest::newRow("metres comma") << u"1,7"_s << u"1.70"_s;
        QTest::newRow("metres") << u"1.74"_s << u"1.74"_s;
        QTest::newRow("small whole number") << u"45"_s << u"45.00"_s;
        QTest::newRow("exactly 50") << u"50"_s << u"0.50"_s;
        QTest::newRow("separator never divided") << u"175.5"_s << u"175.50"_s;
        QTest::newRow("blanks") << u" 174 "_s << u"1.74"_s;
        QTest::newRow("empty") << u""_s << u""_s;
        QTest::newRow("not a number") << u"alto"_s << u"alto"_s;
    }
    void formatEstatura() {
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        QCOMPARE(persona_opciones::formatEstatura(valor), esperado);
    }

    // After trimming and ignoring case, empty text and the words No, Ninguna, Ninguno and N/A all
    // mean none. Any other text, even one starting with "no", does not.
    void esNinguna_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ninguna");
        QTest::newRow("empty") << u""_s << true;
        QTest::newRow("blanks") << u"  "_s << true;
        QTest::newRow("No") << u"No"_s << true;
        QTest::newRow("NINGUNA") << u"NINGUNA"_s << true;
        QTest::newRow("ninguno") << u" ninguno "_s << true;
        QTest::newRow("N/A") << u"N/A"_s << true;
        QTest::newRow("an allergy") << u"maní"_s << false;
        QTest::newRow("longer text") << u"no sé"_s << false;
    }
    void esNinguna() {
        QFETCH(QString, texto);
        QFETCH(bool, ninguna);
        QCOMPARE(persona_opciones::esNinguna(texto), ninguna);
    }
};

// Runs the suite with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TstPersonaOpciones)
#include "tst_persona_opciones.moc"
