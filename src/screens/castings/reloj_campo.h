#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The hour and minute lists of a time field typed as "HH:mm": what they show when opened and the
// text a choice writes back. The field itself stays free text.
class RelojCampo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString texto READ texto WRITE setTexto NOTIFY textoChanged)
    // The entries: "00" to "23", and "00" to "55" in steps of five.
    Q_PROPERTY(QStringList horas READ horas CONSTANT)
    Q_PROPERTY(QStringList minutos READ minutos CONSTANT)
    // The entries marked when the lists open (indices into horas and minutos).
    Q_PROPERTY(int hora READ hora NOTIFY elegidaChanged)
    Q_PROPERTY(int minuto READ minuto NOTIFY elegidaChanged)

public:
    static constexpr int kPasoMinutos = 5;

    explicit RelojCampo(QObject *parent = nullptr);

    // "9:00", "09:00", "14:30:00" are times; anything else is none.
    static std::optional<QTime> leer(const QString &texto);

    QString texto() const { return m_texto; }
    void setTexto(const QString &texto);
    QStringList horas() const;
    QStringList minutos() const;
    int hora() const { return m_hora; }
    int minuto() const { return m_minuto; }

    // Marks the typed time (its minute rounded down to the list), else 09:00.
    Q_INVOKABLE void abrir();
    // "HH:mm" for the entries at these indices.
    Q_INVOKABLE QString elegir(int hora, int minuto) const;

signals:
    void textoChanged();
    void elegidaChanged();

private:
    QString m_texto;
    int m_hora = 9;
    int m_minuto = 0;
};
