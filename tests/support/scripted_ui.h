#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

// Answers the Ui service's requests from a script, so flows run without a window.
// Requests without a scripted answer stay open; a test can answer them later with answerOpen().
class ScriptedUi : public QObject {
    Q_OBJECT
public:
    struct Request {
        int id = 0;
        QString kind; // "push", "sheet", "confirm", "pickImage" (view ""), "replace"
        QString view; // the view, or the confirmation's title
        QVariantMap args;
    };
    struct Message {
        QString text;
        QString color;
        QString actionLabel;
        int actionId = 0;
    };

    ScriptedUi();
    ~ScriptedUi() override;

    // The next request for `view` (or title, for confirm) is answered with `result`.
    void answer(const QString &kind, const QString &view, const QVariant &result);
    // Answers the oldest open request of that view.
    bool answerOpen(const QString &view, const QVariant &result);

    QList<Request> requests;
    QList<Message> messages;

private:
    void handle(int id, const QString &kind, const QString &view, const QVariantMap &args);

    struct Scripted {
        QString kind;
        QString view;
        QVariant result;
    };
    QList<Scripted> m_script;
    QList<Request> m_open;
    QList<QMetaObject::Connection> m_connections;
};
