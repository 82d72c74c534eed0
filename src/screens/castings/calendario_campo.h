#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The month calendar of a date field typed as "yyyy-MM-dd": which month it opens on, the Spanish
// month title, the years offered, and the text a chosen day writes back. The field itself stays free
// text; the calendar only helps to type it.
class CalendarioCampo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The field's text.
    Q_PROPERTY(QString texto READ texto WRITE setTexto NOTIFY textoChanged)
    // The month shown: year and month (0 = January, as the views count).
    Q_PROPERTY(int anio READ anio NOTIFY mesChanged)
    Q_PROPERTY(int mes READ mes NOTIFY mesChanged)
    // "Marzo".
    Q_PROPERTY(QString nombreMes READ nombreMes NOTIFY mesChanged)
    // Six weeks from the Monday on or before the first of the month: {anio, mes (from 0), dia, delMes}.
    Q_PROPERTY(QVariantList dias READ dias NOTIFY mesChanged)
    // The weekday heads from Monday: "lu", "ma", ...
    Q_PROPERTY(QStringList diasSemana READ diasSemana CONSTANT)
    // The years of the year selector, ascending, as entries {value, label}.
    Q_PROPERTY(QVariantList anios READ anios NOTIFY mesChanged)

public:
    explicit CalendarioCampo(QObject *parent = nullptr);

    // The date a field text stands for; none unless it is a complete, real day.
    static std::optional<QDate> leer(const QString &texto);
    // "yyyy-MM-dd".
    static QString formato(QDate fecha);
    static QString nombreDeMes(int mes1a12);

    QString texto() const { return m_texto; }
    void setTexto(const QString &texto);
    int anio() const { return m_mes.year(); }
    int mes() const { return m_mes.month() - 1; }
    QString nombreMes() const { return nombreDeMes(m_mes.month()); }
    QVariantList anios() const;
    QVariantList dias() const;
    QStringList diasSemana() const;

    // Shows the month of the typed date, or of today when the text is no date.
    Q_INVOKABLE void abrir();
    Q_INVOKABLE void mesAnterior();
    Q_INVOKABLE void mesSiguiente();
    Q_INVOKABLE void irAAnio(int anio);
    // The text for a day of the grid (month counted from 0), "" for a day that does not exist.
    Q_INVOKABLE QString elegir(int anio, int mes, int dia) const;
    // Whether a day is the one `texto` names (taken as an argument so a view's binding follows it).
    Q_INVOKABLE bool esElegida(const QString &texto, int anio, int mes, int dia) const;
    Q_INVOKABLE bool esHoy(int anio, int mes, int dia) const;

signals:
    void textoChanged();
    void mesChanged();

private:
    void mostrar(QDate primerDia);

    QString m_texto;
    QDate m_mes; // the first day of the month shown
};
