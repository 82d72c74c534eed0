#include "services/single_flight.h"

#include <QCoroFuture>
#include <QPromise>

struct SingleFlight::Flight {
    QPromise<void> done;
    bool succeeded = false;
};

QCoro::Task<bool> SingleFlight::join(std::function<QCoro::Task<bool>()> start) {
    std::shared_ptr<Flight> flight = m_pending;
    if (!flight) {
        flight = std::make_shared<Flight>();
        flight->done.start();
        m_pending = flight; // set before starting, so that whatever the run triggers joins it
        QCoro::Task<bool> run = start();
        drive(QPointer<QObject>(m_owner), this, flight, std::move(run));
    }
    // Only locals from here on: the owner may be gone when the run ends.
    const QFuture<void> done = flight->done.future();
    co_await done;
    co_return flight->succeeded;
}

QCoro::Task<> SingleFlight::drive(QPointer<QObject> owner, SingleFlight *self, std::shared_ptr<Flight> flight,
                                  QCoro::Task<bool> run) {
    const bool succeeded = co_await run;
    flight->succeeded = succeeded;
    if (owner && self->m_pending == flight)
        self->m_pending.reset();
    flight->done.finish();
}
