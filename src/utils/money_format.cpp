#include "money_format.h"

using namespace Qt::StringLiterals;

QString moneyFormat(qint64 amount) {
    // Through the unsigned magnitude, so the most negative amount has a sign and digits too.
    const quint64 magnitude = amount < 0 ? 0 - quint64(amount) : quint64(amount);
    const QString digits = QString::number(magnitude);
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char('.');
        grouped += digits.at(i);
    }
    return (amount < 0 ? u"-$ "_s : u"$ "_s) + grouped;
}
