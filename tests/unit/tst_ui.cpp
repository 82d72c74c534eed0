/*
 * Drives the Ui service's awaitable requests with ScriptedUi, which answers confirm and push
 * requests by name and records the messages and requests it sees. sampleFlow chains a
 * confirmation, a picker and a success message, and each early exit ends it before the later steps
 * run; the tests check that it resumes with each scripted answer. Other tests cover an answer
 * given inside the request signal, answers given out of order, and how message tones map to
 * colours and actions.
 */
#include "scripted_ui.h"
#include "services/ui.h"

#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

// A flow of the kind screens run: confirm, then push a picker, then report.
static QCoro::Task<QString> sampleFlow() {
    Ui &ui = Ui::instance();
    if (!co_await ui.confirm(u"Inscribir"_s, u"¿Seguro?"_s, u"Cancelar"_s, u"Inscribir"_s, true))
        co_return u"cancelado"_s;
    QVariantMap args;
    args.insert(u"id"_s, 3);
    // An invalid QVariant from the picker means it was dismissed.
    const QVariant grupo = co_await ui.push(View::GrupoPicker, args);
    if (!grupo.isValid())
        co_return u"sin grupo"_s;
    ui.message(u"Listo"_s, Ui::Success);
    co_return grupo.toString();
}

class TestUi : public QObject {
    Q_OBJECT
private slots:
    void flowResumesWithEachAnswer_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QVariant>("picked");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("messages");
        QTest::newRow("all answered") << true << QVariant(u"G1"_s) << "G1" << 1;
        QTest::newRow("cancelled") << false << QVariant() << "cancelado" << 0;
        QTest::newRow("picker dismissed") << true << QVariant() << "sin grupo" << 0;
    }
    void flowResumesWithEachAnswer() {
        QFETCH(bool, confirmed);
        QFETCH(QVariant, picked);
        QFETCH(QString, outcome);
        QFETCH(int, messages);
        ScriptedUi script;
        script.answer(u"confirm"_s, u"Inscribir"_s, confirmed);
        script.answer(u"push"_s, QString(Views::GrupoPicker), picked);
        // waitFor runs the event loop until the flow's task finishes.
        QCOMPARE(QCoro::waitFor(sampleFlow()), outcome);
        QCOMPARE(script.messages.size(), messages);
        if (messages) {
            QCOMPARE(script.messages[0].text, u"Listo"_s);
            QCOMPARE(script.messages[0].color, u"#22C55E"_s);
        }
        // requests[0] is the confirmation; the push is recorded second and exists only when the
        // confirmation was accepted.
        QCOMPARE(script.requests[0].args.value("text").toString(), u"¿Seguro?"_s);
        if (confirmed)
            QCOMPARE(script.requests[1].args.value("id").toInt(), 3);
    }

    void anAnswerGivenAtOnceIsNotLost() {
        // A window may answer inside the request signal, before the flow awaits.
        Ui &ui = Ui::instance();
        // finish is called synchronously from inside the signal, so the answer lands before the
        // flow awaits it; the connection is dropped afterwards so later tests are not affected.
        auto c =
            connect(&ui, &Ui::sheetRequested, this,
                    [](int id, const QString &, const QVariantMap &, int) { Ui::instance().finish(id, 42); });
        QCOMPARE(QCoro::waitFor(ui.sheet(View::FotoOpciones)).toInt(), 42);
        disconnect(c);
    }

    void answersGoToTheirOwnRequest() {
        ScriptedUi script;
        Ui &ui = Ui::instance();
        auto first = ui.push(View::GrupoForm);
        auto second = ui.push(View::ClaseForm);
        // The second push is answered first, yet each task still receives its own answer.
        QVERIFY(script.answerOpen(QString(Views::ClaseForm), u"segundo"_s));
        QVERIFY(script.answerOpen(QString(Views::GrupoForm), u"primero"_s));
        QCOMPARE(QCoro::waitFor(std::move(second)).toString(), u"segundo"_s);
        QCOMPARE(QCoro::waitFor(std::move(first)).toString(), u"primero"_s);
    }

    void messageToneColoursAndAction() {
        ScriptedUi script;
        Ui &ui = Ui::instance();
        int ran = 0;
        // Warning and Danger map to their own colours; the action callback counts how often it
        // runs.
        ui.message(u"Parcial"_s, Ui::Warning, 3000, u"Ver"_s, [&ran] { ++ran; });
        ui.message(u"Falló"_s, Ui::Danger);
        ui.message(u"Sin acción"_s, Ui::Neutral, 3000, u"Ver"_s, {});
        QCOMPARE(script.messages.size(), 3);
        QCOMPARE(script.messages[0].color, u"#F59E0B"_s);
        QCOMPARE(script.messages[1].color, u"#EF4444"_s);
        QVERIFY(script.messages[2].actionLabel.isEmpty()); // a label without an action shows no button
        ui.triggerMessageAction(script.messages[0].actionId);
        ui.triggerMessageAction(script.messages[0].actionId); // an action runs once
        QCOMPARE(ran, 1);
    }
};

QTEST_GUILESS_MAIN(TestUi)
#include "tst_ui.moc"
