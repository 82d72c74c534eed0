/*
 * Holds the light and dark colour sets and blends between them. ThemeColors::forMode builds the
 * fixed palette for one mode, and ThemeColors::mix interpolates every field. AppTheme keeps the
 * colours on screen in m_current. A mode change with setDarkMode runs m_fade from 0 to 1 over
 * kTransitionMs, recomputing m_current from m_from toward the new mode each frame and emitting
 * colorsChanged. showModeNow jumps without a fade. create() ties the mode to the staff session,
 * once.
 */
#include "app_theme.h"

#include "services/auth_service.h"

#include <QQmlEngine>

namespace {

QColor rgb(QRgb value) {
    return QColor::fromRgb(value);
}

} // namespace

ThemeColors ThemeColors::forMode(bool dark) {
    ThemeColors c;
    c.background = rgb(dark ? 0x080808 : 0xF5F0EA);
    c.border = rgb(dark ? 0x262626 : 0xE7DFD2);
    c.surface = rgb(dark ? 0x151515 : 0xFFFFFF);
    c.divider = rgb(dark ? 0x1E1E1E : 0xEFE9DF);
    c.onPrimary = rgb(dark ? 0x080808 : 0xFFFFFF);
    c.muted = rgb(dark ? 0x969188 : 0x6B655C);
    c.fieldFill = rgb(dark ? 0x101010 : 0xFFFFFF);
    c.ink = rgb(dark ? 0xFFFFFF : 0x080808);
    c.cardShadow = AppTheme::alpha(Qt::black, dark ? 0.5 : 0.07);
    c.badgeFill = rgb(dark ? 0x242424 : 0xEFE9DF);
    c.badgeText = rgb(dark ? 0xB5B0A8 : 0x6B655C);
    c.holdFill = AppTheme::alpha(AppTheme::danger(), dark ? 0.14 : 0.10);
    c.messageBar = rgb(dark ? 0x151515 : 0x080808);
    c.focusEdge = dark ? QColor(Qt::transparent) : rgb(0x7A5A2E);
    return c;
}

// Blends field by field: t = 0 gives a, t = 1 gives b.
ThemeColors ThemeColors::mix(const ThemeColors &a, const ThemeColors &b, qreal t) {
    ThemeColors c;
    c.background = AppTheme::mix(a.background, b.background, t);
    c.border = AppTheme::mix(a.border, b.border, t);
    c.surface = AppTheme::mix(a.surface, b.surface, t);
    c.divider = AppTheme::mix(a.divider, b.divider, t);
    c.onPrimary = AppTheme::mix(a.onPrimary, b.onPrimary, t);
    c.muted = AppTheme::mix(a.muted, b.muted, t);
    c.fieldFill = AppTheme::mix(a.fieldFill, b.fieldFill, t);
    c.ink = AppTheme::mix(a.ink, b.ink, t);
    c.cardShadow = AppTheme::mix(a.cardShadow, b.cardShadow, t);
    c.badgeFill = AppTheme::mix(a.badgeFill, b.badgeFill, t);
    c.badgeText = AppTheme::mix(a.badgeText, b.badgeText, t);
    c.holdFill = AppTheme::mix(a.holdFill, b.holdFill, t);
    c.messageBar = AppTheme::mix(a.messageBar, b.messageBar, t);
    c.focusEdge = AppTheme::mix(a.focusEdge, b.focusEdge, t);
    return c;
}

ThemePalette::ThemePalette(bool dark, QObject *parent)
    : QObject(parent), m_dark(dark), m_colors(ThemeColors::forMode(dark)) {}

// Colours start on the dark palette until showModeNow sets the session's mode.
AppTheme::AppTheme()
    : m_light(new ThemePalette(false, this)), m_darkPalette(new ThemePalette(true, this)),
      m_from(ThemeColors::forMode(true)), m_current(m_from) {
    m_fade.setDuration(kTransitionMs);
    m_fade.setStartValue(0.0);
    m_fade.setEndValue(1.0);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        // The target is rebuilt from m_dark on every frame.
        m_current = ThemeColors::mix(m_from, ThemeColors::forMode(m_dark), value.toReal());
        emit colorsChanged();
    });
}

AppTheme &AppTheme::instance() {
    static AppTheme *theme = new AppTheme;
    return *theme;
}

AppTheme *AppTheme::create(QQmlEngine *, QJSEngine *) {
    AppTheme &theme = instance();
    QQmlEngine::setObjectOwnership(&theme, QQmlEngine::CppOwnership);
    // Views show the staff session's colour mode: the stored one at once, later changes blended.
    static const bool following = [&theme] {
        AuthService &auth = AuthService::instance();
        theme.showModeNow(auth.isDark());
        QObject::connect(&auth, &AuthService::changed, &theme,
                         [&theme, &auth] { theme.setDarkMode(auth.isDark()); });
        return true;
    }();
    Q_UNUSED(following);
    return &theme;
}

void AppTheme::showModeNow(bool dark) {
    // Stopped first, or the next animation frame would overwrite the jump with a blend.
    m_fade.stop();
    const bool changed = dark != m_dark;
    m_dark = dark;
    // m_from and m_current are set equal, so a later setDarkMode fades from this palette.
    m_from = m_current = ThemeColors::forMode(dark);
    if (changed)
        emit darkModeChanged();
    emit colorsChanged();
}

void AppTheme::setDarkMode(bool dark) {
    // Same mode: no fade and no signal.
    if (dark == m_dark)
        return;
    m_dark = dark;
    // Start from whatever is on screen, so a second toggle during a fade reverses smoothly.
    m_from = m_current;
    emit darkModeChanged();
    m_fade.stop();
    // Stopping first makes start() begin again at 0 from the new m_from.
    m_fade.start();
}

QColor AppTheme::mix(const QColor &a, const QColor &b, qreal t) {
    // Straight per-channel interpolation in float. Halfway between black and white, t = 0.5, every
    // channel is 0.5.
    const auto lerp = [t](float x, float y) { return x + (y - x) * float(t); };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                            lerp(a.blueF(), b.blueF()), lerp(a.alphaF(), b.alphaF()));
}

QColor AppTheme::alpha(const QColor &color, qreal opacity) {
    QColor c = color;
    // Replaces the alpha instead of scaling it: a colour at alpha 0.5 passed with 0.1 ends at 0.1.
    c.setAlphaF(float(opacity));
    return c;
}
