#pragma once

#include "services/http_client.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

class AuthService;
class RegistroAsistencia;

// One group: its data and students, the class calendar it follows, attendance and grades, all from
// one request. An administrator creates, edits and deletes classes here; students are enrolled
// from the people section.
class GrupoDetalleScreen : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The record the screen was opened with (at least id and nombre).
    Q_PROPERTY(QVariantMap grupo READ grupo WRITE setGrupo NOTIFY grupoChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString titulo READ titulo NOTIFY grupoChanged)
    // The whole detail answer (empty until one arrives): attendance and grades read it too.
    Q_PROPERTY(QVariantMap data READ data NOTIFY dataChanged)
    Q_PROPERTY(QString tabEstudiantes READ tabEstudiantes NOTIFY dataChanged)
    // The group card: label and value of each row with a value.
    Q_PROPERTY(QVariantList datosGrupo READ datosGrupo NOTIFY dataChanged)
    // Per student: nombre ("—"), posicion (1-based, shown without a photo), foto.
    Q_PROPERTY(QVariantList estudiantes READ estudiantes NOTIFY dataChanged)
    // Classes tab.
    Q_PROPERTY(bool verTodo READ verTodo WRITE setVerTodo NOTIFY clasesChanged)
    Q_PROPERTY(bool hayClases READ hayClases NOTIFY clasesChanged)
    Q_PROPERTY(QString clasesEncabezado READ clasesEncabezado NOTIFY clasesChanged)
    // The button that flips verTodo: "Ver todo" (history icon) while off, "Solo próximas" (filter) while on.
    Q_PROPERTY(QString verTodoTexto READ verTodoTexto NOTIFY clasesChanged)
    Q_PROPERTY(QString verTodoIcono READ verTodoIcono NOTIFY clasesChanged)
    // Shown when the calendar has classes but none is left to show.
    Q_PROPERTY(QString sinProximas READ sinProximas CONSTANT)
    // Cards (ClasesCalendario::tarjeta) of the classes shown.
    Q_PROPERTY(QVariantList clases READ clases NOTIFY clasesChanged)
    Q_PROPERTY(bool canManageClases READ canManageClases NOTIFY adminChanged)
    // Attendance tab (AsistenciaReglas::pestana) and grades tab (NotasReglas::tarjetasGrupo).
    Q_PROPERTY(QVariantMap asistencias READ asistencias NOTIFY clasesChanged)
    Q_PROPERTY(QVariantList notas READ notas NOTIFY dataChanged)
    Q_PROPERTY(QString sinNotas READ sinNotas CONSTANT)

public:
    static constexpr const char *kVer = "/desktop/api/ver_grupo.php";
    static constexpr const char *kEliminarClase = "/desktop/api/eliminar_clase.php";

    explicit GrupoDetalleScreen(QObject *parent = nullptr);
    // Starts loading at once (the view's instance starts once its grupo is set).
    GrupoDetalleScreen(AuthService *auth, const QVariantMap &grupo, QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QVariantMap grupo() const { return m_grupo; }
    void setGrupo(const QVariantMap &grupo);
    bool loading() const { return m_loading; }
    QString titulo() const;
    QVariantMap data() const { return m_data; }
    QString tabEstudiantes() const;
    QVariantList datosGrupo() const;
    QVariantList estudiantes() const { return m_estudiantes; }
    bool verTodo() const { return m_verTodo; }
    void setVerTodo(bool v);
    bool hayClases() const { return !m_calendario.isEmpty(); }
    QString clasesEncabezado() const;
    QString verTodoTexto() const;
    QString verTodoIcono() const;
    static QString sinProximas();
    QVariantList clases() const { return m_tarjetas; }
    bool canManageClases() const;
    QVariantMap asistencias() const { return m_asistenciasTab; }
    QVariantList notas() const { return m_notasTab; }
    static QString sinNotas();

    // The local date the calendar counts from ("yyyy-MM-dd"); tests fix it.
    QString hoy() const;
    void setHoy(const QString &hoy);

    // The group of the answer, else the record the screen was opened with.
    QVariantMap grupoActual() const;

    Q_INVOKABLE void reload() { _load(); }
    // Tapping a student: the person's detail when the record names the person, else the student file.
    Q_INVOKABLE void abrirEstudiante(int index);
    Q_INVOKABLE void abrirFicha(int index);
    Q_INVOKABLE void nuevaClase();
    Q_INVOKABLE void editarClase(int index);
    Q_INVOKABLE void eliminarClase(int index);
    // Opens the attendance register, on `fecha` when it is a class date.
    Q_INVOKABLE void registrarAsistencia(const QString &fecha = {});
    // A card of the grades tab: the student's file.
    Q_INVOKABLE void abrirNotas(int index);

    QCoro::Task<> _load();
    QCoro::Task<> _showClaseForm(QVariantMap clase);
    QCoro::Task<> _confirmDeleteClase(QVariantMap clase);
    QCoro::Task<> _showRegistrarAsistencia(QString fechaFija);
    // What _load does with an answer; the benchmark feeds one directly.
    void _recibir(const std::optional<HttpResponse> &response);

signals:
    void grupoChanged();
    void loadingChanged();
    void dataChanged();
    void clasesChanged();
    void adminChanged();

private:
    Http::Fields _consulta() const;
    void _showSnack(const QString &text, bool ok);
    void _setLoading(bool loading);
    void _calcularClases();
    QVariantMap _estudiante(int index) const;
    QCoro::Task<> _abrirFicha(QVariant estudianteId, QString nombre);

    QPointer<AuthService> m_auth;
    QVariantMap m_grupo;
    bool m_loading = true;
    bool m_started = false;
    QVariantMap m_data;
    QVariantList m_estudiantes;
    QVariantList m_calendario;
    QVariantList m_mostradas;
    QVariantList m_tarjetas;
    QPointer<RegistroAsistencia> m_registro;
    QVariantMap m_asistenciasTab;
    QVariantList m_notasTab;
    bool m_verTodo = false;
    QString m_hoy;
};
