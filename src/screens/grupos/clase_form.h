#pragma once

#include "screens/sheet_form.h"
#include "services/http.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class AuthService;

// The class form sheet's state: a new class of the group's calendar or an edited one. Made by
// GrupoDetalleScreen for one opening of the sheet; it tells the sheet to close when the answer
// arrives and emits `saved` on success so the detail reloads, also when the sheet was dismissed
// meanwhile.
class ClaseForm : public SheetForm {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by GrupoDetalleScreen")
    Q_PROPERTY(bool editing READ editing CONSTANT)
    Q_PROPERTY(QString titulo READ titulo CONSTANT)
    Q_PROPERTY(QString botonGuardar READ botonGuardar CONSTANT)
    Q_PROPERTY(QString calendario READ calendario WRITE setCalendario NOTIFY changed)
    // The focus sent: it stays what the record held until the user picks one of the two.
    Q_PROPERTY(QString enfoque READ enfoque WRITE setEnfoque NOTIFY changed)
    // The entry the drop-down shows: 1 for "Expresión", 0 ("Pasarela") for anything else.
    Q_PROPERTY(int enfoqueIndex READ enfoqueIndex NOTIFY changed)
    Q_PROPERTY(QString fecha READ fecha WRITE setFecha NOTIFY changed)
    Q_PROPERTY(int numero READ numero NOTIFY changed)
    // The number field's text: "" while the number is below 1; each change is read as an integer.
    Q_PROPERTY(QString numeroTexto READ numeroTexto WRITE setNumeroTexto NOTIFY changed)
    Q_PROPERTY(QString semestre READ semestre WRITE setSemestre NOTIFY changed)
    Q_PROPERTY(QString tituloClase READ tituloClase WRITE setTituloClase NOTIFY changed)

public:
    static constexpr const char *kEndpoint = "/desktop/api/guardar_clase.php";

    // `clase` empty: a new class. `grupo` gives the calendar and semester a new class starts with;
    // `hoy` ("yyyy-MM-dd") its date.
    ClaseForm(AuthService *auth, const QVariantMap &clase, const QVariantMap &grupo, const QString &hoy,
              QObject *parent = nullptr);

    bool editing() const { return m_editing; }
    QString titulo() const;
    QString botonGuardar() const;
    QString calendario() const { return m_calendario; }
    void setCalendario(const QString &v);
    QString enfoque() const { return m_enfoque; }
    void setEnfoque(const QString &v);
    int enfoqueIndex() const;
    QString fecha() const { return m_fecha; }
    void setFecha(const QString &v);
    int numero() const { return m_numero; }
    QString numeroTexto() const;
    void setNumeroTexto(const QString &v);
    QString semestre() const { return m_semestre; }
    void setSemestre(const QString &v);
    QString tituloClase() const { return m_titulo; }
    void setTituloClase(const QString &v);

    Q_INVOKABLE void guardar();

    // The form is complete: a date, a title, a number above 0 and a semester.
    bool completo() const;
    // The date is a real day written yyyy-MM-dd (surrounding blanks aside): anything else would be
    // stored as a class without a date, which every group of the calendar then lists.
    bool fechaValida() const;
    // The body sent on save, in its order.
    Http::Fields fields() const;

signals:
    void changed();
    void saved();

private:
    void answered(const QVariantMap &answer) override;

    QVariantMap m_clase;
    bool m_editing;
    QString m_calendario;
    QString m_enfoque;
    QString m_fecha;
    int m_numero = 0;
    QString m_semestre;
    QString m_titulo;
};
