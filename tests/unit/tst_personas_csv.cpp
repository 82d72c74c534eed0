/*
 * Checks the people CSV export by parsing the exported bytes back the way a spreadsheet would and
 * comparing cells, and also checks the export's file-name cleaning and its count message. Each
 * export goes through leer after the three-byte prefix is cut off. The first row must equal
 * PersonasCsv::columnas(), and every data row must have that many cells.
 */
#include "screens/personas/personas_csv.h"

#include <QtTest>

namespace {

// Reads a file written with ";" and quotes back into rows of cells, the way a spreadsheet does.
QList<QStringList> leer(const QByteArray &datos) {
    QList<QStringList> filas;
    QStringList fila;
    QString celda;
    // comillas is true while inside a quoted cell, and only there are ";" and line breaks kept as
    // ordinary text.
    bool comillas = false;
    const QString texto = QString::fromUtf8(datos);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (comillas) {
            // Inside quotes, a doubled quote stands for one literal quote. The ++i skips its
            // second half, so two quotes in the data give a single quote in the cell.
            if (c == u'"' && i + 1 < texto.size() && texto[i + 1] == u'"') {
                celda += u'"';
                ++i;
            } else if (c == u'"') {
                comillas = false;
            } else {
                celda += c;
            }
        } else if (c == u'"') {
            comillas = true;
        } else if (c == u';') {
            fila << celda;
            celda.clear();
        } else if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') {
            fila << celda;
            filas << fila;
            fila.clear();
            celda.clear();
            ++i;
        } else {
            celda += c;
        }
    }
    return filas;
}

} // namespace

// The CSV export: cells survive a spreadsheet's reading and never run as formulas.
class TestPersonasCsv : public QObject {
    Q_OBJECT

private slots:
    // Each value goes into the first column and must read back as leido. Text with the separator,
    // quotes, \n or \r\n survives quoting unchanged. A value starting with =, +, -, @ or a tab
    // gets a leading apostrophe so it shows as text. An = further inside, or an empty value, is
    // left as it is.
    void cellsReadBack_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("leido");
        QTest::newRow("plain") << "Ana"
                               << "Ana";
        QTest::newRow("accents") << "Ñuñoa Gómez Muñoz"
                                 << "Ñuñoa Gómez Muñoz";
        QTest::newRow("separator") << "Pasarela; nivel 2"
                                   << "Pasarela; nivel 2";
        QTest::newRow("quotes") << "La \"Flaca\""
                                << "La \"Flaca\"";
        QTest::newRow("newline") << "línea 1\nlínea 2"
                                 << "línea 1\nlínea 2";
        QTest::newRow("crlf") << "a\r\nb"
                              << "a\r\nb";
        QTest::newRow("formula") << "=HYPERLINK(\"http://x\";\"y\")"
                                 << "'=HYPERLINK(\"http://x\";\"y\")";
        QTest::newRow("plus") << "+57 300 1234567"
                              << "'+57 300 1234567";
        QTest::newRow("minus") << "-2+3"
                               << "'-2+3";
        QTest::newRow("at") << "@SUM(A1)"
                            << "'@SUM(A1)";
        QTest::newRow("tab") << "\t=1"
                             << "'\t=1";
        QTest::newRow("inner equals") << "a=b"
                                      << "a=b";
        QTest::newRow("empty") << ""
                               << "";
    }
    void cellsReadBack() {
        QFETCH(QString, valor);
        QFETCH(QString, leido);
        // The apellidos value X checks that the second column is unaffected by whatever the first
        // cell holds.
        const QVariantMap p{{"nombres", valor}, {"apellidos", "X"}};
        const QByteArray datos = PersonasCsv::contenido(QJsonArray::fromVariantList({p}));
        // The export starts with these three bytes, and they are cut before parsing; otherwise
        // leer would put them into the first header cell.
        QVERIFY(datos.startsWith("\xEF\xBB\xBF"));
        const QList<QStringList> filas = leer(datos.mid(3));
        QCOMPARE(filas.size(), 2);
        QCOMPARE(filas[0], PersonasCsv::columnas());
        QCOMPARE(filas[1].size(), PersonasCsv::columnas().size());
        QCOMPARE(filas[1][0], leido);
        QCOMPARE(filas[1][1], QString("X"));
    }

    void rowsKeepTheirOrderAndFields() {
        const QVariantList personas{
            QVariantMap{{"nombres", "Elena"},
                        {"apellidos", "Mora"},
                        {"numero_identificacion", 1002},
                        {"roles", QVariantList{"modelo", "estudiante"}},
                        {"grupo_nombre", "Pasarela A"},
                        {"grupo_graduado", 1},
                        {"telefono", "3001"},
                        {"es_menor_edad", true},
                        {"foto_book_principal", "/b.jpg"},
                        {"es_new_face", 1},
                        {"division", ""}},
            QVariantMap{{"nombres", "Bruno"}, {"roles", "modelo"}, {"es_menor_edad", 1}}};
        const QList<QStringList> filas =
            leer(PersonasCsv::contenido(QJsonArray::fromVariantList(personas)).mid(3));
        // Three rows: the header, then one per record in input order.
        QCOMPARE(filas.size(), 3);
        // The roles list is joined with ", ", and numbers and flags come out as text. True in
        // es_menor_edad gives "Sí" in the tenth cell, where the second record's 1 gives "No".
        QCOMPARE(filas[1], (QStringList{"Elena", "Mora", "1002", "modelo, estudiante", "Pasarela A", "Sí", "",
                                        "3001", "", "Sí", "No", "Sí", "Sí", "Mujer"}));
        // Not a model: no new face or division; roles that are not a list are none; 1 is not "menor" here.
        QCOMPARE(filas[2], (QStringList{"Bruno", "", "", "", "", "", "", "", "", "No", "No", "No", "", ""}));
    }

    // Separators, reserved characters and control characters each become one "_". A leading run of
    // dots is removed and a trailing dot dropped; "../..secreto." becomes ".._..secreto.", then
    // "_..secreto". ".csv" is added unless the name already ends with it in any case, and a name
    // left empty falls back to personas.csv.
    void fileNames_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("plain") << "Personas 2026-12-15"
                               << "Personas 2026-12-15.csv";
        QTest::newRow("separators") << "a/b\\c:d"
                                    << "a_b_c_d.csv";
        QTest::newRow("reserved") << "x<y>|?*\""
                                  << "x_y_____.csv";
        QTest::newRow("control") << QString("a\nb\tc") << "a_b_c.csv";
        QTest::newRow("dots") << "../..secreto."
                              << "_..secreto.csv";
        QTest::newRow("hidden") << ".perfil"
                                << "perfil.csv";
        QTest::newRow("empty") << ""
                               << "personas.csv";
        QTest::newRow("only dots") << "..."
                                   << "personas.csv";
        QTest::newRow("already csv") << "lista.CSV"
                                     << "lista.CSV";
    }
    void fileNames() {
        QFETCH(QString, base);
        QFETCH(QString, nombre);
        QCOMPARE(PersonasCsv::nombreArchivo(base), nombre);
    }

    void exportedText() {
        // The singular is used only for exactly 1. Zero takes the plural, and large counts print
        // without any grouping separator.
        QCOMPARE(PersonasCsv::textoExportadas(1), QString("Exportada 1 persona"));
        QCOMPARE(PersonasCsv::textoExportadas(0), QString("Exportadas 0 personas"));
        QCOMPARE(PersonasCsv::textoExportadas(20000), QString("Exportadas 20000 personas"));
    }
};

QTEST_MAIN(TestPersonasCsv)
#include "tst_personas_csv.moc"
