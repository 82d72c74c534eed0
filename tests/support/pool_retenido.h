#pragma once

#include <QSemaphore>
#include <QThreadPool>

// Keeps every thread of the shared thread pool busy until soltar(), so that the work a screen queues
// on it (decoding a whole kept list) waits, and the state before it can be looked at.
class PoolRetenido {
public:
    PoolRetenido() : m_hilos(QThreadPool::globalInstance()->maxThreadCount()) {
        for (int i = 0; i < m_hilos; ++i)
            QThreadPool::globalInstance()->start([this] {
                m_ocupados.release();
                m_soltar.acquire();
            });
        // Every thread is held before the caller goes on.
        m_ocupados.acquire(m_hilos);
    }
    ~PoolRetenido() { soltar(); }
    PoolRetenido(const PoolRetenido &) = delete;
    PoolRetenido &operator=(const PoolRetenido &) = delete;

    void soltar() {
        m_soltar.release(m_hilos);
        m_hilos = 0;
    }

private:
    int m_hilos;
    QSemaphore m_ocupados;
    QSemaphore m_soltar;
};
