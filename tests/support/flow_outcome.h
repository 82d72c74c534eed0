#pragma once

#include <QCoroTask>
#include <QObject>
#include <QVariant>

#include <utility>

// A flow that waits on the window (a sheet, a question) followed by a test without blocking on it.
namespace Flow {

// What the flow got back, once it got it.
struct Outcome {
    bool done = false;
    QVariant result = QStringLiteral("nothing yet");
};

// Lets the flow run on; `outcome` records its end while `context` lives.
template <typename T> void follow(QCoro::Task<T> &&task, QObject *context, Outcome &outcome) {
    QCoro::connect(std::move(task), context, [&outcome](const T &result) {
        outcome.done = true;
        outcome.result = QVariant::fromValue(result);
    });
}

} // namespace Flow
