#pragma once

#include <QObject>

// A class-wide counter that a section screen watches: while the screen exists it reloads its data
// whenever the counter moves. The back-office frame moves it when the user chooses the section again.
// The dashboard, people, groups and models screens each own one (their requestRefresh moves it).
class RefreshTick : public QObject {
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY changed)

public:
    int value() const { return m_value; }
    void request();

    // The counter of the section with this all-sections index: 0 dashboard, 1 people, 2 groups,
    // 3 models; nullptr for every other section.
    static RefreshTick *forSection(int index);

signals:
    void changed();

private:
    int m_value = 0;
};
