#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The rules of the Spanish date picker shared by the forms: which month it opens on, which days
// may be picked, the month and year it shows, and the "yyyy-MM-dd" text a picked day becomes.
// The field beside it may also be typed into; the text is the form's, the picker only reads it.
class DatePicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The first and last day that may be picked, "yyyy-MM-dd" (from 1 January 2020 to 1 January 2035
    // unless set).
    Q_PROPERTY(QString minimum READ minimumText WRITE setMinimumText NOTIFY rangeChanged)
    Q_PROPERTY(QString maximum READ maximumText WRITE setMaximumText NOTIFY rangeChanged)
    // The month on show.
    Q_PROPERTY(int year READ year NOTIFY shownChanged)
    Q_PROPERTY(int month READ month NOTIFY shownChanged) // 1 to 12
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY shownChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY shownChanged)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY shownChanged)
    Q_PROPERTY(QVariantList years READ years NOTIFY rangeChanged)
    // The six weeks on show, Monday first: dia (day of the month), iso ("yyyy-MM-dd"), enMes (in the
    // month on show), elegible (inside the range), hoy, elegido (the day of the text), enfocado (the
    // keyboard's day).
    Q_PROPERTY(QVariantList celdas READ celdas NOTIFY shownChanged)
    // "L", "M", "X", "J", "V", "S", "D".
    Q_PROPERTY(QStringList iniciales READ iniciales CONSTANT)
    // The day of the text the picker was opened with ("yyyy-MM-dd"), "" when it does not read; in a
    // picker that asks to confirm, the day marked since.
    Q_PROPERTY(QString selected READ selectedText NOTIFY shownChanged)
    // A marked day inside the range: what "Aceptar" would write.
    Q_PROPERTY(bool aceptable READ aceptable NOTIFY shownChanged)
    // The day the arrow keys move ("yyyy-MM-dd"), always inside the range and the month on show, and
    // its name as read out ("martes, 15 de abril de 2025").
    Q_PROPERTY(QString enfocado READ enfocadoText NOTIFY shownChanged)
    Q_PROPERTY(QString nombreEnfocado READ nombreEnfocado NOTIFY shownChanged)

public:
    explicit DatePicker(QObject *parent = nullptr);

    QDate minimum() const { return m_minimum; }
    void setMinimum(const QDate &d);
    QDate maximum() const { return m_maximum; }
    void setMaximum(const QDate &d);
    QString minimumText() const { return escribir(m_minimum); }
    void setMinimumText(const QString &t);
    QString maximumText() const { return escribir(m_maximum); }
    void setMaximumText(const QString &t);
    int year() const { return m_shown.year(); }
    int month() const { return m_shown.month(); }
    QString monthTitle() const;
    bool canGoBack() const;
    bool canGoForward() const;
    QVariantList years() const;
    QDate selected() const { return m_selected; }
    QVariantList celdas() const;
    static QStringList iniciales();
    QString selectedText() const { return m_selected.isValid() ? escribir(m_selected) : QString(); }
    bool aceptable() const { return seleccionable(m_selected); }
    QString enfocadoText() const { return escribir(m_enfocado); }
    QString nombreEnfocado() const { return nombreDia(m_enfocado); }

    // "yyyy-MM-dd", optionally followed by a time; none for anything else or an impossible day.
    static std::optional<QDate> leer(const QString &texto);
    static QString escribir(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
    // "Marzo 2025".
    static QString tituloMes(int year, int month);
    // "martes, 15 de abril de 2025".
    static QString nombreDia(const QDate &d);

    // Shows the month of `texto`'s date, or of `hoy` when the text does not read, kept in range.
    void abrir(const QString &texto, const QDate &hoy);
    Q_INVOKABLE void abrir(const QString &texto) { abrir(texto, QDate::currentDate()); }
    // Like abrir, but a text that does not read opens on the month of `inicio` ("yyyy-MM-dd") with
    // no day chosen (a birth date field starts some years back).
    void abrirEn(const QString &texto, const QString &inicio, const QDate &hoy);
    Q_INVOKABLE void abrirEn(const QString &texto, const QString &inicio) {
        abrirEn(texto, inicio, QDate::currentDate());
    }
    // For a picker that asks to confirm: like abrirEn, but a text that does not read marks `inicio`
    // itself (when it may be picked), so "Aceptar" alone takes it.
    void abrirMarcando(const QString &texto, const QString &inicio, const QDate &hoy);
    Q_INVOKABLE void abrirMarcando(const QString &texto, const QString &inicio) {
        abrirMarcando(texto, inicio, QDate::currentDate());
    }
    // Marks a day ("yyyy-MM-dd") without closing; a day outside the range is ignored.
    Q_INVOKABLE void marcar(const QString &iso);
    // The first day shown: the Monday on or before the first of the month.
    QDate primerDia() const { return m_shown.addDays(1 - m_shown.dayOfWeek()); }
    Q_INVOKABLE void mesAnterior();
    Q_INVOKABLE void mesSiguiente();
    Q_INVOKABLE void irAnio(int year);
    // Moves the keyboard's day for a key: a day with Left and Right, a week with Up and Down, a month
    // with Page Up and Page Down, to the month's first or last day with Home and End; the month on
    // show follows it, and it stops at the ends of the range. Whether the key is one of those.
    Q_INVOKABLE bool mover(int key);
    bool seleccionable(const QDate &d) const;
    // Days come from the view as numbers (month 1 to 12), so no time zone can shift them.
    Q_INVOKABLE bool seleccionable(int year, int month, int day) const;
    Q_INVOKABLE QString texto(int year, int month, int day) const;
    // The text a picked day becomes, or "" for a day outside the range.
    Q_INVOKABLE QString elegir(int year, int month, int day) const;

signals:
    void rangeChanged();
    void shownChanged();

private:
    void _mostrar(QDate dia);

    QDate m_minimum{2020, 1, 1};
    QDate m_maximum{2035, 1, 1};
    QDate m_shown; // first day of the month on show
    QDate m_selected;
    QDate m_enfocado;
    QDate m_today = QDate::currentDate();
};
