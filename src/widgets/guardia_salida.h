#pragma once

#include <QObject>
#include <QString>

#include <QCoroTask>

// What a screen or sheet holding unsaved work answers when the window wants to close it (the back
// button, Escape, a press outside a sheet, closing the window): yes when nothing would be lost or the
// user already agreed; otherwise it asks "¿Descartar los cambios?" once at a time and, on yes, closes
// the top layer itself.
class GuardiaSalida : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // `texto` says what would be lost.
    bool puedeCerrar(bool hayCambios, const QString &texto);
    // The work was saved: the layer closes without asking.
    void permitir() { m_cerrando = true; }

private:
    QCoro::Task<> _preguntar(QString texto);

    bool m_preguntando = false;
    bool m_cerrando = false;
};
