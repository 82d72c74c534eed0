#pragma once

#include <QObject>
#include <QTimer>

// Seconds until something may be done again: started at a number of seconds, lowered by one on
// every tick, stopped at 0. A tick comes every second unless a test shortens the interval or
// ticks by hand.
class CuentaRegresiva : public QObject {
    Q_OBJECT

public:
    explicit CuentaRegresiva(QObject *parent = nullptr);

    int restante() const { return m_restante; }
    bool activa() const { return m_timer.isActive(); }

    // Any running count is dropped and a new one starts at `segundos`.
    void iniciar(int segundos);
    void detener();
    void tick();
    void setIntervalo(int ms) { m_timer.setInterval(ms); }

signals:
    void restanteChanged();

private:
    QTimer m_timer;
    int m_restante = 0;
};
