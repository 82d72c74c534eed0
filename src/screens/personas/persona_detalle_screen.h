#pragma once

#include "screens/personas/persona_fotos.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class AuthService;

// One person as an editorial page: name block with tags and photo, measurements, the polaroid
// checks, the academic card, missing contact data and the information sections. The record the
// caller passed shows at once; the full record from the server is merged over it.
class PersonaDetalleScreen : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariantMap persona READ persona WRITE setPersona NOTIFY personaChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString titulo READ titulo NOTIFY personaChanged)
    Q_PROPERTY(QStringList lineasNombre READ lineasNombre NOTIFY personaChanged)
    Q_PROPERTY(QString sobretitulo READ sobretitulo NOTIFY personaChanged)
    Q_PROPERTY(QVariantList etiquetas READ etiquetas NOTIFY personaChanged)
    Q_PROPERTY(QUrl foto READ foto NOTIFY personaChanged)
    Q_PROPERTY(QString iniciales READ iniciales NOTIFY personaChanged)
    Q_PROPERTY(QVariantList banda READ banda NOTIFY personaChanged)
    Q_PROPERTY(bool conMedidas READ conMedidas NOTIFY personaChanged)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY personaChanged)
    Q_PROPERTY(QStringList faltantes READ faltantes NOTIFY personaChanged)
    Q_PROPERTY(bool sinFotoPolaroid READ sinFotoPolaroid NOTIFY personaChanged)
    Q_PROPERTY(bool puedePolaroid READ puedePolaroid NOTIFY personaChanged)
    Q_PROPERTY(QString contactoIncompleto READ contactoIncompleto NOTIFY personaChanged)
    Q_PROPERTY(QVariantList secciones READ secciones NOTIFY personaChanged)
    Q_PROPERTY(bool esEstudiante READ esEstudiante NOTIFY personaChanged)
    Q_PROPERTY(bool esModelo READ esModelo NOTIFY personaChanged)
    Q_PROPERTY(bool esAdmin READ esAdmin NOTIFY adminChanged)
    Q_PROPERTY(QString grupoNombre READ grupoNombre NOTIFY personaChanged)
    Q_PROPERTY(QString grupoEstado READ grupoEstado NOTIFY personaChanged)
    Q_PROPERTY(bool tieneGrupo READ tieneGrupo NOTIFY personaChanged)
    Q_PROPERTY(bool puedeVerFicha READ puedeVerFicha NOTIFY personaChanged)
    // Social rows that open in the browser: clave → true.
    Q_PROPERTY(QVariantMap enlaces READ enlaces NOTIFY personaChanged)
    Q_PROPERTY(PersonaFotos *fotos READ fotos CONSTANT)

public:
    static constexpr const char *kObtener = "/desktop/personas/api/obtener_persona.php";

    explicit PersonaDetalleScreen(QObject *parent = nullptr);
    // Starts at once (the view's instance starts once its persona is set).
    PersonaDetalleScreen(AuthService *auth, const QVariantMap &persona, QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QVariantMap persona() const { return m_persona; }
    void setPersona(const QVariantMap &persona);
    bool loading() const { return m_loading; }
    QString titulo() const;
    QStringList lineasNombre() const;
    Q_INVOKABLE int tamanoNombre(bool ancho) const;
    QString sobretitulo() const;
    QVariantList etiquetas() const;
    QUrl foto() const;
    QString iniciales() const;
    QVariantList banda() const;
    bool conMedidas() const;
    QVariantList tiles() const;
    QStringList faltantes() const;
    bool sinFotoPolaroid() const;
    bool puedePolaroid() const;
    QString contactoIncompleto() const;
    QVariantList secciones() const;
    bool esEstudiante() const;
    bool esModelo() const;
    bool esAdmin() const;
    QString grupoNombre() const;
    QString grupoEstado() const;
    bool tieneGrupo() const;
    bool puedeVerFicha() const;
    QVariantMap enlaces() const;

    // The polaroid and book strips.
    PersonaFotos *fotos() const { return m_tiras; }

    Q_INVOKABLE void editar();
    Q_INVOKABLE void completar();
    Q_INVOKABLE void verFichaAcademica();
    Q_INVOKABLE void asignarGrupo();
    Q_INVOKABLE void retirarGrupo();
    Q_INVOKABLE void generarPolaroid();
    // The hero photo full screen.
    Q_INVOKABLE void verFoto();
    // Opens a social row in the browser when it is a safe profile address.
    Q_INVOKABLE bool abrirRed(const QString &clave);

    QCoro::Task<> _loadDetalle();
    QCoro::Task<> _abrirForm(bool completo);
    QCoro::Task<> _grupo(bool asignar);

signals:
    void personaChanged();
    void loadingChanged();
    void adminChanged();

private:
    QVariantMap _conId() const;
    void _arrancar();
    QVariantList _fotosBook() const;
    QVariantList _fotosPolaroid() const;

    QPointer<AuthService> m_auth;
    QVariantMap m_inicial;
    QVariantMap m_persona;
    PersonaFotos *m_tiras;
    bool m_loading = true;
    bool m_started = false;
};
