#pragma once

#include "screens/sheet_form.h"
#include "services/http.h"

#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class AuthService;

// The casting form sheet: its fields, the chosen state and kind, and the save. A state or kind that
// the form does not offer (an older or foreign value) is kept as an extra choice, so saving without
// touching the drop-down sends the stored value back instead of replacing it.
class CastingForm : public SheetForm {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by CastingsScreen")
    Q_PROPERTY(bool editando READ editando CONSTANT)
    Q_PROPERTY(QString encabezado READ encabezado CONSTANT)
    Q_PROPERTY(QString accion READ accion CONSTANT)
    Q_PROPERTY(QString titulo READ titulo WRITE setTitulo NOTIFY camposChanged)
    Q_PROPERTY(QString descripcion READ descripcion WRITE setDescripcion NOTIFY camposChanged)
    Q_PROPERTY(QString fechaCasting READ fechaCasting WRITE setFechaCasting NOTIFY camposChanged)
    Q_PROPERTY(QString horaDesde READ horaDesde WRITE setHoraDesde NOTIFY camposChanged)
    Q_PROPERTY(QString horaHasta READ horaHasta WRITE setHoraHasta NOTIFY camposChanged)
    Q_PROPERTY(QString ciudad READ ciudad WRITE setCiudad NOTIFY camposChanged)
    Q_PROPERTY(QString lugar READ lugar WRITE setLugar NOTIFY camposChanged)
    Q_PROPERTY(QString cupos READ cupos WRITE setCupos NOTIFY camposChanged)
    // The drop-downs: entries {value, label}, and the chosen value ("" for no kind).
    Q_PROPERTY(QVariantList estadoOpciones READ estadoOpciones CONSTANT)
    Q_PROPERTY(QVariantList tipoOpciones READ tipoOpciones CONSTANT)
    Q_PROPERTY(QString estado READ estado WRITE setEstado NOTIFY camposChanged)
    Q_PROPERTY(QString tipo READ tipo WRITE setTipo NOTIFY camposChanged)

public:
    static constexpr const char *kEndpoint = "/desktop/api/guardar_casting.php";

    // Without a casting (or with `editando` false) the form creates a new one.
    CastingForm(AuthService *auth, const QVariantMap &casting, bool editando, QObject *parent = nullptr);

    bool editando() const { return m_editando; }
    QString encabezado() const;
    QString accion() const;

    QString titulo() const { return m_titulo; }
    QString descripcion() const { return m_descripcion; }
    QString fechaCasting() const { return m_fechaCasting; }
    QString horaDesde() const { return m_horaDesde; }
    QString horaHasta() const { return m_horaHasta; }
    QString ciudad() const { return m_ciudad; }
    QString lugar() const { return m_lugar; }
    QString cupos() const { return m_cupos; }
    QString estado() const { return m_estado; }
    QString tipo() const { return m_tipo; }
    void setTitulo(const QString &v) { set(m_titulo, v); }
    void setDescripcion(const QString &v) { set(m_descripcion, v); }
    void setFechaCasting(const QString &v) { set(m_fechaCasting, v); }
    void setHoraDesde(const QString &v) { set(m_horaDesde, v); }
    void setHoraHasta(const QString &v) { set(m_horaHasta, v); }
    void setCiudad(const QString &v) { set(m_ciudad, v); }
    void setLugar(const QString &v) { set(m_lugar, v); }
    void setCupos(const QString &v) { set(m_cupos, v); }
    // Only values the drop-down offers are taken.
    void setEstado(const QString &v);
    void setTipo(const QString &v);

    QVariantList estadoOpciones() const { return m_estadoOpciones; }
    QVariantList tipoOpciones() const { return m_tipoOpciones; }

    // The save request's fields, in the order the server gets them.
    Http::Fields campos() const;

    // Checks the title, then sends the save; ignored while a save runs.
    Q_INVOKABLE void guardar();

signals:
    void camposChanged();
    // The server took the casting; the sheet closes and the board reloads.
    void guardado();

private:
    void answered(const QVariantMap &answer) override;
    void set(QString &campo, const QString &valor);
    static QVariantList opciones(const QStringList &valores);

    bool m_editando;
    QString m_id;
    QString m_titulo, m_descripcion, m_fechaCasting, m_horaDesde, m_horaHasta, m_ciudad, m_lugar, m_cupos;
    QString m_estado, m_tipo;
    QVariantList m_estadoOpciones, m_tipoOpciones;
};
