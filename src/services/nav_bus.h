#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Cross-screen navigation requests: a screen asks the back-office frame to show a section (by its
// all-sections index) without holding a reference to the frame.
class NavBus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The requested section, or kNone.
    Q_PROPERTY(int request READ request NOTIFY requestChanged)

public:
    static constexpr int kNone = -1;

    static NavBus &instance();
    static NavBus *create(QQmlEngine *, QJSEngine *);

    int request() const { return m_request; }
    // Passes through "none" first, so asking twice for the same section reaches the frame twice.
    Q_INVOKABLE static void goTo(int index);

signals:
    void requestChanged();

private:
    NavBus() = default;
    void setRequest(int index);

    int m_request = kNone;
};
