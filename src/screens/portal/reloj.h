#pragma once

#include <QDateTime>
#include <QObject>

// The time the portal's home counts from. It runs with the computer's clock; tests put it at any
// moment (it keeps running from there, so the home's own refresh can be watched) and every screen
// that reads it recounts at once.
class Reloj : public QObject {
    Q_OBJECT

public:
    static Reloj &instance();

    QDateTime ahora() const;
    // From now on the clock reads `momento` and runs on from there.
    void fijar(const QDateTime &momento);
    // Back to the computer's clock.
    void soltar();

signals:
    void movido();

private:
    Reloj() = default;
    qint64 m_desfaseMs = 0;
};
