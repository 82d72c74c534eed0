#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// A whole amount of pesos as shown everywhere: "$ 1.234.567", "-$ 5.000".
QString moneyFormat(qint64 amount);

// Formats for views that show amounts they already hold.
class VmFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static VmFormat *create(QQmlEngine *, QJSEngine *) { return new VmFormat; }
    Q_INVOKABLE QString money(qint64 amount) const { return moneyFormat(amount); }
};
