#pragma once

#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "screens/sheet_form.h"
#include "services/http.h"

class AuthService;

// The group form sheet's state: the values being edited, the weekday chips, and the save. Made by
// GruposScreen for one opening of the sheet; it tells the sheet to close when the answer arrives
// and emits `saved` on success so the list reloads, also when the sheet was dismissed meanwhile.
class GrupoForm : public SheetForm {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by GruposScreen")
    Q_PROPERTY(bool editing READ editing CONSTANT)
    Q_PROPERTY(QString titulo READ titulo CONSTANT)
    Q_PROPERTY(QString botonGuardar READ botonGuardar CONSTANT)
    Q_PROPERTY(QString nombre READ nombre WRITE setNombre NOTIFY changed)
    Q_PROPERTY(QString calendario READ calendario WRITE setCalendario NOTIFY changed)
    Q_PROPERTY(QString semestre READ semestre WRITE setSemestre NOTIFY changed)
    Q_PROPERTY(QString fechaInicio READ fechaInicio WRITE setFechaInicio NOTIFY changed)
    Q_PROPERTY(bool graduado READ graduado WRITE setGraduado NOTIFY changed)
    // One entry per weekday in weekday order: nombre, elegido.
    Q_PROPERTY(QVariantList dias READ diasChips NOTIFY changed)
    Q_PROPERTY(QString diasHint READ diasHint NOTIFY changed)
    // The record's weekday text when none of its days could be read ("" otherwise), so the form
    // shows what the server holds instead of "no days".
    Q_PROPERTY(QString diasSinLeer READ diasSinLeer NOTIFY changed)
    // The line that says so, "" when there is nothing to say.
    Q_PROPERTY(QString diasNota READ diasNota NOTIFY changed)

public:
    static constexpr const char *kEndpoint = "/desktop/api/guardar_grupo.php";

    // `grupo` empty: a new group.
    GrupoForm(AuthService *auth, const QVariantMap &grupo, bool editing, QObject *parent = nullptr);

    bool editing() const { return m_editing; }
    QString titulo() const;
    QString botonGuardar() const;
    QString nombre() const { return m_nombre; }
    void setNombre(const QString &v);
    QString calendario() const { return m_calendario; }
    void setCalendario(const QString &v);
    QString semestre() const { return m_semestre; }
    void setSemestre(const QString &v);
    QString fechaInicio() const { return m_fechaInicio; }
    void setFechaInicio(const QString &v);
    bool graduado() const { return m_graduado; }
    void setGraduado(bool v);
    QSet<QString> diasElegidos() const { return m_dias; }
    QVariantList diasChips() const;
    QString diasHint() const;
    QString diasSinLeer() const;
    QString diasNota() const;

    Q_INVOKABLE void toggleDia(const QString &dia);
    Q_INVOKABLE void guardar();

    // The body sent on save, in its order.
    Http::Fields fields() const;

signals:
    void changed();
    void saved();

private:
    void answered(const QVariantMap &answer) override;

    QVariantMap m_grupo;
    bool m_editing;
    QString m_nombre;
    QString m_mensualidad;
    QString m_calendario;
    QString m_semestre;
    QString m_fechaInicio;
    bool m_graduado = false;
    QSet<QString> m_dias;
    QString m_diasOriginal;
    bool m_diasTocados = false;
};
