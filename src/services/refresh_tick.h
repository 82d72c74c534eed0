#pragma once

#include "services/section.h"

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

    // The counter of the dashboard, people, groups or models section; nullptr for every other section.
    static RefreshTick *forSection(Section section);

signals:
    void changed();

private:
    int m_value = 0;
};
