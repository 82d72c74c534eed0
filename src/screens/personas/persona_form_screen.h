#pragma once

#include "screens/personas/persona_form_datos.h"
#include "screens/personas/persona_form_grupos.h"
#include "services/http.h"
#include "widgets/formulario.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class GuardiaSalida;

class AuthService;

// Creates a person or edits one, every field of the record, and saves it in one request. An edit
// opened from a list row takes what the row lacks from the full record and cannot be saved until
// that record has arrived, so a save never sends empty values over data the form did not show.
// Closes with true after a save.
class PersonaFormScreen : public Formulario, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariantMap persona READ persona WRITE setPersona NOTIFY modoChanged)
    Q_PROPERTY(bool editando READ editando NOTIFY modoChanged)
    Q_PROPERTY(QString titulo READ titulo NOTIFY modoChanged)
    Q_PROPERTY(QString botonTexto READ botonTexto NOTIFY modoChanged)
    Q_PROPERTY(QString fecha READ fecha NOTIFY camposChanged)
    // The birth date in words ("15 marzo 2011"), or the hint.
    Q_PROPERTY(QString fechaLarga READ fechaLarga NOTIFY camposChanged)
    Q_PROPERTY(QString fechaMaxima READ fechaMaxima CONSTANT)
    // Where the birth date's calendar opens without a date: today's day and month, 20 years back.
    Q_PROPERTY(QString fechaInicio READ fechaInicio CONSTANT)
    // Drop-downs: their entries (first "— Selecciona —" where none may be chosen) and the index shown.
    Q_PROPERTY(QStringList tiposEntradas READ tiposEntradas CONSTANT)
    Q_PROPERTY(int tipoIndex READ tipoIndex NOTIFY camposChanged)
    Q_PROPERTY(QStringList paisesEntradas READ paisesEntradas CONSTANT)
    Q_PROPERTY(int paisIndex READ paisIndex NOTIFY camposChanged)
    Q_PROPERTY(bool paisCual READ paisCual NOTIFY camposChanged)
    Q_PROPERTY(QStringList disponibilidadEntradas READ disponibilidadEntradas CONSTANT)
    Q_PROPERTY(int disponibilidadIndex READ disponibilidadIndex NOTIFY camposChanged)
    Q_PROPERTY(QStringList divisiones READ divisiones CONSTANT)
    Q_PROPERTY(int divisionIndex READ divisionIndex NOTIFY camposChanged)
    // Language chips: {nombre, elegido}.
    Q_PROPERTY(QVariantList idiomas READ idiomas NOTIFY camposChanged)
    Q_PROPERTY(bool esMenor READ esMenor WRITE setEsMenor NOTIFY camposChanged)
    Q_PROPERTY(bool esMenorFijo READ esMenorFijo NOTIFY camposChanged)
    Q_PROPERTY(QString esMenorLinea READ esMenorLinea NOTIFY camposChanged)
    Q_PROPERTY(bool newFace READ newFace WRITE setNewFace NOTIFY camposChanged)
    Q_PROPERTY(bool esEstudiante READ esEstudiante WRITE setEsEstudiante NOTIFY camposChanged)
    Q_PROPERTY(bool esModelo READ esModelo WRITE setEsModelo NOTIFY camposChanged)
    Q_PROPERTY(bool viaja READ viaja WRITE setViaja NOTIFY camposChanged)
    Q_PROPERTY(
        bool tieneRestricciones READ tieneRestricciones WRITE setTieneRestricciones NOTIFY camposChanged)
    Q_PROPERTY(bool tieneAlergias READ tieneAlergias WRITE setTieneAlergias NOTIFY camposChanged)
    // Group drop-down: {texto, habilitado, graduado}; index into it.
    Q_PROPERTY(QVariantList gruposEntradas READ gruposEntradas NOTIFY camposChanged)
    Q_PROPERTY(int grupoIndex READ grupoIndex NOTIFY camposChanged)
    Q_PROPERTY(bool loadingFull READ loadingFull NOTIFY estadoChanged)
    Q_PROPERTY(bool loadingGrupos READ loadingGrupos NOTIFY estadoChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY estadoChanged)
    // The full record of an edit could not be read: the form says so and offers "Reintentar".
    Q_PROPERTY(bool cargaFallida READ cargaFallida NOTIFY estadoChanged)
    Q_PROPERTY(QString error READ error NOTIFY estadoChanged)
    // The holder key of the field to focus after a refused check ("" for none).
    Q_PROPERTY(QString campoError READ campoError NOTIFY estadoChanged)
    Q_PROPERTY(bool hayCambios READ hayCambios NOTIFY camposChanged)

public:
    static constexpr const char *kObtener = "/desktop/personas/api/obtener_persona.php";
    static constexpr const char *kGrupos = "/desktop/api/listar_grupos.php";
    static constexpr const char *kCsrf = "/desktop/api/csrf_token.php";
    static constexpr const char *kGuardar = "/desktop/api/guardar_persona.php";

    explicit PersonaFormScreen(QObject *parent = nullptr);
    // Starts at once (the view's instance starts once its persona is set).
    PersonaFormScreen(AuthService *auth, const QVariantMap &persona, QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QVariantMap persona() const { return m_persona; }
    void setPersona(const QVariantMap &persona);
    bool editando() const;
    QString titulo() const;
    QString botonTexto() const;
    QVariantMap valores() const override;
    QString fecha() const { return m_datos.texto(QStringLiteral("fecha_nacimiento")); }
    QString fechaLarga() const;
    static QString fechaMaxima();
    static QString fechaInicio();
    static QStringList tiposEntradas();
    int tipoIndex() const;
    static QStringList paisesEntradas();
    int paisIndex() const;
    bool paisCual() const;
    static QStringList disponibilidadEntradas();
    int disponibilidadIndex() const;
    static QStringList divisiones();
    int divisionIndex() const;
    QVariantMap opciones() const override;
    QVariantList idiomas() const;
    bool esMenor() const { return m_datos.esMenor; }
    void setEsMenor(bool v);
    bool esMenorFijo() const { return m_datos.fechaNacimiento.has_value(); }
    QString esMenorLinea() const;
    bool newFace() const { return m_datos.newFace; }
    void setNewFace(bool v);
    bool esEstudiante() const { return m_datos.esEstudiante; }
    void setEsEstudiante(bool v);
    bool esModelo() const { return m_datos.esModelo; }
    void setEsModelo(bool v);
    bool viaja() const { return m_datos.viaja; }
    void setViaja(bool v);
    bool tieneRestricciones() const { return m_datos.tieneRestricciones; }
    void setTieneRestricciones(bool v);
    bool tieneAlergias() const { return m_datos.tieneAlergias; }
    void setTieneAlergias(bool v);
    QVariantList gruposEntradas() const;
    int grupoIndex() const;
    bool loadingFull() const { return m_loadingFull; }
    bool loadingGrupos() const { return m_loadingGrupos; }
    bool saving() const { return m_saving; }
    bool cargaFallida() const { return m_cargaFallida; }
    QString error() const { return m_error; }
    QString campoError() const { return m_campoError; }
    bool hayCambios() const;

    const PersonaFormDatos &datos() const { return m_datos; }
    // The body a save would send now, without the token.
    Http::Fields cuerpo() const;

    void setTexto(const QString &clave, const QString &valor) override;
    Q_INVOKABLE void setFecha(const QString &texto);
    Q_INVOKABLE void elegirTipo(int index);
    Q_INVOKABLE void elegirPais(int index);
    Q_INVOKABLE void elegirDisponibilidad(int index);
    Q_INVOKABLE void elegirDivision(int index);
    void elegirOpcion(const QString &clave, int index) override;
    Q_INVOKABLE void elegirGrupo(int index);
    Q_INVOKABLE void alternarIdioma(const QString &idioma);
    // Leaving the height and weight fields.
    Q_INVOKABLE void aplicarEstatura();
    Q_INVOKABLE void aplicarPeso();
    Q_INVOKABLE void guardar();
    Q_INVOKABLE void reintentar();
    Q_INVOKABLE void limpiarError();
    // The window asks before closing the form: true when it may close now; otherwise it asks
    // "¿Descartar los cambios?" and closes itself when the answer is yes.
    Q_INVOKABLE bool puedeCerrar();

    QCoro::Task<> _loadFull();
    QCoro::Task<> _loadGrupos();
    QCoro::Task<> _save();

signals:
    void modoChanged();
    void estadoChanged();

private:
    QCoro::Task<QString> _csrf();
    void _iniciar();
    void _base();
    void _setError(const QString &error, const QString &campo = {});
    // A change made by the user to the part of the body named `parte`.
    void _cambio(const QString &parte);
    void _cambio(std::initializer_list<QString> partes);
    Http::Fields _cuerpoDe(const PersonaFormDatos &datos) const;

    QPointer<AuthService> m_auth;
    GuardiaSalida *m_salida;
    QVariantMap m_persona;
    PersonaFormDatos m_datos;
    PersonaFormGrupos m_grupos;
    Http::Fields m_base; // the body as loaded: changes are told against it
    // The parts of the body the user changed: a full record arriving late fills only the others.
    QSet<QString> m_tocados;
    bool m_started = false;
    bool m_loadingFull = false;
    bool m_loadingGrupos = false;
    bool m_saving = false;
    bool m_cargaFallida = false;
    QString m_error;
    // The message shown is the one about the record that did not load (a retry takes it away).
    bool m_errorEsCargaFallida = false;
    QString m_campoError;
};
