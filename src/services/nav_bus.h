#pragma once

#include "services/section.h"

#include <QObject>

#include <optional>

// Cross-screen navigation requests: a screen asks the back-office frame to show a section without
// holding a reference to the frame.
class NavBus : public QObject {
    Q_OBJECT

public:
    static NavBus &instance();

    // The requested section, or nothing.
    std::optional<Section> request() const { return m_request; }
    // Passes through "nothing" first, so asking twice for the same section reaches the frame twice.
    static void goTo(Section section);

signals:
    void requestChanged();

private:
    NavBus() = default;
    void setRequest(std::optional<Section> section);

    std::optional<Section> m_request;
};
