// The users section's rules: search over name, e-mail, role code and label; the card's initials and
// role pill; the grid's columns; the texts of delete and resend; reading answers and the cache.

#include "screens/usuarios/usuarios_lista_modelo.h"
#include "screens/usuarios/usuarios_reglas.h"
#include "services/http_client.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {
// Builds a user map in which every user has id 1. rol_label is stored only when label is valid, so
// an empty string "" stores an empty label, while the default or an explicit QVariant() leaves the
// key out. The pill rows rely on both cases.
QVariantMap u(const QString &nombre, const QString &email, const QString &rol, const QVariant &label = {}) {
    QVariantMap m{{"id", 1}, {"nombre", nombre}, {"email", email}, {"rol", rol}};
    if (label.isValid())
        m.insert("rol_label", label);
    return m;
}

// Four users cover a label, no label (Lucía), and an invalid label (Pedro, which ends up with no
// key at all). Carlos and Lucía share the code "docente" but only Carlos has a label, so a code
// search finds both and a label search finds only Carlos.
const QVariantList kEquipo{
    u("Ana Ríos", "ana@velmora.co", "admin", "Administrador"),
    u("Carlos Gómez", "carlos.gomez@velmora.co", "docente", "Profesor de pasarela"),
    u("Lucía Mejía", "lucia@agencia.com", "docente"),
    u("Pedro Pérez", "pedro@velmora.co", "coordinador", QVariant()),
};

// Reduces a result list to its "nombre" values in order, so each comparison checks both which
// users matched and that filtrar keeps the input order.
QStringList nombres(const QVariantList &lista) {
    QStringList out;
    for (const QVariant &v : lista)
        out << v.toMap().value("nombre").toString();
    return out;
}
} // namespace

class TestUsuariosReglas : public QObject {
    Q_OBJECT

private slots:
    // Expected names are listed in kEquipo order. The rows show that filtrar trims the query and
    // ignores case: "  ADMIN " reaches Ana through her code "admin" even though her e-mail lacks
    // it. An empty or blank query returns every user, and the query is matched against the e-mail,
    // the code and the label as well as the name.
    void search_data() {
        QTest::addColumn<QString>("busqueda");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("empty shows all")
            << "" << QStringList{"Ana Ríos", "Carlos Gómez", "Lucía Mejía", "Pedro Pérez"};
        QTest::newRow("blanks only show all")
            << "   " << QStringList{"Ana Ríos", "Carlos Gómez", "Lucía Mejía", "Pedro Pérez"};
        QTest::newRow("role code finds teachers whatever their label")
            << "docente" << QStringList{"Carlos Gómez", "Lucía Mejía"};
        QTest::newRow("role label") << "profesor" << QStringList{"Carlos Gómez"};
        QTest::newRow("part of an e-mail") << "gomez@vel" << QStringList{"Carlos Gómez"};
        QTest::newRow("an e-mail domain") << "agencia.com" << QStringList{"Lucía Mejía"};
        QTest::newRow("capitals and blanks around") << "  ADMIN " << QStringList{"Ana Ríos"};
        QTest::newRow("a user without label is found by its code")
            << "coordinador" << QStringList{"Pedro Pérez"};
        QTest::newRow("accents count as typed") << "lucía" << QStringList{"Lucía Mejía"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }
    // QCOMPARE on string lists is order-sensitive, so a filter that reorders users fails here even
    // when it finds the right ones.
    void search() {
        QFETCH(QString, busqueda);
        QFETCH(QStringList, found);
        QCOMPARE(nombres(UsuariosReglas::filtrar(kEquipo, busqueda)), found);
    }

    // "nombre" is null and "email" is the integer 42. coincide must turn values into text, so 42
    // matches "42", while the null reads as empty and never as the word "null". With no rol and no
    // rol_label, rolTexto gives an empty string.
    void missingValuesReadAsEmpty() {
        const QVariantMap bare{{"id", 9}, {"nombre", QVariant()}, {"email", 42}};
        QVERIFY(UsuariosReglas::coincide(bare, "42"));
        QVERIFY(!UsuariosReglas::coincide(bare, "null"));
        QCOMPARE(UsuariosReglas::rolTexto(bare), QString());
    }

    // rolTexto upper-cases the label and falls back to the code when the label is missing or
    // empty. Upper-casing keeps accents, so "Recepción" becomes "RECEPCIÓN". The icon rows pin
    // admin to shield, docente to school and recepcion to person.
    void pill_data() {
        QTest::addColumn<QVariantMap>("usuario");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::newRow("label") << u("A", "a@b.co", "admin", "Administrador") << "ADMINISTRADOR"
                               << "shield";
        QTest::newRow("no label: the code") << u("A", "a@b.co", "docente") << "DOCENTE"
                                            << "school";
        QTest::newRow("empty label: the code") << u("A", "a@b.co", "docente", "") << "DOCENTE"
                                               << "school";
        QTest::newRow("other role") << u("A", "a@b.co", "recepcion", "Recepción") << "RECEPCIÓN"
                                    << "person";
    }
    void pill() {
        QFETCH(QVariantMap, usuario);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QCOMPARE(UsuariosReglas::rolTexto(usuario), text);
        // rolIcono receives only the code string, so a label can never change the icon.
        QCOMPARE(UsuariosReglas::rolIcono(usuario.value("rol").toString()), icon);
    }

    // Initials are the upper-cased first letters of the first two words. Runs of blanks count as
    // one separator, and leading or trailing blanks are ignored. For example, "  Ana   Ríos "
    // splits into Ana and Ríos, giving "AR". An empty or blank name gives "?".
    void initials_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("initials");
        QTest::newRow("two words") << "ana ríos"
                                   << "AR";
        QTest::newRow("three words: the first two") << "María José Pérez"
                                                    << "MJ";
        QTest::newRow("one word") << "Ana"
                                  << "A";
        QTest::newRow("blanks around and between") << "  Ana   Ríos "
                                                   << "AR";
        QTest::newRow("accented first letter") << "álvaro úsuga"
                                               << "ÁÚ";
        QTest::newRow("nothing") << ""
                                 << "?";
        QTest::newRow("blanks only") << "   "
                                     << "?";
    }
    void initials() {
        QFETCH(QString, nombre);
        QFETCH(QString, initials);
        QCOMPARE(UsuariosReglas::iniciales(nombre), initials);
    }

    // The rows pin the column count at fixed widths: 300 gives 1, 680 gives 2, 1200 gives 3, and
    // 1500 gives 4. 2000 stays at 4, so 4 is the ceiling. A non-wide layout gives 1 at any width,
    // and a width of 0 also gives 1. Changing the breakpoints in columnas must keep these points.
    void columns_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("columns");
        QTest::newRow("1200 wide") << 1200.0 << true << 3;
        QTest::newRow("1500 wide") << 1500.0 << true << 4;
        QTest::newRow("2000 wide: still 4") << 2000.0 << true << 4;
        QTest::newRow("300 wide: at least 1") << 300.0 << true << 1;
        QTest::newRow("680 wide") << 680.0 << true << 2;
        QTest::newRow("narrow, 2000 units") << 2000.0 << false << 1;
        QTest::newRow("unknown width") << 0.0 << true << 1;
    }
    void columns() {
        QFETCH(double, width);
        QFETCH(bool, wide);
        QFETCH(int, columns);
        QCOMPARE(UsuariosReglas::columnas(width, wide), columns);
    }

    // The name is quoted inside the question. An empty name is replaced by "este usuario" within
    // the same quotes, so the sentence never shows empty quotes.
    void deleteText() {
        QCOMPARE(UsuariosReglas::textoEliminar("Ana Ríos"),
                 QString("¿Eliminar a \"Ana Ríos\"? Esta acción no se puede deshacer."));
        QCOMPARE(UsuariosReglas::textoEliminar(""),
                 QString("¿Eliminar a \"este usuario\"? Esta acción no se puede deshacer."));
    }

    // Both notices read the same answer. Success needs "ok" to be the boolean true; the string
    // "true" counts as failure. On success, the invitation notice uses "msg" when present and
    // otherwise its own default, while the delete notice always shows its fixed text. On failure,
    // both show "error" when present, and otherwise each falls back to its own default.
    void notices_data() {
        QTest::addColumn<QVariantMap>("answer");
        QTest::addColumn<QString>("invitacion");
        QTest::addColumn<QString>("eliminar");
        QTest::addColumn<bool>("exito");
        QTest::newRow("ok with msg") << QVariantMap{{"ok", true}, {"msg", "Invitación enviada a ana@x.co"}}
                                     << "Invitación enviada a ana@x.co"
                                     << "Usuario eliminado" << true;
        QTest::newRow("ok without msg") << QVariantMap{{"ok", true}} << "Invitación enviada"
                                        << "Usuario eliminado" << true;
        QTest::newRow("refused with error")
            << QVariantMap{{"ok", false}, {"error", "Esta cuenta ya está activa"}}
            << "Esta cuenta ya está activa"
            << "Esta cuenta ya está activa" << false;
        QTest::newRow("refused without error") << QVariantMap{{"ok", false}} << "No se pudo enviar"
                                               << "Error" << false;
        QTest::newRow("ok as the text true is no success")
            << QVariantMap{{"ok", "true"}} << "No se pudo enviar"
            << "Error" << false;
    }
    void notices() {
        QFETCH(QVariantMap, answer);
        QFETCH(QString, invitacion);
        QFETCH(QString, eliminar);
        QFETCH(bool, exito);
        QCOMPARE(UsuariosReglas::avisoInvitacion(answer).texto, invitacion);
        QCOMPARE(UsuariosReglas::avisoInvitacion(answer).exito, exito);
        QCOMPARE(UsuariosReglas::avisoEliminar(answer).texto, eliminar);
        QCOMPARE(UsuariosReglas::avisoEliminar(answer).exito, exito);
    }

    // A usuarios value of -1 means leerRespuesta must return no value. A list is accepted only
    // with status 200, a JSON body and "ok" exactly true; the number 1 is refused. A missing
    // "usuarios" still gives an empty list, and "roles" that is missing or is an array gives an
    // empty role table.
    void answers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("usuarios"); // -1: refused
        QTest::addColumn<int>("roles");
        QTest::newRow("good") << 200
                              << QByteArray(
                                     R"({"ok":true,"usuarios":[{"id":1},{"id":2}],"roles":{"admin":"A"}})")
                              << 2 << 1;
        QTest::newRow("no roles") << 200 << QByteArray(R"({"ok":true,"usuarios":[{"id":1}]})") << 1 << 0;
        QTest::newRow("roles not an object")
            << 200 << QByteArray(R"({"ok":true,"usuarios":[],"roles":[]})") << 0 << 0;
        QTest::newRow("no list") << 200 << QByteArray(R"({"ok":true})") << 0 << 0;
        QTest::newRow("refused") << 200 << QByteArray(R"({"ok":false,"error":"Solo administradores"})") << -1
                                 << 0;
        QTest::newRow("ok 1 is not true") << 200 << QByteArray(R"({"ok":1,"usuarios":[]})") << -1 << 0;
        QTest::newRow("status 500") << 500 << QByteArray(R"({"ok":true,"usuarios":[]})") << -1 << 0;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << -1 << 0;
    }
    void answers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, usuarios);
        QFETCH(int, roles);
        // Only status and body are set. Every row therefore depends on these two fields alone.
        HttpResponse response;
        response.status = status;
        response.body = body;
        const auto lista = UsuariosReglas::leerRespuesta(response);
        // Comparing has_value with usuarios >= 0 lets a row with 0 check an accepted but empty
        // answer, which is distinct from a refusal.
        QCOMPARE(lista.has_value(), usuarios >= 0);
        if (lista) {
            QCOMPARE(lista->usuarios.size(), usuarios);
            QCOMPARE(lista->roles.size(), roles);
        }
        // An absent response yields no list, whatever the rows above contain.
        QVERIFY(!UsuariosReglas::leerRespuesta(std::nullopt));
    }

    // The role table keeps the order the server wrote it in, which the decoded object has lost.
    void roleTableInTheServersOrder_data() {
        // Roles come back as a list of maps with "codigo" and "label", in the order the text lists
        // them. A non-string label is turned into text, so 2 becomes "2". A "roles" key nested
        // inside a user does not leak into the table. A repeated code keeps its first position but
        // takes its last label: b, a, b gives b → "Be", then a → "A".
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("not by code")
            << QByteArray(
                   R"({"ok":true,"usuarios":[],"roles":{"docente":"Docente","admin":"Administrador"}})")
            << QStringList{"docente", "admin"} << QStringList{"Docente", "Administrador"};
        QTest::newRow("after a list that names roles too")
            << QByteArray(
                   R"({"ok":true,"usuarios":[{"rol":"admin","roles":{"a":1}}],"roles":{"z":"Zeta","a":2}})")
            << QStringList{"z", "a"} << QStringList{"Zeta", "2"};
        QTest::newRow("a code written twice: one entry, the last label")
            << QByteArray(R"({"ok":true,"roles":{"b":"B","a":"A","b":"Be"}})") << QStringList{"b", "a"}
            << QStringList{"Be", "A"};
    }
    void roleTableInTheServersOrder() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, codigos);
        QFETCH(QStringList, labels);
        HttpResponse response;
        response.status = 200;
        response.body = body;
        // The status is fixed at 200, so only the body decides the outcome.
        const auto lista = UsuariosReglas::leerRespuesta(response);
        QVERIFY(lista);
        QStringList leidos, etiquetas;
        for (const QVariant &rol : lista->roles) {
            leidos << rol.toMap().value("codigo").toString();
            etiquetas << rol.toMap().value("label").toString();
        }
        QCOMPARE(leidos, codigos);
        QCOMPARE(etiquetas, labels);
    }

    // Passing entradaCache into leerCache returns the same users and the same role list, in order.
    void cacheEntry() {
        const QVariantList roles{QVariantMap{{"codigo", "docente"}, {"label", "Docente"}},
                                 QVariantMap{{"codigo", "admin"}, {"label", "Administrador"}}};
        const UsuariosReglas::Lista lista{kEquipo, roles};
        const auto back = UsuariosReglas::leerCache(UsuariosReglas::entradaCache(lista));
        QVERIFY(back);
        QCOMPARE(back->usuarios, kEquipo);
        QCOMPARE(back->roles, roles); // in its order
        // A copy that keeps the table as an object (code → label) still gives it.
        const auto older = UsuariosReglas::leerCache(
            QVariantMap{{"roles", QVariantMap{{"docente", "Docente"}, {"admin", "Administrador"}}}});
        QVERIFY(older);
        QCOMPARE(older->roles.size(), 2);
        QCOMPARE(older->roles.value(0).toMap().value("codigo").toString(), QString("admin"));
        // A non-list "usuarios" still yields a value, with empty users and roles. An input that is
        // not a map, whether a list or an invalid QVariant, yields none.
        const auto empty = UsuariosReglas::leerCache(QVariantMap{{"usuarios", "no"}});
        QVERIFY(empty);
        QVERIFY(empty->usuarios.isEmpty());
        QVERIFY(empty->roles.isEmpty());
        QVERIFY(!UsuariosReglas::leerCache(QVariantList{}));
        QVERIFY(!UsuariosReglas::leerCache(QVariant()));
    }

    // What a screen reader says for a card and for its options button, from the model by the names the
    // view binds.
    void spokenSummary_data() {
        // The summary joins the name, the role text and the e-mail with ", ", leaving out parts
        // that are missing. Here the role text is the label or the raw code, not upper-cased as in
        // the pill. A missing name reads "Sin nombre" in the summary and "sin nombre" in the menu
        // text.
        QTest::addColumn<QVariantMap>("usuario");
        QTest::addColumn<QString>("resumen");
        QTest::addColumn<QString>("menu");
        QTest::newRow("role label") << kEquipo.at(1).toMap()
                                    << "Carlos Gómez, Profesor de pasarela, carlos.gomez@velmora.co"
                                    << "Más opciones de Carlos Gómez";
        QTest::newRow("role code without a label")
            << kEquipo.at(2).toMap() << "Lucía Mejía, docente, lucia@agencia.com"
            << "Más opciones de Lucía Mejía";
        QTest::newRow("no name, no mail")
            << QVariantMap{{"id", 3}, {"rol", "admin"}, {"rol_label", "Administrador"}}
            << "Sin nombre, Administrador"
            << "Más opciones de sin nombre";
    }
    void spokenSummary() {
        QFETCH(QVariantMap, usuario);
        QFETCH(QString, resumen);
        QFETCH(QString, menu);
        UsuariosListaModelo model;
        model.setUsuarios({usuario});
        // Roles are looked up by their exposed names, as the QML binds them. key(..., -1) returns
        // -1 for an unknown name, so data() returns nothing and the comparison fails rather than
        // crashing.
        const QHash<int, QByteArray> roles = model.roleNames();
        QCOMPARE(model.data(model.index(0), roles.key("resumen", -1)).toString(), resumen);
        QCOMPARE(model.data(model.index(0), roles.key("nombreMenu", -1)).toString(), menu);
    }

    void modelShowsTheCards() {
        UsuariosListaModelo model;
        // The tester is constructed before setUsuarios so that it sees both resets below and
        // checks the model's signals and counts for each.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setUsuarios(kEquipo);
        QCOMPARE(model.rowCount(), 4);
        const QModelIndex first = model.index(0);
        QCOMPARE(model.data(first, UsuariosListaModelo::InicialesRole).toString(), QString("AR"));
        QCOMPARE(model.data(first, UsuariosListaModelo::RolTextoRole).toString(), QString("ADMINISTRADOR"));
        QCOMPARE(model.data(model.index(2), UsuariosListaModelo::RolTextoRole).toString(),
                 QString("DOCENTE"));
        // setUsuarios replaces the whole list. A user with only an id shows "—" as its name and
        // "?" as its initials. usuario(row) returns an empty map for a row past the end, as index
        // 5 of a single row shows.
        model.setUsuarios({QVariantMap{{"id", 3}}});
        QCOMPARE(model.data(model.index(0), UsuariosListaModelo::NombreRole).toString(), QString("—"));
        QCOMPARE(model.data(model.index(0), UsuariosListaModelo::InicialesRole).toString(), QString("?"));
        QCOMPARE(model.usuario(0).value("id").toInt(), 3);
        QVERIFY(model.usuario(5).isEmpty());
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestUsuariosReglas)
#include "tst_usuarios_reglas.moc"
