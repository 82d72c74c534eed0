/*
 * Parses the free text of a time field and builds the hour and minute lists a picker offers. abrir
 * reads the current text to mark list indices, and elegir turns the chosen indices back into
 * "HH:mm" text. Both lists are rebuilt on each call, so the index checks in elegir match what
 * horas and minutos return.
 */
#include "screens/castings/reloj_campo.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {
constexpr int kHoraInicial = 9;
}

RelojCampo::RelojCampo(QObject *parent) : QObject(parent) {}

std::optional<QTime> RelojCampo::leer(const QString &texto) {
    // Built once because it is static. Surrounding spaces are trimmed before matching, so " 9:05 "
    // is accepted. "25:00" matches the pattern, but QTime then rejects it as invalid.
    static const QRegularExpression forma(u"^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"_s);
    const QRegularExpressionMatch match = forma.match(texto.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QTime hora(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).isEmpty() ? 0 : match.captured(3).toInt());
    return hora.isValid() ? std::optional<QTime>(hora) : std::nullopt;
}

void RelojCampo::setTexto(const QString &texto) {
    if (texto == m_texto)
        return;
    m_texto = texto;
    emit textoChanged();
}

QStringList RelojCampo::horas() const {
    QStringList lista;
    for (int h = 0; h < 24; ++h)
        lista << u"%1"_s.arg(h, 2, 10, QLatin1Char('0'));
    return lista;
}

QStringList RelojCampo::minutos() const {
    QStringList lista;
    for (int m = 0; m < 60; m += kPasoMinutos)
        lista << u"%1"_s.arg(m, 2, 10, QLatin1Char('0'));
    return lista;
}

void RelojCampo::abrir() {
    const auto hora = leer(m_texto);
    m_hora = hora ? hora->hour() : kHoraInicial;
    // This stores an index into minutos, not a minute: 37 / 5 gives 7, which is the "35" entry.
    m_minuto = hora ? hora->minute() / kPasoMinutos : 0;
    emit elegidaChanged();
}

QString RelojCampo::elegir(int hora, int minuto) const {
    const QStringList h = horas();
    const QStringList m = minutos();
    // An index outside either list, including -1, gives an empty text instead of reading past the
    // list.
    if (hora < 0 || hora >= h.size() || minuto < 0 || minuto >= m.size())
        return {};
    return h.at(hora) + QLatin1Char(':') + m.at(minuto);
}
