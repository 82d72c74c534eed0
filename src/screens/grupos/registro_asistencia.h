#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class AuthService;
class GuardiaSalida;

// The attendance register sheet for one opening: the class dates, the date chosen, who is marked
// present, and the registration. Made by GrupoDetalleScreen; `registrado` tells it to reload.
class RegistroAsistencia : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by GrupoDetalleScreen")
    // Per date, newest first: texto, registrada (a record exists: the green check).
    Q_PROPERTY(QVariantList fechas READ fechas CONSTANT)
    Q_PROPERTY(int indice READ indice NOTIFY fechaChanged)
    Q_PROPERTY(QString fecha READ fecha NOTIFY fechaChanged)
    // Names in server order ("" when missing) and, parallel to them, who is marked.
    Q_PROPERTY(QStringList nombres READ nombres CONSTANT)
    Q_PROPERTY(QVariantList marcas READ marcas NOTIFY marcasChanged)
    // "<n>/<m> presentes": n is what "Registrar" sends, m the students listed.
    Q_PROPERTY(QString conteo READ conteo NOTIFY marcasChanged)
    // The row the keyboard is on.
    Q_PROPERTY(int actual READ actual WRITE setActual NOTIFY actualChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    static constexpr const char *kGuardar = "/desktop/api/guardar_asistencia.php";
    static constexpr const char *kCsrf = "/desktop/api/csrf_token.php";

    // `fechasDesc` newest first, `fecha` one of them.
    RegistroAsistencia(AuthService *auth, const QString &grupoId, const QVariantList &estudiantes,
                       const QVariantList &asistencias, const QStringList &fechasDesc, const QString &fecha,
                       QObject *parent = nullptr);

    QVariantList fechas() const;
    int indice() const { return int(m_fechas.indexOf(m_fecha)); }
    QString fecha() const { return m_fecha; }
    QStringList nombres() const { return m_nombres; }
    QVariantList marcas() const;
    QString conteo() const;
    int actual() const { return m_actual; }
    void setActual(int fila);
    bool busy() const { return m_busy; }
    // Identifiers marked present, in the order they were marked.
    QStringList presentes() const { return m_presentes; }
    // The marks differ from what the date started with.
    bool sucio() const;

    Q_INVOKABLE void alternar(int fila);
    Q_INVOKABLE void todos();
    Q_INVOKABLE void ninguno();
    // Choosing another date replaces the marks; unsaved marks are only dropped after asking.
    Q_INVOKABLE void elegirFecha(int indice);
    Q_INVOKABLE void registrar();
    // The sheet's keys: Up/Down move between students, Space ticks, T all, N none, Ctrl+Enter
    // registers. True when the key was used.
    Q_INVOKABLE bool tecla(int tecla, int modificadores);

    // The window asks before closing the sheet (Escape, a press outside, closing the window): true
    // when it may close now; marks not registered make it ask "¿Descartar los cambios?" first.
    Q_INVOKABLE bool puedeCerrar();

    void sheetClosed();
    bool abierto() const { return m_sheetOpen; }

signals:
    void fechaChanged();
    void marcasChanged();
    void actualChanged();
    void busyChanged();
    void closeRequested(bool ok);
    void registrado();

private:
    void _setFecha(const QString &fecha);
    void _setBusy(bool busy);
    QCoro::Task<> _elegirFecha(QString fecha);
    QCoro::Task<> _registrar();

    QPointer<AuthService> m_auth;
    QString m_grupoId;
    QVariantList m_estudiantes;
    QVariantList m_asistencias;
    QStringList m_ids;
    QStringList m_nombres;
    QStringList m_fechas;
    QString m_fecha;
    QStringList m_presentes;
    int m_actual = 0;
    bool m_busy = false;
    bool m_sheetOpen = true;
    GuardiaSalida *m_salida;
};
