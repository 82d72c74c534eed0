#pragma once

#include <QColor>
#include <QObject>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Every colour that changes with the colour mode. Both modes come from one recipe (forMode) so the
// light and dark looks cannot drift apart role by role.
struct ThemeColors {
    QColor background, border, surface, divider, onPrimary, muted, fieldFill, ink;
    // Component rules that differ between the modes.
    QColor cardShadow, badgeFill, badgeText, holdFill, messageBar;
    // The outer edge of the keyboard focus ring: the gold ring alone is too faint on the light
    // backgrounds, so there a deep gold edge carries the contrast; on dark the gold suffices.
    QColor focusEdge;

    static ThemeColors forMode(bool dark);
    // Linear blend from a to b (t in 0..1), used for the cross-fade between the modes.
    static ThemeColors mix(const ThemeColors &a, const ThemeColors &b, qreal t);
    bool operator==(const ThemeColors &) const = default;
};

// The palette of one mode, for views that keep a fixed look whatever the mode in force
// (the sign-in and recovery screens are always dark).
class ThemePalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read AppTheme.light or AppTheme.dark")
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor border READ border CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor divider READ divider CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor muted READ muted CONSTANT)
    Q_PROPERTY(QColor fieldFill READ fieldFill CONSTANT)
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(bool isDark READ isDark CONSTANT)

public:
    ThemePalette(bool dark, QObject *parent);
    QColor background() const { return m_colors.background; }
    QColor border() const { return m_colors.border; }
    QColor surface() const { return m_colors.surface; }
    QColor divider() const { return m_colors.divider; }
    QColor onPrimary() const { return m_colors.onPrimary; }
    QColor muted() const { return m_colors.muted; }
    QColor fieldFill() const { return m_colors.fieldFill; }
    QColor ink() const { return m_colors.ink; }
    bool isDark() const { return m_dark; }

private:
    bool m_dark;
    ThemeColors m_colors;
};

// The colours of the mode in force. Views bind to these properties; a mode change blends every role
// from the old palette to the new one over transitionMs, so every open screen cross-fades at once.
class AppTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool darkMode READ darkMode NOTIFY darkModeChanged)
    Q_PROPERTY(ThemePalette *light READ light CONSTANT)
    Q_PROPERTY(ThemePalette *dark READ dark CONSTANT)
    Q_PROPERTY(int transitionMs READ transitionMs CONSTANT)

    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged)
    Q_PROPERTY(QColor border READ border NOTIFY colorsChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged)
    Q_PROPERTY(QColor divider READ divider NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor muted READ muted NOTIFY colorsChanged)
    Q_PROPERTY(QColor fieldFill READ fieldFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor ink READ ink NOTIFY colorsChanged)
    Q_PROPERTY(QColor cardShadow READ cardShadow NOTIFY colorsChanged)
    Q_PROPERTY(QColor badgeFill READ badgeFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor badgeText READ badgeText NOTIFY colorsChanged)
    Q_PROPERTY(QColor holdFill READ holdFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor messageBar READ messageBar NOTIFY colorsChanged)
    Q_PROPERTY(QColor focusEdge READ focusEdge NOTIFY colorsChanged)

    Q_PROPERTY(QColor gold READ gold CONSTANT)
    Q_PROPERTY(QColor lightGold READ lightGold CONSTANT)
    Q_PROPERTY(QColor danger READ danger CONSTANT)
    Q_PROPERTY(QColor amber READ amber CONSTANT)
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor onTertiary READ onTertiary CONSTANT)

public:
    static AppTheme &instance();
    static AppTheme *create(QQmlEngine *, QJSEngine *);

    static constexpr int kTransitionMs = 200;

    bool darkMode() const { return m_dark; }
    // Blends to the other mode over transitionMs.
    void setDarkMode(bool dark);
    // Switches without blending (the first frame).
    void showModeNow(bool dark);

    ThemePalette *light() const { return m_light; }
    ThemePalette *dark() const { return m_darkPalette; }
    int transitionMs() const { return kTransitionMs; }
    const ThemeColors &colors() const { return m_current; }

    QColor background() const { return m_current.background; }
    QColor border() const { return m_current.border; }
    QColor surface() const { return m_current.surface; }
    QColor divider() const { return m_current.divider; }
    QColor onPrimary() const { return m_current.onPrimary; }
    QColor muted() const { return m_current.muted; }
    QColor fieldFill() const { return m_current.fieldFill; }
    QColor ink() const { return m_current.ink; }
    QColor cardShadow() const { return m_current.cardShadow; }
    QColor badgeFill() const { return m_current.badgeFill; }
    QColor badgeText() const { return m_current.badgeText; }
    QColor holdFill() const { return m_current.holdFill; }
    QColor messageBar() const { return m_current.messageBar; }
    QColor focusEdge() const { return m_current.focusEdge; }

    static QColor gold() { return QColor(0xC9, 0xA0, 0x6E); }
    static QColor lightGold() { return QColor(0xF0, 0xD0, 0x90); }
    static QColor danger() { return QColor(0xEF, 0x44, 0x44); }
    static QColor amber() { return QColor(0xF5, 0x9E, 0x0B); }
    static QColor green() { return QColor(0x22, 0xC5, 0x5E); }
    static QColor onTertiary() { return QColor(0x08, 0x08, 0x08); }

    // A colour with the given opacity (0..1), for the tints the component rules ask for.
    Q_INVOKABLE static QColor alpha(const QColor &color, qreal opacity);
    // Linear blend from a to b, channel by channel including opacity (t in 0..1).
    Q_INVOKABLE static QColor mix(const QColor &a, const QColor &b, qreal t);

signals:
    void darkModeChanged();
    void colorsChanged();

private:
    AppTheme();

    bool m_dark = true;
    ThemePalette *m_light;
    ThemePalette *m_darkPalette;
    ThemeColors m_from;
    ThemeColors m_current;
    QVariantAnimation m_fade;
};
