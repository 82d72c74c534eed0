#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// One row of the text style table: font, size in logical pixels, weight, letter spacing, line height
// (a multiple of the size; 0 keeps the font's own) and whether the colour is muted instead of ink.
struct TextRole {
    QString family;
    qreal size = 14;
    int weight = 400;
    qreal spacing = 0;
    qreal height = 0;
    bool muted = false;
};

// The fonts of the program: Bebas Neue for display, Inter for everything else, Cormorant Garamond
// italic for editorial lines, and the icon font. Views take whole fonts from here, so every size,
// weight and letter spacing has one source.
class AppText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT)
    Q_PROPERTY(qreal displayHeight READ displayHeight CONSTANT)
    Q_PROPERTY(qreal editorialHeight READ editorialHeight CONSTANT)

public:
    static AppText &instance();
    static AppText *create(QQmlEngine *, QJSEngine *);

    static QString displayFamily() { return QStringLiteral("Bebas Neue"); }
    static QString textFamily() { return QStringLiteral("Inter"); }
    static QString editorialFamily() { return QStringLiteral("Cormorant Garamond"); }
    static QString iconFamily() { return QStringLiteral("Material Icons"); }
    static qreal displayHeight() { return 1.05; }
    static qreal editorialHeight() { return 1.35; }

    // Headlines, greetings, counters and titles.
    Q_INVOKABLE static QFont display(qreal size, qreal tracking = 1.6);
    // Small capitals labels above titles (the colour is gold unless the caller gives one).
    Q_INVOKABLE static QFont overline(qreal size = 10);
    // Tag lines; italic.
    Q_INVOKABLE static QFont editorial(qreal size);
    // Inter at any size, for the measures the building blocks fix themselves.
    Q_INVOKABLE static QFont text(qreal size, int weight = 400, qreal spacing = 0);

    // The table of roles ("displayLarge" … "labelSmall"); an unknown name gives body medium.
    static TextRole role(const QString &name);
    static bool hasRole(const QString &name);
    Q_INVOKABLE static QFont roleFont(const QString &name);
    Q_INVOKABLE static bool roleMuted(const QString &name);
    // Line height in pixels for a fixed-height layout, or 0 when the role keeps the font's own.
    Q_INVOKABLE static qreal roleLineHeight(const QString &name);

    // A font of the family at a size in logical pixels (sizes like 14.5 stay exact).
    static QFont makeFont(const QString &family, qreal size, int weight, qreal spacing);

private:
    AppText() = default;
};
