/*
 * Tests the models catalogue and the screen's column rule against one fixed six-person agency
 * built by agencia(). A ModelosCatalogo is built from the raw person maps. modelos() holds the
 * entries it keeps, in source order. filtrar returns row indices into modelos(), which nombres()
 * turns back into display names, and cuenta gives the total behind each filter chip. Every test
 * builds a fresh catalogue, so no state passes between rows. The column count comes from a static
 * ModelosScreen::columnas that needs no catalogue.
 */
#include "screens/modelos/modelos_catalogo.h"
#include "screens/modelos/modelos_screen.h"

#include <QtTest>

namespace {

// Builds one raw person map: the three base keys come first and each extra field from mas is
// inserted after them, so a key repeated in mas would replace the base value.
QVariantMap persona(const QString &nombres, const QString &apellidos, const QVariant &roles,
                    const QVariantMap &mas = {}) {
    QVariantMap p{{"nombres", nombres}, {"apellidos", apellidos}, {"roles", roles}};
    for (auto it = mas.begin(); it != mas.end(); ++it)
        p.insert(it.key(), it.value());
    return p;
}

// A small agency: four models (one also a student) and two people who are not models.
QVariantList agencia() {
    // Each entry covers one case. Ana is only a student and Pedro's roles value is null, so both
    // must drop out. The minor flag arrives as 1, true, "1" and "0". Sara has an empty polaroid
    // but a book photo.
    return {
        persona("José", "Ñáñez", QStringList{"modelo"}, {{"foto_principal", "/uploads/fotos/a.jpg"}}),
        persona("Ana", "Gómez", QStringList{"estudiante"}, {{"foto_principal", "/uploads/fotos/b.jpg"}}),
        persona("Lucía", "Ríos", QStringList{"estudiante", "modelo"}, {{"es_menor_edad", 1}}),
        persona("Pedro", "Mejía", QVariant(), {{"es_menor_edad", true}}),
        persona("Sara", "Vélez", QStringList{"modelo"},
                {{"foto_principal", ""},
                 {"foto_book_principal", "/uploads/fotos/book.jpg"},
                 {"es_menor_edad", "1"}}),
        persona("Marta", "Uribe", QStringList{"modelo"},
                {{"foto_principal", "/uploads/fotos/m.jpg"}, {"es_menor_edad", "0"}}),
    };
}

// Turns the row indices from filtrar back into the nombre of each kept entry, in the order the
// rows are given.
QStringList nombres(const ModelosCatalogo &c, const QList<int> &filas) {
    QStringList n;
    for (int f : filas)
        n << c.modelos()[size_t(f)].nombre;
    return n;
}

} // namespace

class TestModelosCatalogo : public QObject {
    Q_OBJECT

private slots:
    // Lucía is kept although estudiante comes first in her roles list, because only the presence
    // of modelo matters. persona(0) is José's raw map, so the raw list follows the same filtered
    // order as modelos().
    void onlyModelsAreKeptInTheirOrder() {
        const ModelosCatalogo c(agencia());
        QCOMPARE(nombres(c, c.filtrar(ModelosCatalogo::Filtro::todos, {})),
                 (QStringList{"José Ñáñez", "Lucía Ríos", "Sara Vélez", "Marta Uribe"}));
        QCOMPARE(c.personas().size(), 4);
        QCOMPARE(c.persona(0).value("apellidos").toString(), QString("Ñáñez"));
    }

    // Each row gives a filter name as text, a search string and the names expected in catalogue
    // order.
    void filtersAndCounts_data() {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("busqueda");
        QTest::addColumn<QStringList>("esperados");
        // Only foto_principal counts here. Sara's empty polaroid keeps her out even with a book
        // photo, and Lucía has no photo key at all.
        QTest::newRow("con foto looks at the polaroid only")
            << "con_foto"
            << "" << QStringList{"José Ñáñez", "Marta Uribe"};
        QTest::newRow("a book photo alone counts as sin foto")
            << "sin_foto"
            << "" << QStringList{"Lucía Ríos", "Sara Vélez"};
        // 1, true and "1" all read as yes and "0" as no. Pedro's true never shows because he is
        // not a model.
        QTest::newRow("menores with every yes form") << "menores"
                                                     << "" << QStringList{"Lucía Ríos", "Sara Vélez"};
        // The search ignores case and folds accents and ñ, so "jose nanez" finds "José Ñáñez".
        QTest::newRow("accents folded") << "todos"
                                        << "jose nanez" << QStringList{"José Ñáñez"};
        // Blanks around the text are trimmed and "RÍOS" still matches "Ríos" regardless of case.
        QTest::newRow("blanks around the search") << "todos"
                                                  << "  RÍOS " << QStringList{"Lucía Ríos"};
        QTest::newRow("search and filter together") << "menores"
                                                    << "velez" << QStringList{"Sara Vélez"};
        QTest::newRow("nothing found") << "con_foto"
                                       << "lucia" << QStringList{};
        QTest::newRow("unknown filter is todos") << "otro"
                                                 << "u" << QStringList{"Lucía Ríos", "Marta Uribe"};
    }
    void filtersAndCounts() {
        QFETCH(QString, filtro);
        QFETCH(QString, busqueda);
        QFETCH(QStringList, esperados);
        const ModelosCatalogo c(agencia());
        QCOMPARE(nombres(c, c.filtrar(ModelosCatalogo::filtroDe(filtro), busqueda)), esperados);
    }

    void chipCounts() {
        const ModelosCatalogo c(agencia());
        QCOMPARE(c.cuenta(ModelosCatalogo::Filtro::todos), 4);
        QCOMPARE(c.cuenta(ModelosCatalogo::Filtro::con_foto), 2);
        QCOMPARE(c.cuenta(ModelosCatalogo::Filtro::sin_foto), 2);
        QCOMPARE(c.cuenta(ModelosCatalogo::Filtro::menores), 2);
    }

    // A card prefers the book photo over the polaroid. Sara, index 2, gets book.jpg. José keeps
    // his polaroid. Lucía, index 1, has neither and gets a null string.
    void theCardShowsTheBookPhotoFirst() {
        const ModelosCatalogo c(agencia());
        QCOMPARE(c.modelos()[2].foto, QString("/uploads/fotos/book.jpg"));
        QCOMPARE(c.modelos()[0].foto, QString("/uploads/fotos/a.jpg"));
        QCOMPARE(c.modelos()[1].foto, QString());
    }

    // The table pins three edges exactly: 1400 against 1399.5 for 6/5, 850 against 849 for 4/3,
    // and 380 against 379 for 2/1. The 5/4 edge lies somewhere between 850 and 1100 and is not
    // pinned. A zero width still gives one column.
    void columnsFollowTheWidth_data() {
        QTest::addColumn<double>("ancho");
        QTest::addColumn<int>("columnas");
        const QList<std::pair<double, int>> casos{{1400, 6}, {1399.5, 5}, {1100, 5}, {850, 4}, {849, 3},
                                                  {600, 3},  {380, 2},    {379, 1},  {0, 1}};
        for (const auto &[ancho, columnas] : casos)
            QTest::addRow("%g", ancho) << ancho << columnas;
    }
    void columnsFollowTheWidth() {
        QFETCH(double, ancho);
        QFETCH(int, columnas);
        QCOMPARE(ModelosScreen::columnas(ancho), columnas);
    }
};

// The GUI-less main creates only a core application, which is enough for these plain data checks.
QTEST_GUILESS_MAIN(TestModelosCatalogo)
#include "tst_modelos_catalogo.moc"
