// The sheet-form base against a scripted server that holds the answer back: the answer is handled
// once whether the sheet stayed or went meanwhile, busy goes off on every way out, and the form goes
// once its sheet and its request are both over.

#include "fake_server.h"
#include "scripted_ui.h"
#include "service_session.h"

#include "screens/sheet_form.h"
#include "services/auth_service.h"
#include "services/ui.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kGuardar = "/desktop/api/guardar_prueba.php";
const QByteArray kCsrf = "/desktop/api/csrf_token.php";

// A form that saves one field and tells the answer's text, closing the sheet on any answer.
class PruebaForm : public SheetForm {
public:
    // `answers` outlives the form: a form whose sheet went away deletes itself after its answer.
    PruebaForm(AuthService *auth, QList<QVariantMap> &answers, QObject *parent)
        : SheetForm(auth, parent), answers(answers) {}

    void guardar() { post(QString::fromLatin1(kGuardar), {{u"id"_s, u"7"_s}}); }

    QList<QVariantMap> &answers;

protected:
    void answered(const QVariantMap &answer) override {
        answers << answer;
        const bool ok = AuthService::isOk(answer);
        closeSheet(ok);
        tell(ok ? u"Guardado"_s : u"Error"_s, ok);
    }
};

} // namespace

class TestSheetForm : public QObject, ScriptedSession {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(startServer({{"nombre", "Ana Ríos"}, {"rol", "admin"}}));
        m_server->on("GET", kCsrf, FakeResponse::json(R"({"ok":true,"csrf":"tok-1"})"));
    }
    void cleanup() { stopServer(); }

    void answerIsHandledOnceWhetherTheSheetStayed_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("closedWhileSaving");
        QTest::addColumn<bool>("ok");
        QTest::newRow("saved, sheet open") << QByteArray(R"({"ok":true})") << false << true;
        QTest::newRow("saved, sheet gone") << QByteArray(R"({"ok":true})") << true << true;
        QTest::newRow("refused, sheet open") << QByteArray(R"({"ok":false,"error":"No"})") << false << false;
        QTest::newRow("refused, sheet gone") << QByteArray(R"({"ok":false,"error":"No"})") << true << false;
    }
    void answerIsHandledOnceWhetherTheSheetStayed() {
        QList<QVariantMap> answers;
        QFETCH(QByteArray, answer);
        QFETCH(bool, closedWhileSaving);
        QFETCH(bool, ok);
        FakeHold hold;
        m_server->onNext("POST", kGuardar, FakeResponse::json(answer).heldBy(&hold));
        ScriptedUi ui;
        QObject owner;
        QPointer<PruebaForm> form = new PruebaForm(m_auth.get(), answers, &owner);
        QSignalSpy close(form.data(), &SheetForm::closeRequested);
        QSignalSpy busy(form.data(), &SheetForm::busyChanged);

        form->guardar();
        QVERIFY(form->busy());
        form->guardar(); // a second save while one runs is not sent
        QTRY_COMPARE(m_server->count("POST", kGuardar), 1);
        if (closedWhileSaving)
            form->sheetClosed();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form); // the request keeps it alive
        hold.release();

        QTRY_COMPARE(answers.size(), 1);
        QCOMPARE(AuthService::isOk(answers.first()), ok);
        QVERIFY(!form || !form->busy());
        QCOMPARE(busy.size(), 2);
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages.first().color, Ui::toneColor(ok ? Ui::Success : Ui::Danger));
        // Only an open sheet is asked to close; a gone one leaves nothing behind.
        if (closedWhileSaving) {
            QCOMPARE(close.size(), 0);
            QTRY_VERIFY(!form);
        } else {
            QCOMPARE(close.size(), 1);
            QCOMPARE(close.first().first().toBool(), ok);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(form);
            form->sheetClosed();
            QTRY_VERIFY(!form);
        }
        QCOMPARE(m_server->count("POST", kGuardar), 1);
    }

    // Without a session nothing is sent, and the form still ends busy and tells the failure.
    void withoutSessionTheFailureIsHandled() {
        QList<QVariantMap> answers;
        ScriptedUi ui;
        QObject owner;
        QPointer<PruebaForm> form = new PruebaForm(nullptr, answers, &owner);
        QSignalSpy busy(form.data(), &SheetForm::busyChanged);
        form->guardar();
        QCOMPARE(answers.size(), 1);
        QVERIFY(!AuthService::isOk(answers.first()));
        QVERIFY(!form->busy());
        QCOMPARE(busy.size(), 2);
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages.first().color, Ui::toneColor(Ui::Danger));
    }

    // A closed sheet with nothing running lets the form go at once.
    void idleFormGoesWithItsSheet() {
        QList<QVariantMap> answers;
        QObject owner;
        QPointer<PruebaForm> form = new PruebaForm(m_auth.get(), answers, &owner);
        form->sheetClosed();
        QTRY_VERIFY(!form);
        QVERIFY(answers.isEmpty());
    }

    // The screen that owns the form goes while it saves: the late answer finds nothing to run on.
    void ownerGoneWhileSavingIsSafe() {
        QList<QVariantMap> answers;
        FakeHold hold;
        m_server->onNext("POST", kGuardar, FakeResponse::json(R"({"ok":true})").heldBy(&hold));
        ScriptedUi ui;
        auto owner = std::make_unique<QObject>();
        QPointer<PruebaForm> form = new PruebaForm(m_auth.get(), answers, owner.get());
        form->guardar();
        QTRY_COMPARE(m_server->count("POST", kGuardar), 1);
        owner.reset();
        QVERIFY(!form);
        // A later save, answered after the held one was let go, is the only one told.
        hold.release();
        m_server->onNext("POST", kGuardar, FakeResponse::json(R"({"ok":true})"));
        QObject otherOwner;
        QPointer<PruebaForm> other = new PruebaForm(m_auth.get(), answers, &otherOwner);
        other->guardar();
        QTRY_COMPARE(answers.size(), 1);
        QCOMPARE(ui.messages.size(), 1);
    }
};

QTEST_MAIN(TestSheetForm)
#include "tst_sheet_form.moc"
