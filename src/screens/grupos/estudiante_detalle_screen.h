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
#include "screens/grupos/notas_editor.h"

// The academic file of one student in one group: attended classes against the classes held, the
// dates attended, and the grade editor.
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
    // Made when the file has loaded (with no grades when it failed).
    Q_PROPERTY(NotasEditor *editor READ editor NOTIFY dataChanged)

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

    QCoro::Task<> _load();
    void _recibir(const std::optional<HttpResponse> &response);

signals:
    void datosChanged();
    void loadingChanged();
    void dataChanged();

private:
    QPointer<AuthService> m_auth;
    int m_estudianteId = 0;
    int m_grupoId = 0;
    QString m_nombre;
    bool m_loading = true;
    bool m_started = false;
    QVariantMap m_data;
    NotasEditor *m_editor = nullptr;
};
