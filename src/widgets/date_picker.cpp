/*
 * Keeps the range, the keyboard's day, the month on show and the marked day as QDates, and turns
 * them into the properties the view reads. Every move of the keyboard's day goes through _mostrar,
 * which clamps it into the range, sets the first day of its month and emits shownChanged, so
 * celdas, monthTitle, canGoBack and the rest refresh together. The abrir family first sets today
 * and the marked day from the field's text; marcar, the month and year steps and mover then only
 * move the marked or keyboard's day. Text is read through leer and written back by escribir.
 */
#include "widgets/date_picker.h"

#include "utils/record.h"

#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

// Starts on today's month, clamped into the default range, so the properties read sensibly before
// any abrir.
DatePicker::DatePicker(QObject *parent) : QObject(parent) {
    _mostrar(QDate::currentDate());
}

void DatePicker::setMinimum(const QDate &d) {
    // An invalid date or the current one changes nothing and emits nothing.
    if (!d.isValid() || d == m_minimum)
        return;
    m_minimum = d;
    emit rangeChanged();
    // Clamps the keyboard's day again into the new range and refreshes the month on show.
    _mostrar(m_enfocado);
}

void DatePicker::setMaximum(const QDate &d) {
    if (!d.isValid() || d == m_maximum)
        return;
    m_maximum = d;
    emit rangeChanged();
    _mostrar(m_enfocado);
}

void DatePicker::setMinimumText(const QString &t) {
    // Text that does not read leaves the bound unchanged.
    if (const auto d = leer(t))
        setMinimum(*d);
}

void DatePicker::setMaximumText(const QString &t) {
    if (const auto d = leer(t))
        setMaximum(*d);
}

QString DatePicker::tituloMes(int year, int month) {
    const QString nombre = QLocale(QLocale::Spanish).standaloneMonthName(month, QLocale::LongFormat);
    // A month outside 1 to 12 gives no name, so only the year shows.
    if (nombre.isEmpty())
        return QString::number(year);
    // Capitalizes only the first letter, giving "Marzo 2025".
    return nombre.left(1).toUpper() + nombre.mid(1) + QLatin1Char(' ') + QString::number(year);
}

QString DatePicker::nombreDia(const QDate &d) {
    return QLocale(QLocale::Spanish).toString(d, u"dddd, d 'de' MMMM 'de' yyyy"_s);
}

QString DatePicker::monthTitle() const {
    return tituloMes(m_shown.year(), m_shown.month());
}

bool DatePicker::canGoBack() const {
    // Compares first days of months: with minimum 2020-01-15 and January 2020 on show, both sides
    // are 2020-01-01, so going back is off.
    return m_shown > QDate(m_minimum.year(), m_minimum.month(), 1);
}

bool DatePicker::canGoForward() const {
    return m_shown < QDate(m_maximum.year(), m_maximum.month(), 1);
}

QVariantList DatePicker::years() const {
    QVariantList out;
    for (int y = m_minimum.year(); y <= m_maximum.year(); ++y)
        out << y;
    return out;
}

std::optional<QDate> DatePicker::leer(const QString &texto) {
    return record::fecha(texto.trimmed());
}

QStringList DatePicker::iniciales() {
    return {u"L"_s, u"M"_s, u"X"_s, u"J"_s, u"V"_s, u"S"_s, u"D"_s};
}

QVariantList DatePicker::celdas() const {
    QVariantList out;
    // Six weeks of seven days from primerDia: 1 March 2025 is a Saturday (dayOfWeek 6), so the
    // grid starts five days earlier, on 24 February.
    out.reserve(42);
    const QDate first = primerDia();
    for (int i = 0; i < 42; ++i) {
        const QDate d = first.addDays(i);
        out << QVariantMap{{u"dia"_s, d.day()},
                           {u"iso"_s, escribir(d)},
                           {u"enMes"_s, d.month() == m_shown.month()},
                           {u"elegible"_s, seleccionable(d)},
                           {u"hoy"_s, d == m_today},
                           {u"elegido"_s, d == m_selected},
                           {u"enfocado"_s, d == m_enfocado}};
    }
    return out;
}

void DatePicker::abrir(const QString &texto, const QDate &hoy) {
    // Kept so the cells' hoy flag follows the given day rather than the clock.
    m_today = hoy;
    const auto d = leer(texto);
    // A text that does not read leaves no day marked.
    m_selected = d ? *d : QDate();
    _mostrar(d ? *d : hoy);
}

void DatePicker::abrirEn(const QString &texto, const QString &inicio, const QDate &hoy) {
    abrir(texto, hoy);
    if (m_selected.isValid())
        return;
    if (const auto d = leer(inicio))
        _mostrar(*d);
}

void DatePicker::abrirMarcando(const QString &texto, const QString &inicio, const QDate &hoy) {
    abrirEn(texto, inicio, hoy);
    if (m_selected.isValid())
        return;
    // abrirEn has already shown the month of inicio, so only the mark changes and shownChanged
    // alone refreshes the view.
    if (const auto d = leer(inicio); d && seleccionable(*d)) {
        m_selected = *d;
        emit shownChanged();
    }
}

void DatePicker::marcar(const QString &iso) {
    const auto d = leer(iso);
    // Marking the already marked day emits nothing.
    if (!d || !seleccionable(*d) || *d == m_selected)
        return;
    m_selected = *d;
    _mostrar(*d);
}

void DatePicker::mesAnterior() {
    // Steps from the keyboard's day, keeping its day of month where it exists; _mostrar clamps the
    // result.
    if (canGoBack())
        _mostrar(m_enfocado.addMonths(-1));
}

void DatePicker::mesSiguiente() {
    if (canGoForward())
        _mostrar(m_enfocado.addMonths(1));
}

void DatePicker::irAnio(int year) {
    // Keeps month and day; QDate turns 29 February into 28 February in a non-leap year, then the
    // range clamps it.
    _mostrar(m_enfocado.addYears(year - m_enfocado.year()));
}

bool DatePicker::mover(int key) {
    QDate dia;
    switch (key) {
    case Qt::Key_Left:
        dia = m_enfocado.addDays(-1);
        break;
    case Qt::Key_Right:
        dia = m_enfocado.addDays(1);
        break;
    case Qt::Key_Up:
        dia = m_enfocado.addDays(-7);
        break;
    case Qt::Key_Down:
        dia = m_enfocado.addDays(7);
        break;
    case Qt::Key_PageUp:
        // QDate moves 31 March to the last day of February.
        dia = m_enfocado.addMonths(-1);
        break;
    case Qt::Key_PageDown:
        dia = m_enfocado.addMonths(1);
        break;
    case Qt::Key_Home:
        dia = m_shown;
        break;
    case Qt::Key_End:
        // Last day of the month on show: 2025-02-01 becomes 2025-03-01, then 2025-02-28.
        dia = m_shown.addMonths(1).addDays(-1);
        break;
    default:
        return false;
    }
    _mostrar(dia);
    return true;
}

bool DatePicker::seleccionable(const QDate &d) const {
    // Both ends of the range can be picked.
    return d.isValid() && d >= m_minimum && d <= m_maximum;
}

bool DatePicker::seleccionable(int year, int month, int day) const {
    return seleccionable(QDate(year, month, day));
}

QString DatePicker::texto(int year, int month, int day) const {
    const QDate d(year, month, day);
    // Unlike elegir, any real day is written, in range or not; an impossible day such as 30
    // February gives an empty string.
    return d.isValid() ? escribir(d) : QString();
}

QString DatePicker::elegir(int year, int month, int day) const {
    const QDate d(year, month, day);
    return seleccionable(d) ? escribir(d) : QString();
}

// The keyboard's day and its month, kept inside the range.
void DatePicker::_mostrar(QDate dia) {
    // An invalid day falls back to today, which is then clamped too.
    if (!dia.isValid())
        dia = QDate::currentDate();
    // std::clamp needs m_minimum on or before m_maximum. With the default range, 2036-05-10
    // becomes 2035-01-01 and January 2035 goes on show.
    m_enfocado = std::clamp(dia, m_minimum, m_maximum);
    // Announced even when the month stays: the selected or the keyboard's day may have changed.
    m_shown = QDate(m_enfocado.year(), m_enfocado.month(), 1);
    emit shownChanged();
}
