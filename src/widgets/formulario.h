#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the shared form fields (FormCampo, FormOpcion) read and call, whichever form holds them: the
// staff person form and the portal profile editor keep their own rules behind it.
class Formulario : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A form screen")
    // Every text holder by key.
    Q_PROPERTY(QVariantMap valores READ valores NOTIFY camposChanged)
    // Option fields by key: {entradas, indice, cual (the free-text field shows)}.
    Q_PROPERTY(QVariantMap opciones READ opciones NOTIFY camposChanged)

public:
    using QObject::QObject;

    virtual QVariantMap valores() const = 0;
    virtual QVariantMap opciones() const = 0;
    Q_INVOKABLE virtual void setTexto(const QString &clave, const QString &valor) = 0;
    Q_INVOKABLE virtual void elegirOpcion(const QString &clave, int index) = 0;

signals:
    void camposChanged();
};
