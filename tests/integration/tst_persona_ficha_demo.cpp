// A person's whole life in the window against the demo server: created with every field through the
// form, read back from the server equal to what was typed, edited from the list (nothing the row
// lacked is lost), enrolled in a group and withdrawn from it.

#include "app_window.h"
#include "demo_server.h"
#include "item_find.h"
#include "keyboard.h"

#include "screens/personas/grupo_picker.h"
#include "screens/personas/persona_ficha.h"
#include "screens/personas/persona_form_screen.h"
#include "screens/personas/personas_screen.h"
#include "services/auth_service.h"
#include "services/http_client.h"
#include "services/ui.h"
#include "utils/record.h"

#include <QQuickItem>
#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {
// Each wait on the demo server gets up to 20 seconds.
constexpr int kWaitMs = 20000;
// This identification number is how the test finds the person it created among all records in the
// index.
const QString kDocumento = u"E2E-998877"_s;

QVariantMap leerFicha(qint64 id) {
    const auto respuesta = QCoro::waitFor(AuthService::instance().get(
        u"/desktop/personas/api/obtener_persona.php"_s, {{u"id"_s, QString::number(id)}}));
    return PersonaFicha::leerPersona(respuesta).value_or(QVariantMap());
}

// Scans only the rows currently shown, so it returns -1 both for an unknown id and for a row that
// is filtered out or not yet reloaded.
int filaDe(PersonasScreen *screen, qint64 id) {
    for (int i = 0; i < screen->mostradas(); ++i)
        if (record::entero(screen->modelo()->persona(i), u"id"_s) == id)
            return i;
    return -1;
}

// The stored record read as the form's body reads it: flat guardian and emergency fields.
QString almacenado(const QVariantMap &r, const QString &clave) {
    // A flat key such as "acudiente_nombre" is read from the nested map: the prefix "acudiente"
    // has 9 characters, so mid(10) gives "nombre", which is read from r["acudiente"]. Keys with
    // neither prefix are read from the top level.
    for (const QString &objeto : {u"acudiente"_s, u"emergencia"_s})
        if (clave.startsWith(objeto + u'_'))
            return record::texto(r.value(objeto).toMap(), clave.mid(objeto.size() + 1));
    return record::texto(r, clave);
}
} // namespace

// A single slot runs create, read back, edit, enrol and withdraw in order, because each step works
// on the record the step before it left on the demo server.
class TestPersonaFichaDemo : public QObject {
    Q_OBJECT

    DemoServer m_server;

private slots:
    void initTestCase() { QVERIFY2(AppWindow::startAgainst(m_server), qPrintable(m_server.errorString())); }

    void crearLeerEditarMatricularRetirar() {
        AppWindow app;
        QVERIFY(app.open());
        QVERIFY(app.signIn(u"admin@velmora.co"_s, u"velmora2025"_s, kWaitMs));
        PersonasScreen *lista = app.openSection<PersonasScreen>(Section::Personas);
        QVERIFY(lista);
        QTRY_VERIFY_WITH_TIMEOUT(lista->total() > 0, kWaitMs);
        const int total = lista->total();
        QQuickWindow *w = app.window();

        // A form with unsaved changes asks before Escape closes it; without changes it closes at once.
        lista->nuevaPersona();
        // With nothing typed yet, the first Escape closes the form without asking anything.
        QTRY_COMPARE(app.currentView(), u"PersonaFormScreenView"_s);
        QTest::keyClick(w, Qt::Key_Escape);
        QTRY_COMPARE(app.currentView(), u"MainScreenView"_s);
        lista->nuevaPersona();
        QTRY_COMPARE(app.currentView(), u"PersonaFormScreenView"_s);
        // One typed field is enough to make the form count as changed, so the next Escape asks
        // first.
        app.find<PersonaFormScreen>()->setTexto("nombres", "Borrador");
        QSignalSpy preguntas(&Ui::instance(), &Ui::confirmRequested);
        QTest::keyClick(w, Qt::Key_Escape);
        QTRY_COMPARE(preguntas.count(), 1);
        QCOMPARE(preguntas.first().at(1).toString(), QString("¿Descartar los cambios?"));
        QCOMPARE(app.currentView(), u"PersonaFormScreenView"_s);
        Ui::instance().closeTop(true); // "Descartar"
        QTRY_COMPARE(app.currentView(), u"MainScreenView"_s);
        // The total is unchanged, so discarding saved nothing.
        QCOMPARE(lista->total(), total);

        // Create, every field.
        lista->nuevaPersona();
        QTRY_COMPARE(app.currentView(), u"PersonaFormScreenView"_s);
        PersonaFormScreen *form = app.find<PersonaFormScreen>();
        QVERIFY(form);
        QTRY_VERIFY_WITH_TIMEOUT(!form->loadingGrupos(), kWaitMs);
        // At least three entries are needed so that index 1 exists for elegirGrupo and the picker
        // later has a group other than the first one.
        QVERIFY2(form->gruposEntradas().size() >= 3, "the demo needs two active groups");
        // A birth date 15 years back makes the person a minor; the server returns that as division
        // "Adolescente" with es_menor_edad set.
        form->setFecha(QDate::currentDate().addYears(-15).toString("yyyy-MM-dd"));
        const QVariantMap textos{{"nombres", "Ana Lucía"},
                                 {"apellidos", "Prueba Completa"},
                                 {"numero_identificacion", kDocumento},
                                 {"ciudad", "Medellín"},
                                 {"correo", "ana.e2e@correo.co"},
                                 {"telefono", "+57 300 111 2233"},
                                 {"estatura", "174"},
                                 {"peso", "55,5"},
                                 {"talla_camisa", "S"},
                                 {"talla_pantalon", "8"},
                                 {"talla_calzado", "37"},
                                 {"talla_ropa_interior", "M"},
                                 {"talla_pecho", "86"},
                                 {"talla_cintura", "61"},
                                 {"talla_cadera", "90"},
                                 {"tono_piel", "oliva clara"},
                                 {"restricciones_alimentarias", "Vegana"},
                                 {"alergias", "Polen"},
                                 {"instagram", "@ana.e2e"},
                                 {"tiktok", "@ana_e2e"},
                                 {"book_url", "https://book.example/ana"},
                                 {"acudiente_nombre", "Marta Prueba"},
                                 {"acudiente_telefono", "3001234567"},
                                 {"acudiente_correo", "marta@correo.co"},
                                 {"emergencia_nombre", "Luis Prueba"},
                                 {"emergencia_telefono", "3007654321"},
                                 {"otro_idioma", "quechua"}};
        for (auto it = textos.cbegin(); it != textos.cend(); ++it)
            form->setTexto(it.key(), it.value().toString());
        // Options are chosen by position; the trailing comments name the option each index is
        // expected to be.
        form->elegirTipo(6);                            // Pasaporte
        form->elegirPais(4);                            // Perú
        form->elegirDisponibilidad(2);                  // Media
        form->elegirOpcion("color_ojos", 3);            // Miel
        form->elegirOpcion("color_cabello", 4);         // Rubio
        form->elegirOpcion("emergencia_parentesco", 1); // Padre
        form->alternarIdioma("Inglés");
        form->alternarIdioma("Español");
        form->setTieneRestricciones(true);
        form->setTieneAlergias(true);
        form->setViaja(true);
        form->setNewFace(true);
        form->setEsModelo(true);
        form->setEsEstudiante(true);
        form->elegirGrupo(1);
        const qint64 grupoInicial = record::entero(form->gruposEntradas().at(1).toMap(), "id").value_or(0);
        form->aplicarEstatura();
        form->aplicarPeso();
        const Http::Fields enviado = form->cuerpo();
        // The body's first field is the id, and "0" marks a person not yet created.
        QCOMPARE(enviado.first().second, QString("0"));
        QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), u"MainScreenView"_s, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(lista->total(), total + 1, kWaitMs);

        // Read back: the stored record equals what was typed.
        qint64 id = 0;
        // The full index is searched, not only the shown rows, and the unique identification
        // number picks out the new record.
        for (qsizetype i = 0; i < lista->indice()->size(); ++i)
            if (record::texto(lista->indice()->persona(i), "numero_identificacion") == kDocumento)
                id = lista->indice()->id(i);
        QVERIFY(id > 0);
        const QVariantMap ficha = leerFicha(id);
        QVERIFY(!ficha.isEmpty());
        // Every field sent must come back unchanged, with the flat guardian and emergency keys
        // read from their nested objects. The id, roles, flags and group are stored in another
        // form, so they are skipped here and checked one by one below.
        for (const auto &[clave, valor] : enviado) {
            if (clave == "id" || clave == "roles[]" || clave == "es_menor_edad" || clave == "es_new_face" ||
                clave == "disponibilidad_viajar" || clave == "grupo_id")
                continue;
            QVERIFY2(almacenado(ficha, clave) == valor,
                     qPrintable(clave + ": " + almacenado(ficha, clave) + " ≠ " + valor));
        }
        QCOMPARE(record::texto(ficha, "estatura"), QString("1.74"));
        // Because instagram is also part of the loop above, the body must already hold this full
        // URL, and the language list must already include the "otro_idioma" entry.
        QCOMPARE(record::texto(ficha, "instagram"), QString("https://www.instagram.com/ana.e2e"));
        QCOMPARE(record::texto(ficha, "idiomas"), QString("Español, Inglés, quechua"));
        QCOMPARE(record::texto(ficha, "division"), QString("Adolescente"));
        QVERIFY(record::flag(ficha, "es_menor_edad", record::siCualquiera));
        QVERIFY(record::flag(ficha, "es_new_face", record::siCualquiera));
        QVERIFY(record::flag(ficha, "disponibilidad_viajar", record::siCualquiera));
        // Two roles were chosen, model and student.
        QCOMPARE(record::textos(ficha, "roles").size(), 2);
        QCOMPARE(record::entero(ficha, "grupo_id"), std::optional<qint64>(grupoInicial));

        // Edit from the list: the row lacks tiktok and the sizes; only the city changes.
        const int fila = filaDe(lista, id);
        QVERIFY(fila >= 0);
        QVERIFY(!lista->modelo()->persona(fila).contains("tiktok"));
        lista->opcion(id, "edit");
        QTRY_COMPARE(app.currentView(), u"PersonaFormScreenView"_s);
        PersonaFormScreen *edit = app.find<PersonaFormScreen>();
        QTRY_VERIFY_WITH_TIMEOUT(!edit->loadingFull(), kWaitMs);
        QVERIFY(!edit->cargaFallida());
        QVERIFY(!edit->hayCambios());
        // The city is typed through the keyboard into the field found by its object name, so the
        // real input path marks the change.
        QQuickItem *ciudad = ItemFind::byName(qobject_cast<QQuickItem *>(edit->parent()), u"input_ciudad"_s);
        QVERIFY(ciudad);
        ciudad->forceActiveFocus();
        // Ctrl+A selects the old "Medellín" so that the typed text replaces it instead of being
        // appended.
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        Keyboard::sendText(w, "Cali");
        QTRY_COMPARE(edit->valores().value("ciudad").toString(), QString("Cali"));
        QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), u"MainScreenView"_s, kWaitMs);
        const QVariantMap editada = leerFicha(id);
        QCOMPARE(record::texto(editada, "ciudad"), QString("Cali"));
        // Apart from the city, and edad, which is left out of the comparison, every stored value
        // must equal what was read after creation.
        for (auto it = ficha.cbegin(); it != ficha.cend(); ++it)
            if (it.key() != "ciudad" && it.key() != "edad")
                QVERIFY2(editada.value(it.key()) == it.value(), qPrintable(it.key()));

        // Enrol in another active group, then withdraw.
        QTRY_VERIFY_WITH_TIMEOUT(filaDe(lista, id) >= 0 && !lista->loading(), kWaitMs);
        // The spies are created before the action, so that the picker sheet and the move dialog
        // are both counted.
        QSignalSpy sheets(&Ui::instance(), &Ui::sheetRequested);
        QSignalSpy dialogs(&Ui::instance(), &Ui::confirmRequested);
        lista->opcion(id, "asignar");
        QTRY_COMPARE(sheets.count(), 1);
        QTRY_VERIFY(app.find<GrupoPicker>());
        GrupoPicker *picker = app.find<GrupoPicker>();
        QTRY_VERIFY_WITH_TIMEOUT(!picker->loading(), kWaitMs);
        QVariantMap otro;
        // Any group whose id differs from the starting group will do; when there are several, the
        // last one in the list is kept.
        for (const QVariant &g : picker->grupos())
            if (record::entero(g.toMap().value("grupo").toMap(), "id") != grupoInicial)
                otro = g.toMap().value("grupo").toMap();
        QVERIFY(!otro.isEmpty());
        // Closing the top sheet with a group map answers the picker with that group.
        Ui::instance().closeTop(otro);
        QTRY_COMPARE(dialogs.count(), 1);
        // Because the person already belongs to the starting group, the confirmation warns that
        // one person will be moved.
        QVERIFY(dialogs.first().at(2).toString().contains("1 está en otro grupo y se moverá"));
        Ui::instance().closeTop(true);
        QTRY_COMPARE_WITH_TIMEOUT(record::entero(leerFicha(id), "grupo_id"), record::entero(otro, "id"),
                                  kWaitMs);

        // Before withdrawing, the shown row must carry the new group too, so that "retirar" acts
        // on the refreshed row.
        QTRY_VERIFY_WITH_TIMEOUT(filaDe(lista, id) >= 0 && !lista->loading() &&
                                     record::entero(lista->modelo()->persona(filaDe(lista, id)),
                                                    "grupo_id") == record::entero(otro, "id"),
                                 kWaitMs);
        lista->opcion(id, "retirar");
        QTRY_COMPARE(sheets.count(), 2);
        // Withdrawing opens a sheet, not a confirm dialog; the sheet is answered with true below.
        QCOMPARE(sheets.last().at(1).toString(), QString("personas/RetirarGrupoView"));
        Ui::instance().closeTop(true);
        // After the withdrawal, the record read back has no group id.
        QTRY_VERIFY_WITH_TIMEOUT(!record::entero(leerFicha(id), "grupo_id"), kWaitMs);
    }
};

QTEST_MAIN(TestPersonaFichaDemo)
#include "tst_persona_ficha_demo.moc"
