#pragma once

#include "screens/grupos/notas_reglas.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class AuthService;

// The grade editor of one student: twelve fields (three areas × four items) of one semester, their
// averages while typing, and the save. Fields are numbered 0–11, area by area (C1–C4, P1–P4, A1–A4).
class NotasEditor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the student file")
    Q_PROPERTY(int semestre READ semestre NOTIFY semestreChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    // Field texts; changes with the semester (the view refills its fields on semestreChanged).
    Q_PROPERTY(QStringList textos READ textos NOTIFY semestreChanged)
    // "C1" … "A4".
    Q_PROPERTY(QStringList etiquetas READ etiquetas CONSTANT)
    // Per field: why the value will not be accepted, "" when fine.
    Q_PROPERTY(QStringList avisos READ avisos NOTIFY camposChanged)
    // Per area: nombre, promedio ("Prom: 3.5", "" without one), tono.
    Q_PROPERTY(QVariantList areas READ areasVista NOTIFY camposChanged)
    Q_PROPERTY(QString promedio READ promedioTexto NOTIFY camposChanged)
    Q_PROPERTY(QString promedioTono READ promedioTono NOTIFY camposChanged)
    Q_PROPERTY(bool sucio READ sucio NOTIFY camposChanged)
    Q_PROPERTY(QString botonGuardar READ botonGuardar NOTIFY semestreChanged)

public:
    static constexpr const char *kGuardar = "/desktop/api/guardar_nota.php";
    static constexpr const char *kCsrf = "/desktop/api/csrf_token.php";
    static constexpr int kCampos = 12;

    NotasEditor(AuthService *auth, int estudianteId, const NotasReglas::Mapa &mapa,
                QObject *parent = nullptr);

    int semestre() const { return m_semestre; }
    bool saving() const { return m_saving; }
    QStringList textos() const { return m_textos; }
    static QStringList etiquetas();
    QStringList avisos() const;
    QVariantList areasVista() const;
    QString promedioTexto() const;
    QString promedioTono() const;
    bool sucio() const;
    QString botonGuardar() const;
    const NotasReglas::Mapa &notasMap() const { return m_notasMap; }

    Q_INVOKABLE void setTexto(int campo, const QString &texto);
    // Changing the semester drops typed grades not yet saved, so with such grades it asks first.
    Q_INVOKABLE void elegirSemestre(int semestre);
    Q_INVOKABLE void guardar();
    // Where focus goes from `campo` for a key (Qt::Key), or -1 when the key is not a move: Tab and
    // Shift+Tab (Backtab) walk C1…A4, Up/Down and Enter move between areas, Left/Right between items
    // when the caret is at the field's edge (`alInicio`, `alFinal`).
    Q_INVOKABLE int mover(int campo, int tecla, int modificadores, bool alInicio = true,
                          bool alFinal = true) const;

    // The average of an area's readable fields; of the area averages that exist.
    std::optional<double> _avg(const QString &area) const;
    std::optional<double> _avgAll() const;
    QCoro::Task<> _save();
    void _onSemestreChange(int semestre);

signals:
    void semestreChanged();
    void savingChanged();
    void camposChanged();
    // The server took the semester's grades.
    void guardadas();

private:
    void _initControllers();
    QCoro::Task<> _elegirSemestre(int semestre);
    NotasReglas::Areas _campos() const;

    QPointer<AuthService> m_auth;
    int m_estudianteId;
    int m_semestre = 1;
    bool m_saving = false;
    NotasReglas::Mapa m_notasMap;
    QStringList m_textos;
};
