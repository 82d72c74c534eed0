/*
 * Drives a month-grid date picker for a free-text field. m_mes holds the first day of the shown
 * month, and the grid, title and year properties are all derived from it. m_texto is read only
 * when abrir runs. The constructor calls abrir, so with no text yet the calendar opens on the
 * current month. Navigation goes through mostrar, the single place that moves m_mes and signals
 * mesChanged. elegir turns a tapped cell back into text for the view to write into the field.
 */
#include "screens/castings/calendario_campo.h"

#include "utils/record.h"

#include <QLocale>

namespace {
// Years offered on either side of the shown one and of the current one.
constexpr int kAniosAlrededor = 5;
} // namespace

CalendarioCampo::CalendarioCampo(QObject *parent) : QObject(parent) { abrir(); }

std::optional<QDate> CalendarioCampo::leer(const QString &texto) {
    const QString limpio = texto.trimmed();
    // Only the form the field asks for: a date with a time is not what the user typed here.
    if (limpio.size() != 10)
        return std::nullopt;
    return record::fecha(limpio);
}

QString CalendarioCampo::formato(QDate fecha) { return fecha.toString(QStringLiteral("yyyy-MM-dd")); }

QString CalendarioCampo::nombreDeMes(int mes1a12) {
    const QString nombre = QLocale(QLocale::Spanish).standaloneMonthName(mes1a12, QLocale::LongFormat);
    // Only the first letter is raised, whatever case the locale gives, so the title reads like
    // "Marzo".
    return nombre.left(1).toUpper() + nombre.mid(1);
}

void CalendarioCampo::setTexto(const QString &texto) {
    if (texto == m_texto)
        return;
    // Changing the text does not move the shown month; the view calls abrir for that.
    m_texto = texto;
    emit textoChanged();
}

QVariantList CalendarioCampo::anios() const {
    const int hoy = QDate::currentDate().year();
    QVariantList lista;
    // The range covers both the shown year and the current year, with five more on each side. With
    // both equal to Y it runs from Y-5 to Y+5, which is eleven entries. With the shown year ten
    // years back, it runs from that year minus five up to the current year plus five.
    for (int a = std::min(anio(), hoy) - kAniosAlrededor; a <= std::max(anio(), hoy) + kAniosAlrededor; ++a)
        lista << QVariantMap{{QStringLiteral("value"), a}, {QStringLiteral("label"), QString::number(a)}};
    return lista;
}

QVariantList CalendarioCampo::dias() const {
    // Weeks start on Monday here, as Spanish calendars do.
    const QDate inicio = m_mes.addDays(1 - m_mes.dayOfWeek());
    QVariantList lista;
    // Forty-two cells make six full weeks, enough for any month wherever its first day falls. For
    // example, a month starting on a Wednesday (dayOfWeek 3) starts the grid at addDays(-2), the
    // Monday before.
    for (int i = 0; i < 42; ++i) {
        const QDate dia = inicio.addDays(i);
        lista << QVariantMap{{QStringLiteral("anio"), dia.year()},
                             {QStringLiteral("mes"), dia.month() - 1},
                             {QStringLiteral("dia"), dia.day()},
                             {QStringLiteral("delMes"), dia.month() == m_mes.month()}};
    }
    return lista;
}

QStringList CalendarioCampo::diasSemana() const {
    const QLocale es(QLocale::Spanish);
    QStringList lista;
    for (int d = Qt::Monday; d <= Qt::Sunday; ++d)
        lista << es.standaloneDayName(d, QLocale::ShortFormat).left(2).toLower();
    return lista;
}

void CalendarioCampo::abrir() {
    const QDate fecha = leer(m_texto).value_or(QDate::currentDate());
    mostrar(QDate(fecha.year(), fecha.month(), 1));
}

void CalendarioCampo::mesAnterior() { mostrar(m_mes.addMonths(-1)); }

void CalendarioCampo::mesSiguiente() { mostrar(m_mes.addMonths(1)); }

void CalendarioCampo::irAAnio(int anio) { mostrar(QDate(anio, m_mes.month(), 1)); }

QString CalendarioCampo::elegir(int anio, int mes, int dia) const {
    // mes arrives counted from 0, so one is added; day 31 of a 30-day month makes an invalid date
    // and so an empty text.
    const QDate fecha(anio, mes + 1, dia);
    return fecha.isValid() ? formato(fecha) : QString();
}

bool CalendarioCampo::esElegida(const QString &texto, int anio, int mes, int dia) const {
    const auto elegida = leer(texto);
    return elegida && *elegida == QDate(anio, mes + 1, dia);
}

bool CalendarioCampo::esHoy(int anio, int mes, int dia) const {
    return QDate::currentDate() == QDate(anio, mes + 1, dia);
}

void CalendarioCampo::mostrar(QDate primerDia) {
    // An invalid first day, such as one from a year QDate cannot hold, is dropped, and showing the
    // same month again emits nothing.
    if (!primerDia.isValid() || primerDia == m_mes)
        return;
    m_mes = primerDia;
    emit mesChanged();
}
