#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Windows narrower than this many logical pixels get the narrow (phone-like) layouts.
inline constexpr double kMobileBreakpoint = 900;

// True for a known width below the breakpoint; an unknown width (not positive, not a number) is wide.
bool isMobile(double width);

class Responsive : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Responsive *create(QQmlEngine *, QJSEngine *) { return new Responsive; }
    Q_INVOKABLE bool isMobile(double width) const { return ::isMobile(width); }
};
