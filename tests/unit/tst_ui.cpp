#include "scripted_ui.h"
#include "services/ui.h"

#include <QtTest>

#include <QCoro/QCoroTask>

// A flow of the kind screens run: confirm, then push a picker, then report.
static QCoro::Task<QString> sampleFlow() {
    Ui &ui = Ui::instance();
    if (!co_await ui.confirm(QString::fromUtf8("Inscribir"), QString::fromUtf8("¿Seguro?"),
                             QString::fromUtf8("Cancelar"), QString::fromUtf8("Inscribir"), true))
        co_return QString::fromUtf8("cancelado");
    QVariantMap args;
    args.insert(QString::fromUtf8("id"), 3);
    const QVariant grupo = co_await ui.push(View::GrupoPicker, args);
    if (!grupo.isValid())
        co_return QString::fromUtf8("sin grupo");
    ui.message(QString::fromUtf8("Listo"), Ui::Success);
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
        QTest::newRow("all answered") << true << QVariant(QStringLiteral("G1")) << "G1" << 1;
        QTest::newRow("cancelled") << false << QVariant() << "cancelado" << 0;
        QTest::newRow("picker dismissed") << true << QVariant() << "sin grupo" << 0;
    }
    void flowResumesWithEachAnswer() {
        QFETCH(bool, confirmed);
        QFETCH(QVariant, picked);
        QFETCH(QString, outcome);
        QFETCH(int, messages);
        ScriptedUi script;
        script.answer(QStringLiteral("confirm"), QStringLiteral("Inscribir"), confirmed);
        script.answer(QStringLiteral("push"), QString(Views::GrupoPicker), picked);
        QCOMPARE(QCoro::waitFor(sampleFlow()), outcome);
        QCOMPARE(script.messages.size(), messages);
        if (messages) {
            QCOMPARE(script.messages[0].text, QStringLiteral("Listo"));
            QCOMPARE(script.messages[0].color, QStringLiteral("#22C55E"));
        }
        QCOMPARE(script.requests[0].args.value("text").toString(), QStringLiteral("¿Seguro?"));
        if (confirmed)
            QCOMPARE(script.requests[1].args.value("id").toInt(), 3);
    }

    void anAnswerGivenAtOnceIsNotLost() {
        // A window may answer inside the request signal, before the flow awaits.
        Ui &ui = Ui::instance();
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
        QVERIFY(script.answerOpen(QString(Views::ClaseForm), QStringLiteral("segundo")));
        QVERIFY(script.answerOpen(QString(Views::GrupoForm), QStringLiteral("primero")));
        QCOMPARE(QCoro::waitFor(std::move(second)).toString(), QStringLiteral("segundo"));
        QCOMPARE(QCoro::waitFor(std::move(first)).toString(), QStringLiteral("primero"));
    }

    void messageToneColoursAndAction() {
        ScriptedUi script;
        Ui &ui = Ui::instance();
        int ran = 0;
        ui.message(QStringLiteral("Parcial"), Ui::Warning, 3000, QStringLiteral("Ver"), [&ran] { ++ran; });
        ui.message(QStringLiteral("Falló"), Ui::Danger);
        ui.message(QStringLiteral("Sin acción"), Ui::Neutral, 3000, QStringLiteral("Ver"), {});
        QCOMPARE(script.messages.size(), 3);
        QCOMPARE(script.messages[0].color, QStringLiteral("#F59E0B"));
        QCOMPARE(script.messages[1].color, QStringLiteral("#EF4444"));
        QVERIFY(script.messages[2].actionLabel.isEmpty()); // a label without an action shows no button
        ui.triggerMessageAction(script.messages[0].actionId);
        ui.triggerMessageAction(script.messages[0].actionId); // an action runs once
        QCOMPARE(ran, 1);
    }
};

QTEST_GUILESS_MAIN(TestUi)
#include "tst_ui.moc"
