#pragma once

#include <QDateTime>
#include <QObject>

// The time the portal's home counts from. It runs with the computer's clock; tests put it at any
// moment (it keeps running from there, so the home's own refresh can be watched) and every screen
// that reads it recounts at once.
class Clock : public QObject {
    Q_OBJECT

public:
    static Clock &instance();

    QDateTime now() const;
    // From now on the clock reads `moment` and runs on from there.
    void set(const QDateTime &moment);
    // Back to the computer's clock.
    void release();

signals:
    void moved();

private:
    Clock() = default;
    qint64 m_offsetMs = 0;
};
