#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <memory>

class FakeServer;

// Representative contents for every registered view: the scripted server's answers to what the views
// load, and the properties (state objects included) each view is opened with. The state objects live
// as long as the fixture, so views and sheets made from it must go first.
class ViewFixtures {
public:
    // Scripts `server` with the views' data and points the program at it; signs in an administrator.
    explicit ViewFixtures(FakeServer &server);
    ~ViewFixtures();

    // The properties `view` is opened with; empty for a view that needs none.
    QVariantMap properties(const QString &view) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
    QHash<QString, QVariantMap> m_properties;
};
