// The sheet-form base against a scripted server that holds the answer back: the answer is handled
// once whether the sheet stayed or went meanwhile, by either way of sending, busy goes off on every way
// out, the form goes once its sheet and its request are both over, and a request that cannot be taken
// back keeps its sheet and always gets its follow-up.

#include "fake_server.h"
#include "scripted_ui.h"
#include "service_session.h"

#include "screens/sheet_form.h"
#include "services/auth_service.h"
#include "services/failure.h"
#include "services/ui.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kGuardar = "/desktop/api/guardar_prueba.php";
const QByteArray kCsrf = "/desktop/api/csrf_token.php";

// A form that saves one field and tells the answer's text, closing the sheet on any answer. It posts,
// or sends a request of its own making (the service's post, then a count of the answers it saw).
class PruebaForm : public SheetForm {
public:
    // `answers` outlives the form: a form whose sheet went away deletes itself after its answer.
    PruebaForm(AuthService *auth, QList<QVariantMap> &answers, QObject *parent)
        : SheetForm(auth, parent), answers(answers) {}

    void guardar() { post(QString::fromLatin1(kGuardar), {{u"id"_s, u"7"_s}}); }
    void enviar() {
        QPointer<AuthService> service = auth();
        send(service.data(), [service] {
            return service->post(QString::fromLatin1(kGuardar), {{u"id"_s, u"7"_s}});
        });
    }

    QList<QVariantMap> &answers;

protected:
    void answered(const QVariantMap &answer) override {
        answers << answer;
        const bool ok = AuthService::isOk(answer);
        closeSheet(ok);
        tell(ok ? u"Guardado"_s : u"Error"_s, ok);
    }
};

struct Counts {
    int followUps = 0; // follow-ups run after the server's yes
    int handled = 0;   // answers handed to the form
};

// A request that cannot be taken back, whose follow-up on the server's yes lives in the request, as
// it must run even when the form is gone.
class BorrarForm : public SheetForm {
public:
    // `counts` outlives the form, which may go before its answer arrives.
    BorrarForm(AuthService *auth, Counts *counts, QObject *parent) : SheetForm(auth, parent), counts(counts) {
        setIrreversible();
    }

    void borrar() {
        QPointer<AuthService> service = auth();
        send(service.data(), [service, counts = counts] { return borrarYSeguir(service, counts); });
    }

    Counts *counts;

protected:
    void answered(const QVariantMap &) override { ++counts->handled; }

private:
    static QCoro::Task<QVariantMap> borrarYSeguir(QPointer<AuthService> service, Counts *counts) {
        const QString path = QString::fromLatin1(kGuardar);
        Http::Fields fields;
        fields.append({u"id"_s, u"7"_s});
        const QVariantMap answer = co_await service->post(path, fields);
        if (AuthService::isOk(answer))
            ++counts->followUps;
        co_return answer;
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
        QTest::addColumn<bool>("viaSend");
        for (const bool viaSend : {false, true}) {
            const char *via = viaSend ? ", own request" : ", post";
            QTest::addRow("saved, sheet open%s", via)
                << QByteArray(R"({"ok":true})") << false << true << viaSend;
            QTest::addRow("saved, sheet gone%s", via)
                << QByteArray(R"({"ok":true})") << true << true << viaSend;
            QTest::addRow("refused, sheet open%s", via)
                << QByteArray(R"({"ok":false,"error":"No"})") << false << false << viaSend;
            QTest::addRow("refused, sheet gone%s", via)
                << QByteArray(R"({"ok":false,"error":"No"})") << true << false << viaSend;
        }
    }
    void answerIsHandledOnceWhetherTheSheetStayed() {
        QList<QVariantMap> answers;
        QFETCH(QByteArray, answer);
        QFETCH(bool, closedWhileSaving);
        QFETCH(bool, ok);
        QFETCH(bool, viaSend);
        FakeHold hold;
        m_server->onNext("POST", kGuardar, FakeResponse::json(answer).heldBy(&hold));
        ScriptedUi ui;
        QObject owner;
        QPointer<PruebaForm> form = new PruebaForm(m_auth.get(), answers, &owner);
        QSignalSpy close(form.data(), &SheetForm::closeRequested);
        QSignalSpy busy(form.data(), &SheetForm::busyChanged);

        const auto save = [&] { viaSend ? form->enviar() : form->guardar(); };
        save();
        QVERIFY(form->busy());
        QVERIFY(form->puedeCerrar()); // an ordinary save does not hold the sheet
        save();                       // a second save while one runs is not sent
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

    // Without a session nothing is sent, and the form still ends busy and tells the failure, which
    // says what it is.
    void withoutSessionTheFailureIsHandled_data() {
        QTest::addColumn<bool>("viaSend");
        QTest::newRow("post") << false;
        QTest::newRow("own request") << true;
    }
    void withoutSessionTheFailureIsHandled() {
        QFETCH(bool, viaSend);
        QList<QVariantMap> answers;
        ScriptedUi ui;
        QObject owner;
        QPointer<PruebaForm> form = new PruebaForm(nullptr, answers, &owner);
        QSignalSpy busy(form.data(), &SheetForm::busyChanged);
        viaSend ? form->enviar() : form->guardar();
        QCOMPARE(answers.size(), 1);
        QVERIFY(!AuthService::isOk(answers.first()));
        QCOMPARE(failureKind(answers.first()), std::optional(FailureKind::Auth));
        QCOMPARE(answers.first().value(u"error"_s).toString(), describe(FailureKind::Auth));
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
    // A request that cannot be taken back holds its sheet: the window may not dismiss it and
    // "Cancelar" does nothing until the answer; then both work again.
    void irreversibleRequestHoldsTheSheet() {
        Counts counts;
        FakeHold hold;
        m_server->onNext("POST", kGuardar, FakeResponse::json(R"({"ok":false,"error":"No"})").heldBy(&hold));
        ScriptedUi ui;
        QObject owner;
        QPointer<BorrarForm> form = new BorrarForm(m_auth.get(), &counts, &owner);
        QSignalSpy closed(&Ui::instance(), &Ui::closeTopRequested);
        QVERIFY(form->puedeCerrar());
        form->borrar();
        QVERIFY(form->busy());
        QVERIFY(!form->puedeCerrar());
        form->cancelar();
        QTRY_COMPARE(m_server->count("POST", kGuardar), 1);
        QCOMPARE(closed.size(), 0);
        hold.release();
        QTRY_COMPARE(counts.handled, 1);
        QVERIFY(!form->busy());
        QVERIFY(form->puedeCerrar());
        QCOMPARE(counts.followUps, 0); // the server said no
        form->cancelar();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first(), QVariant(false));
    }

    // The server's yes arrives after the sheet, or the screen with it, went away: the follow-up runs,
    // and busy is off for a form still there.
    void followUpRunsWhateverWentAway_data() {
        QTest::addColumn<bool>("screenGone");
        QTest::newRow("sheet gone") << false;
        QTest::newRow("screen gone") << true;
    }
    void followUpRunsWhateverWentAway() {
        QFETCH(bool, screenGone);
        Counts counts;
        FakeHold hold;
        m_server->onNext("POST", kGuardar, FakeResponse::json(R"({"ok":true})").heldBy(&hold));
        ScriptedUi ui;
        auto owner = std::make_unique<QObject>();
        QPointer<BorrarForm> form = new BorrarForm(m_auth.get(), &counts, owner.get());
        QSignalSpy busy(form.data(), &SheetForm::busyChanged);
        form->borrar();
        QTRY_COMPARE(m_server->count("POST", kGuardar), 1);
        form->sheetClosed();
        if (screenGone)
            owner.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(form.isNull(), screenGone);
        hold.release();
        QTRY_COMPARE(counts.followUps, 1);
        // A form still there handles the answer with busy off, then goes.
        QCOMPARE(counts.handled, screenGone ? 0 : 1);
        QCOMPARE(busy.size(), screenGone ? 1 : 2);
        QTRY_VERIFY(!form);
    }
};

QTEST_MAIN(TestSheetForm)
#include "tst_sheet_form.moc"
