/*
 * Backs the student's home screen. It recomputes the attendance and profile summaries whenever the
 * person, academic data, book or model flag changes. From the group's weekdays and the clock's
 * time, _contar works out the next class and keeps fechaClase and cuenta current. While `activo`
 * is set, a single-shot timer re-runs _contar at the moment ProximaClase says its text changes
 * next. Moving the clock (Clock::moved) also recounts immediately.
 */
#include "screens/portal/inicio_estudiante.h"

#include "screens/portal/clock.h"
#include "screens/portal/galeria_fotos.h"
#include "utils/record.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

// Normal use counts from the shared clock.
InicioEstudiante::InicioEstudiante(QObject *parent) : InicioEstudiante(&Clock::instance(), parent) {}

InicioEstudiante::InicioEstudiante(Clock *clock, QObject *parent) : QObject(parent), m_clock(clock) {
    // Single-shot because each _contar sets the next interval itself; a precise timer keeps the
    // tick close to the minute or second boundary.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &InicioEstudiante::_contar);
    // Setting or releasing the clock recounts at once, without waiting for the pending timeout.
    connect(m_clock, &Clock::moved, this, &InicioEstudiante::_contar);
    // Fills the derived values from the empty inputs. `activo` starts false, so no timer runs yet.
    _recalcular();
}

void InicioEstudiante::setPersona(const QVariantMap &persona) {
    // Re-assigning an equal map from QML does no recount and emits no signal.
    if (persona == m_persona)
        return;
    m_persona = persona;
    _recalcular();
}

void InicioEstudiante::setAcademico(const QVariantMap &academico) {
    if (academico == m_academico)
        return;
    m_academico = academico;
    _recalcular();
}

void InicioEstudiante::setBook(const QVariantList &book) {
    if (book == m_book)
        return;
    m_book = book;
    _recalcular();
}

void InicioEstudiante::setEsModelo(bool esModelo) {
    if (esModelo == m_esModelo)
        return;
    m_esModelo = esModelo;
    _recalcular();
}

void InicioEstudiante::setActivo(bool activo) {
    if (activo == m_activo)
        return;
    m_activo = activo;
    emit activoChanged();
    // Hidden, nothing needs to count; shown again, the text is brought up to date at once.
    if (m_activo)
        _contar();
    else
        m_timer.stop();
}

QString InicioEstudiante::saludo() const {
    const QString nombres = record::texto(m_persona, u"nombres"_s).trimmed();
    // The first word of the trimmed given names; with no name the greeting is just "HOLA, ".
    const QString primero = nombres.section(QRegularExpression(u"\\s+"_s), 0, 0);
    return u"HOLA, "_s + primero.toUpper();
}

QString InicioEstudiante::grupo() const {
    const QString nombre = record::texto(_grupo(), u"nombre"_s);
    // Blankness is judged on the trimmed name, but the name is shown as stored.
    return nombre.trimmed().isEmpty() ? u"Velmora"_s : u"Grupo "_s + nombre;
}

QString InicioEstudiante::porcentaje() const {
    return QString::number(m_asistencia.porcentaje()) + u'%';
}

QVariantList InicioEstudiante::puntos() const {
    QVariantList puntos;
    // QML receives a QVariantList; each entry is the bool of one dot.
    for (const bool presente : m_asistencia.puntos)
        puntos << presente;
    return puntos;
}

QString InicioEstudiante::perfilPorcentaje() const {
    return QString::number(m_perfil.porcentaje()) + u'%';
}

QString InicioEstudiante::resumenAsistencias() const {
    // The streak is only read out when it is two classes or more.
    QString resumen = u"Mis asistencias: "_s + porcentaje() + u", "_s + conteo();
    if (hayRacha())
        resumen += u", "_s + lineaRacha();
    return resumen;
}

QString InicioEstudiante::resumenPerfil() const {
    return u"Tu perfil: "_s + perfilPorcentaje() + u" completo, completa tus datos y medidas"_s;
}

bool InicioEstudiante::bookVisible() const {
    return m_esModelo && !m_book.isEmpty();
}

QVariantList InicioEstudiante::fotosBook() const {
    return galeria_fotos::paraVista(m_book);
}

QVariantMap InicioEstudiante::_grupo() const {
    return m_academico.value(u"grupo"_s).toMap();
}

// The attendance and profile summaries are rebuilt, datosChanged refreshes every property bound to
// it, and then the countdown is recounted, since the group may have changed.
void InicioEstudiante::_recalcular() {
    m_asistencia = AsistenciaResumen::de(m_academico.value(u"asistencias"_s).toList());
    m_perfil = PerfilCompletitud::de(m_persona);
    emit datosChanged();
    _contar();
}

void InicioEstudiante::_contar() {
    const QVariantMap grupo = _grupo();
    const QDateTime ahora = m_clock->now();
    const ProximaClase clase = ProximaClase::calcular(record::texto(grupo, u"dias_semana"_s),
                                                      record::texto(grupo, u"nombre"_s), ahora);
    const QString fecha = clase.textoFecha().toUpper();
    const QString cuenta = clase.textoCuenta(ahora);
    // claseChanged fires only when a visible text changed, so a tick that changes nothing causes
    // no rebinding.
    if (fecha != m_fecha || cuenta != m_cuenta) {
        m_fecha = fecha;
        m_cuenta = cuenta;
        emit claseChanged();
    }
    // The timer runs only while shown and while a next class exists; otherwise any pending tick is
    // cancelled.
    if (m_activo && clase.existe)
        m_timer.start(int(clase.msHastaCambio(ahora)));
    else
        m_timer.stop();
}
