#pragma once

#include "services/data_cache.h"
#include "services/list_snapshot.h"

#include <QSemaphore>

#include <memory>

// Keeps the cache's file thread waiting until soltar(), so that a screen made meanwhile reads nothing
// it keeps before a test watches it: the screen starts reading in its constructor, and a read that
// ends at once would show its list before anyone could see it.
class CacheRetenida {
public:
    CacheRetenida() {
        // The file thread runs its work in call order: a job that waits holds every read queued after it.
        DataCache::saveSnapshot(QStringLiteral("espera"), QString(), [soltada = m_soltada] {
            soltada->acquire();
            return ListSnapshot::Rows();
        });
    }
    ~CacheRetenida() { soltar(); }
    CacheRetenida(const CacheRetenida &) = delete;
    CacheRetenida &operator=(const CacheRetenida &) = delete;

    void soltar() {
        if (m_retenida)
            m_soltada->release();
        m_retenida = false;
    }

private:
    std::shared_ptr<QSemaphore> m_soltada = std::make_shared<QSemaphore>();
    bool m_retenida = true;
};
