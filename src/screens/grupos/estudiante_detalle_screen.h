#pragma once

#include "services/http_client.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

class AuthService;
class GuardiaSalida;
#include "screens/grupos/notas_editor.h"

// The academic file of one student in one group: attended classes against the classes held, the
// dates attended, and the grade editor. The grades can only be edited and saved once the file has
// loaded: a sheet built from nothing would send blanks over the stored grades.
class EstudianteDetalleScreen : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int estudianteId READ estudianteId WRITE setEstudianteId NOTIFY datosChanged)
    Q_PROPERTY(int grupoId READ grupoId WRITE setGrupoId NOTIFY datosChanged)
    Q_PROPERTY(QString nombre READ nombre WRITE setNombre NOTIFY datosChanged)
    Q_PROPERTY(QString titulo READ titulo NOTIFY datosChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // Header band: "9/12" (just "9" without classes held), "75%", and the tone of the rate.
    Q_PROPERTY(QString asistenciasTexto READ asistenciasTexto NOTIFY dataChanged)
    Q_PROPERTY(QString tasaTexto READ tasaTexto NOTIFY dataChanged)
    Q_PROPERTY(QString tono READ tono NOTIFY dataChanged)
    Q_PROPERTY(QStringList fechas READ fechas NOTIFY dataChanged)
    // Made when the file has loaded; none until then.
    Q_PROPERTY(NotasEditor *editor READ editor NOTIFY dataChanged)
    // The last load failed: the file says so and offers "Reintentar".
    Q_PROPERTY(bool cargaFallida READ cargaFallida NOTIFY loadingChanged)
    Q_PROPERTY(QString avisoCarga READ avisoCarga CONSTANT)
    // Grades were saved while the file was open: what it closes with, so the opener reloads.
    Q_PROPERTY(bool guardado READ guardado NOTIFY guardadoChanged)

public:
    static constexpr const char *kVer = "/desktop/api/ver_estudiante.php";

    explicit EstudianteDetalleScreen(QObject *parent = nullptr);
    // Starts loading at once.
    EstudianteDetalleScreen(AuthService *auth, int estudianteId, int grupoId, const QString &nombre,
                            QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    int estudianteId() const { return m_estudianteId; }
    void setEstudianteId(int id);
    int grupoId() const { return m_grupoId; }
    void setGrupoId(int id);
    QString nombre() const { return m_nombre; }
    void setNombre(const QString &nombre);
    QString titulo() const;
    bool loading() const { return m_loading; }
    int presentes() const;
    int total() const;
    int tasa() const;
    QString asistenciasTexto() const;
    QString tasaTexto() const;
    QString tono() const;
    QStringList fechas() const;
    NotasEditor *editor() const { return m_editor; }
    bool cargaFallida() const { return m_cargaFallida; }
    static QString avisoCarga();
    bool guardado() const { return m_guardado; }

    Q_INVOKABLE void reintentar();
    // The window asks before closing the file: true when it may close now. Typed grades not saved
    // make it ask "¿Descartar los cambios?" first; a save under way keeps it open until it answers.
    Q_INVOKABLE bool puedeCerrar();

    QCoro::Task<> _load();
    void _recibir(const std::optional<HttpResponse> &response);

signals:
    void datosChanged();
    void loadingChanged();
    void dataChanged();
    void guardadoChanged();

private:
    QPointer<AuthService> m_auth;
    int m_estudianteId = 0;
    int m_grupoId = 0;
    QString m_nombre;
    bool m_loading = true;
    bool m_started = false;
    bool m_cargaFallida = false;
    bool m_guardado = false;
    QVariantMap m_data;
    NotasEditor *m_editor = nullptr;
    GuardiaSalida *m_salida;
};
