#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

// One operation in flight at a time: a caller that asks while it runs waits for that same run and
// gets its outcome. The session services use it for their silent re-login.
class SingleFlight {
public:
    explicit SingleFlight(QObject *owner) : m_owner(owner) {}

    bool running() const { return m_pending != nullptr; }
    // Joins the run in flight, or starts one with `start` and joins it.
    QCoro::Task<bool> join(std::function<QCoro::Task<bool>()> start);

private:
    struct Flight;
    static QCoro::Task<> drive(QPointer<QObject> owner, SingleFlight *self, std::shared_ptr<Flight> flight,
                               QCoro::Task<bool> run);

    QObject *m_owner;
    std::shared_ptr<Flight> m_pending;
};
