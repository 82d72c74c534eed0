// The portal profile editor against a scripted portal: the exact "perfil" request, the messages, the
// reload after a success, failures that keep every edit (refused, dropped connection, broken answer),
// checks that send nothing, the change tracking seen from the screen, and leaving the section with
// unsaved edits.

#include "scripted_ui.h"
#include "service_session.h"
#include "stores.h"
#include "test_data.h"

#include "screens/portal/portal_perfil_screen.h"
#include "screens/portal/portal_shell.h"
#include "services/app_config.h"
#include "services/portal_auth_service.h"
#include "services/view_registry.h"

#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// Checks the portal profile screen against a scripted server. Each test builds a
// PortalPerfilScreen from a stored profile record and edits it with setTexto and the other
// setters. It then checks the dirty state, the single "perfil" POST, the toasts and whether the
// reload callback ran. screen() passes a reload coroutine that only counts its calls in
// m_recargas, so reloads are checked without loading anything. The last tests place the screen
// under a PortalShell to cover section changes and signing out with unsaved edits, and also the
// screen's own close check. kWaitMs bounds each event-loop wait.
constexpr int kWaitMs = 10000;

} // namespace

class TestPortalPerfil : public QObject, PortalSession {
    Q_OBJECT

    std::unique_ptr<ScriptedUi> m_ui;
    // Zeroed in init, so each test counts only its own reloads.
    int m_recargas = 0;

    // The record set here is the baseline that dirty compares against: a freshly filled screen is
    // clean.
    std::unique_ptr<PortalPerfilScreen> screen(const QVariantMap &persona) {
        auto s = std::make_unique<PortalPerfilScreen>(m_portal.get(), [this]() -> QCoro::Task<> {
            ++m_recargas;
            co_return;
        });
        s->setPersona(persona);
        return s;
    }

private slots:
    void initTestCase() {
        TestStores::reset();
        qRegisterMetaType<FakeResponse>();
    }
    void init() {
        startPortal();
        // Fixed prefixes make an instagram handle expand to a known address in the POST.
        AppConfig::instance().setSocialPrefixes(u"https://www.instagram.com/"_s,
                                                u"https://www.tiktok.com/@"_s);
        m_ui = std::make_unique<ScriptedUi>();
        m_recargas = 0;
        QVERIFY(signInPortal());
    }
    void cleanup() {
        m_ui.reset();
        stopPortal();
        TestStores::reset();
    }

    void saveSendsTheProfileAndReloads() {
        auto s = screen(TestData::map("portal/perfil_completo.json"));
        QVERIFY(!s->dirty());
        // The height is typed in centimetres and sent in metres, so 168 goes out as estatura=1.68.
        s->setTexto(u"estatura"_s, u"168"_s);
        s->setTexto(u"instagram"_s, u"@laura.nueva"_s);
        // The toggled language joins the comma-separated idiomas list that is sent.
        s->alternarIdioma(u"Alemán"_s);
        QVERIFY(s->dirty());
        // The answer is delayed 300 ms, so the in-flight state and the "Guardando…" label can be
        // seen.
        m_fake->onNext("perfil", FakeResponse::json(R"({"ok":true,"msg":"Perfil actualizado"})").delay(300));
        QSignalSpy saving(s.get(), &PortalPerfilScreen::savingChanged);
        s->guardar();
        QVERIFY(s->saving());
        QCOMPARE(s->textoGuardar(), u"Guardando…"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!s->saving(), kWaitMs);
        QCOMPARE(s->textoGuardar(), u"Guardar cambios"_s);
        const QList<FakeRequest> posts = m_fake->requestsOf("perfil");
        QCOMPARE(posts.size(), 1);
        // Every field is sent, changed or not, in a fixed order, with an empty one as "key=" and
        // the travel switch as 1. The action name and the csrf token come last.
        QCOMPARE(posts.first().formFields(),
                 (QStringList{"nombres=Laura",
                              "apellidos=Gómez Restrepo",
                              "telefono=+57 300 111 2233",
                              "fecha_nacimiento=2001-03-05",
                              "pais_nacionalidad=Colombia",
                              "ciudad=Medellín",
                              "idiomas=Español, Inglés, Francés, Alemán, Mandarín",
                              "estatura=1.68",
                              "peso=55",
                              "talla_camisa=S",
                              "talla_pantalon=8",
                              "talla_calzado=37",
                              "talla_ropa_interior=S",
                              "talla_pecho=86",
                              "talla_cintura=62",
                              "talla_cadera=90",
                              "color_ojos=Cafés",
                              "color_cabello=Castaño oscuro",
                              "tono_piel=Aceitunada",
                              "restricciones_alimentarias=",
                              "alergias=penicilina",
                              "disponibilidad_tiempo=media",
                              "disponibilidad_viajar=1",
                              "instagram=https://www.instagram.com/laura.nueva",
                              "tiktok=",
                              "emergencia_nombre=Marta Restrepo",
                              "emergencia_parentesco=Madre",
                              "emergencia_telefono=3104445566",
                              "accion=perfil",
                              "csrf=tok-1"}));
        // A success runs the reload callback once and leaves the screen clean.
        QTRY_COMPARE_WITH_TIMEOUT(m_recargas, 1, kWaitMs);
        QVERIFY(!s->dirty());
        QCOMPARE(m_ui->messages.last().text, u"Perfil actualizado"_s);
        // The handle became the profile address in the field too.
        QCOMPARE(s->valores().value("instagram").toString(), u"https://www.instagram.com/laura.nueva"_s);
    }

    // There are four failures, each with its toast. The server's error text is shown as is. A
    // refusal without text gets a fixed fallback. A drop gets a connection error. A non-JSON 500
    // answer is reported with its status code.
    void aFailedSaveKeepsEveryEdit_data() {
        QTest::addColumn<FakeResponse>("respuesta");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("refused") << FakeResponse::json(
                                        R"({"ok":false,"error":"La fecha de nacimiento no es válida"})")
                                 << "La fecha de nacimiento no es válida";
        QTest::newRow("refused without text")
            << FakeResponse::json(R"({"ok":false})") << "No se pudo guardar";
        QTest::newRow("connection dropped") << FakeResponse::drop() << "Error de conexión";
        QTest::newRow("broken answer")
            << FakeResponse::html("<h1>Fatal</h1>", 500) << "Error del servidor (500)";
    }
    void aFailedSaveKeepsEveryEdit() {
        QFETCH(FakeResponse, respuesta);
        QFETCH(QString, mensaje);
        auto s = screen(TestData::map("portal/perfil_completo.json"));
        // A text field, a switch and a date are edited, so each kind is checked to survive a
        // failure.
        s->setTexto(u"ciudad"_s, u"Envigado"_s);
        s->setDispViajar(false);
        s->setFecha(u"2000-01-02"_s);
        m_fake->onNext("perfil", respuesta);
        // A dropped POST is sent once more by the network layer before it reports the failure.
        if (respuesta.dropConnection)
            m_fake->onNext("perfil", respuesta);
        s->guardar();
        // A drop produces two POSTs because of the retry, and every other outcome produces one.
        QTRY_COMPARE_WITH_TIMEOUT(m_fake->requestsOf("perfil").size(), respuesta.dropConnection ? 2 : 1,
                                  kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!s->saving(), kWaitMs);
        QCOMPARE(m_ui->messages.last().text, mensaje);
        QVERIFY(s->dirty());
        QCOMPARE(s->valores().value("ciudad").toString(), u"Envigado"_s);
        QVERIFY(!s->dispViajar());
        QCOMPARE(s->fechaIso(), u"2000-01-02"_s);
        // No reload runs after a failure, so nothing overwrites the edits.
        QCOMPARE(m_recargas, 0);
    }

    void checksSendNothing() {
        auto s = screen(TestData::map("portal/perfil_completo.json"));
        // A name made only of spaces counts as missing and is refused locally.
        s->setTexto(u"nombres"_s, u"  "_s);
        s->guardar();
        QCOMPARE(m_ui->messages.last().text, u"El nombre es requerido"_s);
        // A birth date ten years back makes the guardian required, whatever the record said.
        s->setTexto(u"nombres"_s, u"Laura"_s);
        s->setFecha(QDate::currentDate().addYears(-10).toString(Qt::ISODate));
        // esMenor follows the edited date, not the one in the record.
        QVERIFY(s->esMenor());
        s->guardar();
        QCOMPARE(m_ui->messages.last().text,
                 u"Como eres menor de edad, necesitamos el nombre de tu acudiente"_s);
        QVERIFY(s->dirty());
        // With the guardian the save goes; once it has been answered, the server has seen that one
        // request and nothing from the refused tries.
        s->setTexto(u"acudiente_nombre"_s, u"Marta Restrepo"_s);
        m_fake->onNext("perfil", FakeResponse::json(R"({"ok":true})"));
        s->guardar();
        QTRY_COMPARE_WITH_TIMEOUT(m_recargas, 1, kWaitMs);
        // Only the token fetch and one POST appear, so neither refused try sent anything.
        QCOMPARE(m_fake->actions(), (QList<QByteArray>{"GET csrf", "POST perfil"}));
        QVERIFY(
            m_fake->requestsOf("perfil").first().formFields().contains(u"acudiente_nombre=Marta Restrepo"_s));
    }

    // Edits undone by hand, blanks, and the height reformatted on leaving the field.
    void changeTrackingFromTheScreen() {
        auto s = screen(TestData::map("portal/perfil_completo.json"));
        QSignalSpy dirty(s.get(), &PortalPerfilScreen::dirtyChanged);
        s->setTexto(u"talla_camisa"_s, u"M"_s);
        QVERIFY(s->dirty());
        s->setTexto(u"talla_camisa"_s, u"S"_s);
        QVERIFY(!s->dirty());
        s->setTexto(u"talla_camisa"_s, u"S  "_s);
        QVERIFY(!s->dirty());
        // The count is two: clean to dirty on "M", and dirty to clean on going back to "S".
        // Trailing spaces after "S" are ignored, so no third change is emitted.
        QCOMPARE(dirty.count(), 2);
        s->setTexto(u"estatura"_s, u"174"_s);
        // aplicarEstatura turns 174 into 1.74, which matches the record, so the screen stays
        // clean.
        s->aplicarEstatura();
        QCOMPARE(s->valores().value("estatura").toString(), u"1.74"_s);
        QVERIFY(!s->dirty());
        s->setTexto(u"peso"_s, u"60,5"_s);
        // aplicarPeso turns the decimal comma into a point (60,5 becomes 60.5), which differs from
        // the record's 55.
        s->aplicarPeso();
        QCOMPARE(s->valores().value("peso").toString(), u"60.5"_s);
        QVERIFY(s->dirty());
        // descartar restores the record's values and shows a toast.
        s->descartar();
        QVERIFY(!s->dirty());
        QCOMPARE(s->valores().value("peso").toString(), u"55"_s);
        QCOMPARE(m_ui->messages.last().text, u"Cambios descartados"_s);
    }

    // The shell's reload hands in the fresh record: everything is filled again and clean.
    void aNewRecordRepopulates() {
        auto s = screen(TestData::map("portal/perfil_completo.json"));
        QVariantMap fresco = TestData::map("portal/perfil_completo.json");
        fresco.insert(u"ciudad"_s, u"Rionegro"_s);
        fresco.insert(u"color_ojos"_s, u"verde"_s);
        s->setPersona(fresco);
        QVERIFY(!s->dirty());
        QCOMPARE(s->valores().value("ciudad").toString(), u"Rionegro"_s);
        // opciones() gives the selected index for each option list, and the new eye colour selects
        // index 4.
        QCOMPARE(s->opciones().value("ojos").toMap().value("indice").toInt(), 4);
    }

    // A reload while edits are unsaved (pulled in another section) keeps them; the fresh record
    // comes in once they are undone or discarded.
    void aNewRecordWaitsForUnsavedEdits_data() {
        QTest::addColumn<bool>("descartar"); // discarded, or undone by hand
        QTest::newRow("discarded") << true;
        QTest::newRow("undone") << false;
    }
    void aNewRecordWaitsForUnsavedEdits() {
        QFETCH(bool, descartar);
        auto s = screen(TestData::map("portal/perfil_completo.json"));
        s->setTexto(u"talla_camisa"_s, u"M"_s);
        QVariantMap fresco = TestData::map("portal/perfil_completo.json");
        fresco.insert(u"ciudad"_s, u"Rionegro"_s);
        // The fresh record arrives while edits are unsaved, so it is held back: the fields keep
        // the old city and the edit.
        s->setPersona(fresco);
        QVERIFY(s->dirty());
        QCOMPARE(s->valores().value("talla_camisa").toString(), u"M"_s);
        QCOMPARE(s->valores().value("ciudad").toString(), u"Medellín"_s);
        if (descartar)
            s->descartar();
        else
            s->setTexto(u"talla_camisa"_s, u"S"_s);
        // Once the screen is clean again, the held record applies: the new city, with the shirt
        // size back at "S".
        QVERIFY(!s->dirty());
        QCOMPARE(s->valores().value("ciudad").toString(), u"Rionegro"_s);
        QCOMPARE(s->valores().value("talla_camisa").toString(), u"S"_s);
    }

    // The sections stay alive: another section and back keeps the edits, with no question.
    void otherSectionsKeepTheEdits() {
        // A minimal profile lets the shell's load finish. The screen is then filled from the
        // shell's copy.
        m_fake->persona = R"({"id":21,"nombres":"Laura","apellidos":"G","correo":"l@velmora.co","roles":[]})";
        PortalShell shell(m_portal.get());
        QTRY_VERIFY_WITH_TIMEOUT(!shell.loading(), kWaitMs);
        auto s = screen(shell.persona());
        // setPerfil hands the screen to the shell, so the shell can check it for unsaved edits.
        shell.setPerfil(s.get());
        shell.elegir(PortalShell::Perfil);
        s->setTexto(u"ciudad"_s, u"Envigado"_s);
        // A question would be asked at once, before the section changed.
        shell.elegir(PortalShell::Inicio);
        QCOMPARE(shell.seccion(), int(PortalShell::Inicio));
        shell.irAPerfil();
        QCOMPARE(shell.seccion(), int(PortalShell::Perfil));
        shell.elegir(PortalShell::Mas);
        QCOMPARE(shell.seccion(), int(PortalShell::Mas));
        // No section change asked a question or opened a sheet.
        QVERIFY(m_ui->requests.isEmpty());
        QVERIFY(s->dirty());
        QCOMPARE(s->valores().value("ciudad").toString(), u"Envigado"_s);
    }

    // Signing out takes the profile away: unsaved edits ask first; "Seguir editando" keeps them and
    // opens no sign-out, "Descartar" goes on to the sign-out sheet.
    void signingOutAsksFirst() {
        m_fake->persona = R"({"id":21,"nombres":"Laura","apellidos":"G","correo":"l@velmora.co","roles":[]})";
        PortalShell shell(m_portal.get());
        QTRY_VERIFY_WITH_TIMEOUT(!shell.loading(), kWaitMs);
        auto s = screen(shell.persona());
        shell.setPerfil(s.get());
        s->setTexto(u"ciudad"_s, u"Envigado"_s);
        shell.elegir(PortalShell::Mas);
        const QString titulo = u"¿Descartar los cambios?"_s;
        // Declining keeps the edits and opens no sign-out sheet.
        m_ui->answer(u"confirm"_s, titulo, false);
        // _cerrarSesion is awaited, so the question and its outcome are complete before the
        // checks.
        QCoro::waitFor(shell._cerrarSesion());
        QCOMPARE(m_ui->requests.size(), 1);
        QCOMPARE(m_ui->requests.at(0).view, titulo);
        QVERIFY(s->dirty());
        QCOMPARE(s->valores().value("ciudad").toString(), u"Envigado"_s);

        // Accepting discards the edits and then opens the sign-out sheet, making requests 2 and 3.
        m_ui->answer(u"confirm"_s, titulo, true);
        QCoro::waitFor(shell._cerrarSesion());
        QCOMPARE(m_ui->requests.size(), 3);
        QCOMPARE(m_ui->requests.at(1).view, titulo);
        QCOMPARE(m_ui->requests.at(2).kind, u"sheet"_s);
        QCOMPARE(m_ui->requests.at(2).view, QString::fromLatin1(Views::LogoutSheet));
        QVERIFY(!s->dirty());
        // Discarding here empties the fields instead of restoring the record.
        QCOMPARE(s->valores().value("ciudad").toString(), QString());
        QVERIFY(m_ui->answerOpen(QString::fromLatin1(Views::LogoutSheet), QVariant()));

        // Clean: straight to the sheet.
        shell.cerrarSesion();
        QCOMPARE(m_ui->requests.size(), 4);
        QCOMPARE(m_ui->requests.at(3).view, QString::fromLatin1(Views::LogoutSheet));
        QVERIFY(m_ui->answerOpen(QString::fromLatin1(Views::LogoutSheet), QVariant()));
        // The sheet's empty answer leaves the session signed in.
        QVERIFY(m_portal->isSignedIn());
    }

    void closingTheWindowAsksFirst() {
        auto s = screen(TestData::map("portal/perfil_completo.json"));
        QVERIFY(s->puedeCerrar());
        s->setTexto(u"ciudad"_s, u"Envigado"_s);
        QSignalSpy aceptada(s.get(), &PortalPerfilScreen::salidaAceptada);
        m_ui->answer(u"confirm"_s, u"¿Descartar los cambios?"_s, true);
        // With unsaved edits, puedeCerrar returns false and asks the discard question. The pre-set
        // yes then emits salidaAceptada, after which closing is allowed.
        QVERIFY(!s->puedeCerrar());
        QVERIFY(aceptada.wait(kWaitMs));
        QVERIFY(s->puedeCerrar());
    }
};

QTEST_MAIN(TestPortalPerfil)
#include "tst_portal_perfil.moc"
