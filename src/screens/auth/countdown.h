#pragma once

#include <QObject>
#include <QTimer>

// Seconds until something may be done again: started at a number of seconds, lowered by one on
// every tick, stopped at 0. A tick comes every second unless a test shortens the interval or
// ticks by hand.
class Countdown : public QObject {
    Q_OBJECT

public:
    explicit Countdown(QObject *parent = nullptr);

    int remaining() const { return m_remaining; }
    bool active() const { return m_timer.isActive(); }

    // Any running count is dropped and a new one starts at `seconds`.
    void start(int seconds);
    void stop();
    void tick();
    void setInterval(int ms) { m_timer.setInterval(ms); }

signals:
    void remainingChanged();

private:
    QTimer m_timer;
    int m_remaining = 0;
};
