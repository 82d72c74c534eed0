#pragma once

#include "screens/portal/asistencia_resumen.h"
#include "screens/portal/perfil_completitud.h"
#include "screens/portal/proxima_clase.h"

#include <QColor>
#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class Clock;

// The student's home: greeting and group, the next class with its countdown, attendance (rate,
// ring colour, streak, the last ten classes), the profile card while the profile is incomplete and
// the book strip of a student who is also a model. While shown (`activo`) the countdown recounts by
// itself at every whole minute before the class and every second in its last minute.
class InicioEstudiante : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap persona READ persona WRITE setPersona NOTIFY datosChanged)
    Q_PROPERTY(QVariantMap academico READ academico WRITE setAcademico NOTIFY datosChanged)
    Q_PROPERTY(QVariantList book READ book WRITE setBook NOTIFY datosChanged)
    Q_PROPERTY(bool esModelo READ esModelo WRITE setEsModelo NOTIFY datosChanged)
    Q_PROPERTY(bool activo READ activo WRITE setActivo NOTIFY activoChanged)

    Q_PROPERTY(QString saludo READ saludo NOTIFY datosChanged)
    Q_PROPERTY(QString grupo READ grupo NOTIFY datosChanged)
    Q_PROPERTY(QString fechaClase READ fechaClase NOTIFY claseChanged)
    Q_PROPERTY(QString cuenta READ cuenta NOTIFY claseChanged)

    Q_PROPERTY(qreal tasa READ tasa NOTIFY datosChanged)
    Q_PROPERTY(QString porcentaje READ porcentaje NOTIFY datosChanged)
    Q_PROPERTY(QColor colorAnillo READ colorAnillo NOTIFY datosChanged)
    Q_PROPERTY(QString conteo READ conteo NOTIFY datosChanged)
    Q_PROPERTY(bool hayRacha READ hayRacha NOTIFY datosChanged)
    Q_PROPERTY(QString lineaRacha READ lineaRacha NOTIFY datosChanged)
    // The last ten classes, oldest first: true = present.
    Q_PROPERTY(QVariantList puntos READ puntos NOTIFY datosChanged)

    Q_PROPERTY(bool perfilVisible READ perfilVisible NOTIFY datosChanged)
    Q_PROPERTY(qreal perfilValor READ perfilValor NOTIFY datosChanged)
    Q_PROPERTY(QString perfilPorcentaje READ perfilPorcentaje NOTIFY datosChanged)
    // The attendance and profile cards in one sentence each, for a screen reader.
    Q_PROPERTY(QString resumenAsistencias READ resumenAsistencias NOTIFY datosChanged)
    Q_PROPERTY(QString resumenPerfil READ resumenPerfil NOTIFY datosChanged)

    Q_PROPERTY(bool bookVisible READ bookVisible NOTIFY datosChanged)
    Q_PROPERTY(QVariantList fotosBook READ fotosBook NOTIFY datosChanged)

public:
    explicit InicioEstudiante(QObject *parent = nullptr);
    // For tests: a home that counts from another clock.
    explicit InicioEstudiante(Clock *clock, QObject *parent = nullptr);

    QVariantMap persona() const { return m_persona; }
    void setPersona(const QVariantMap &persona);
    QVariantMap academico() const { return m_academico; }
    void setAcademico(const QVariantMap &academico);
    QVariantList book() const { return m_book; }
    void setBook(const QVariantList &book);
    bool esModelo() const { return m_esModelo; }
    void setEsModelo(bool esModelo);
    bool activo() const { return m_activo; }
    void setActivo(bool activo);

    // "HOLA, " and the first word of the name in capitals.
    QString saludo() const;
    // "Grupo " and the group's name, or "Velmora" without one.
    QString grupo() const;
    QString fechaClase() const { return m_fecha; }
    QString cuenta() const { return m_cuenta; }

    qreal tasa() const { return m_asistencia.tasa(); }
    QString porcentaje() const;
    QColor colorAnillo() const { return m_asistencia.colorAnillo(); }
    QString conteo() const { return m_asistencia.conteo(); }
    bool hayRacha() const { return m_asistencia.hayRacha(); }
    QString lineaRacha() const { return m_asistencia.lineaRacha(); }
    QVariantList puntos() const;

    bool perfilVisible() const { return !m_perfil.completo(); }
    qreal perfilValor() const { return m_perfil.valor(); }
    QString perfilPorcentaje() const;
    QString resumenAsistencias() const;
    QString resumenPerfil() const;

    bool bookVisible() const;
    QVariantList fotosBook() const;

    // The countdown's timer, for tests.
    bool contando() const { return m_timer.isActive(); }

signals:
    void datosChanged();
    void claseChanged();
    void activoChanged();

private:
    void _recalcular();
    // Next class and countdown from the clock's time; the timer is set for the next change.
    void _contar();
    QVariantMap _grupo() const;

    Clock *m_clock;
    QVariantMap m_persona;
    QVariantMap m_academico;
    QVariantList m_book;
    bool m_esModelo = false;
    bool m_activo = false;
    AsistenciaResumen m_asistencia;
    PerfilCompletitud m_perfil;
    QString m_fecha = QStringLiteral("—");
    QString m_cuenta;
    QTimer m_timer;
};
