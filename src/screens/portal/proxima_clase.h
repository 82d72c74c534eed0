#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// A student's next class, found from the group's class days and the timetable its name carries
// ("Pasarela Sábados 2-5" starts at 14:00), and what the home card says about it.
struct ProximaClase {
    // A class inside the next fourteen days; without one the card shows "—" and no countdown.
    bool existe = false;
    QDateTime inicio;
    // False when the name gave no start hour: the class counts to 23:59 of its day and shows no time.
    bool horaConocida = false;

    // The start hour written in a group's name as a range "h-h": afternoon hours may omit the 12-hour
    // offset (1 to 7 become 13 to 19); only 6 to 21 count.
    static std::optional<int> horaInicio(const QString &nombreGrupo);
    // The first class day from today on whose class (two hours long) has not ended at `ahora`.
    static ProximaClase calcular(const QString &diasSemana, const QString &nombreGrupo,
                                 const QDateTime &ahora);

    // "Sábado 14 de marzo · 2:00 PM"; "—" without a class.
    QString textoFecha() const;
    // How long until the class starts; "" without a class.
    QString textoCuenta(const QDateTime &ahora) const;
    // Milliseconds until the countdown text may read differently: the next whole minute before the
    // start, each second in its last minute.
    qint64 msHastaCambio(const QDateTime &ahora) const;
};
