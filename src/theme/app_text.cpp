/*
 * Serves fonts built in one place. makeFont sets family, size, weight and absolute letter spacing,
 * and the named style helpers and role lookups all go through it. The role table is built once on
 * first lookup. Any name not in it is answered with the bodyMedium row, so a misspelt role still
 * renders as body text.
 */
#include "app_text.h"

#include <QGuiApplication>
#include <QHash>
#include <QQmlEngine>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

const QHash<QString, TextRole> &roles() {
    // Filled on the first role lookup. Static local initialization runs once, even with concurrent
    // first callers.
    static const QHash<QString, TextRole> table = [] {
        const QString bebas = AppText::displayFamily();
        const QString inter = AppText::textFamily();
        return QHash<QString, TextRole>{
            {u"displayLarge"_s, {bebas, 40, 400, 2.0, 1.0, false}},
            {u"displayMedium"_s, {bebas, 30, 400, 1.8, 1.0, false}},
            {u"displaySmall"_s, {bebas, 24, 400, 1.6, 1.05, false}},
            {u"headlineLarge"_s, {inter, 26, 700, -0.5, 0, false}},
            {u"headlineMedium"_s, {inter, 22, 700, -0.4, 0, false}},
            {u"headlineSmall"_s, {inter, 18, 600, -0.2, 0, false}},
            {u"titleLarge"_s, {inter, 16, 600, -0.2, 0, false}},
            {u"titleMedium"_s, {inter, 14, 500, 0, 0, false}},
            {u"titleSmall"_s, {inter, 13, 400, 0, 0, true}},
            {u"bodyLarge"_s, {inter, 15, 400, 0, 1.45, false}},
            {u"bodyMedium"_s, {inter, 13, 400, 0, 1.4, true}},
            {u"bodySmall"_s, {inter, 12, 400, 0, 0, true}},
            {u"labelLarge"_s, {inter, 14, 600, 0.2, 0, false}},
            {u"labelMedium"_s, {inter, 12, 600, 0.4, 0, true}},
            {u"labelSmall"_s, {inter, 10, 700, 1.8, 0, true}},
        };
    }();
    return table;
}

} // namespace

AppText &AppText::instance() {
    static AppText *text = new AppText;
    return *text;
}

AppText *AppText::create(QQmlEngine *, QJSEngine *) {
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

QFont AppText::makeFont(const QString &family, qreal size, int weight, qreal spacing) {
    QFont font(family);
    // Whole sizes are set in pixels; a size such as 14.5 goes through points at the screen's
    // logical resolution, since pixel sizes are whole numbers.
    if (qFuzzyCompare(size, qreal(qRound(size)))) {
        // A whole size such as 14 becomes pixel size 14.
        font.setPixelSize(qRound(size));
    } else {
        // Without a QGuiApplication there is no screen to ask, so the conversion falls back to 96
        // dpi.
        const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                    ? QGuiApplication::primaryScreen()
                                    : nullptr;
        const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        // For example, 14.5 at 96 dpi gives 10.875 points, which draws at 14.5 logical pixels.
        font.setPointSizeF(size * 72.0 / dpi);
    }
    font.setWeight(QFont::Weight(weight));
    // Absolute spacing adds that many pixels after each character. Negative values tighten
    // headlines.
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

QFont AppText::display(qreal size, qreal tracking) {
    return makeFont(displayFamily(), size, 400, tracking);
}

QFont AppText::overline(qreal size) {
    return makeFont(textFamily(), size, 700, 2.2);
}

QFont AppText::editorial(qreal size) {
    QFont font = makeFont(editorialFamily(), size, 400, 0);
    font.setItalic(true);
    return font;
}

QFont AppText::text(qreal size, int weight, qreal spacing) {
    return makeFont(textFamily(), size, weight, spacing);
}

bool AppText::hasRole(const QString &name) {
    return roles().contains(name);
}

TextRole AppText::role(const QString &name) {
    // An unknown name returns the bodyMedium row: Inter 13, weight 400, muted.
    return roles().value(name, roles().value(u"bodyMedium"_s));
}

QFont AppText::roleFont(const QString &name) {
    const TextRole r = role(name);
    return makeFont(r.family, r.size, r.weight, r.spacing);
}

bool AppText::roleMuted(const QString &name) {
    return role(name).muted;
}

qreal AppText::roleLineHeight(const QString &name) {
    const TextRole r = role(name);
    // For example, bodyLarge gives 15 × 1.45 = 21.75 pixels. titleMedium has height 0, so it
    // returns 0.
    return r.height > 0 ? r.size * r.height : 0;
}
