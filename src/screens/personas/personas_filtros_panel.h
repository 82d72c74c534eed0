#pragma once

#include "services/view_registry.h"
#include "utils/personas_filtro.h"
#include "utils/personas_indice.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>

// The filter panel's state: a working copy of the filter that every chip acts on, the two ranges
// and the group search. Chip counts are taken on the working copy (the ranges as they were when
// the panel opened); the footer counts what the panel would answer.
class PersonasFiltrosPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the people screen")
    // Chips: {dim, valor, texto, sel}.
    Q_PROPERTY(QVariantList chipsRol READ chipsRol NOTIFY changed)
    Q_PROPERTY(QVariantList chipsGrupo READ chipsGrupo NOTIFY changed)
    Q_PROPERTY(QVariantList gruposActivos READ gruposActivos NOTIFY changed)
    Q_PROPERTY(QVariantList gruposGraduados READ gruposGraduados NOTIFY changed)
    Q_PROPERTY(QVariantList chipsEdad READ chipsEdad NOTIFY changed)
    Q_PROPERTY(QVariantList chipsDivision READ chipsDivision NOTIFY changed)
    Q_PROPERTY(QVariantList chipsFoto READ chipsFoto NOTIFY changed)
    Q_PROPERTY(QVariantList chipsPortal READ chipsPortal NOTIFY changed)
    // Ranges: {etiqueta, activo, min, max, desde, hasta, pasos, minTexto, maxTexto}.
    Q_PROPERTY(QVariantMap rangoEdad READ rangoEdad NOTIFY changed)
    Q_PROPERTY(QVariantMap rangoEstatura READ rangoEstatura NOTIFY changed)
    // The value sections that have values in the data: {titulo, chips}.
    Q_PROPERTY(QVariantList multis READ multis NOTIFY changed)
    Q_PROPERTY(QString qGrupo READ qGrupo WRITE setQGrupo NOTIFY changed)
    // 0 "Todos", 1 "Sí", 2 "No".
    Q_PROPERTY(int newFace READ newFace NOTIFY changed)
    Q_PROPERTY(int viaja READ viaja NOTIFY changed)
    Q_PROPERTY(QString textoActivos READ textoActivos NOTIFY changed)
    Q_PROPERTY(QString textoVer READ textoVer NOTIFY changed)

public:
    PersonasFiltrosPanel(const PersonasFiltro &filtro, std::shared_ptr<const PersonasIndice> indice,
                         const QVariantList &grupos, QObject *parent = nullptr);

    // Opens the panel (a side panel on wide windows, a sheet from the bottom otherwise) and answers
    // the confirmed filter, or none when it was closed any other way.
    static QCoro::Task<std::optional<PersonasFiltro>> mostrar(PersonasFiltrosPanel *panel);

    QVariantList chipsRol() const;
    QVariantList chipsGrupo() const;
    QVariantList gruposActivos() const { return _grupos(false); }
    QVariantList gruposGraduados() const { return _grupos(true); }
    QVariantList chipsEdad() const;
    QVariantList chipsDivision() const;
    QVariantList chipsFoto() const;
    QVariantList chipsPortal() const;
    QVariantMap rangoEdad() const;
    QVariantMap rangoEstatura() const;
    QVariantList multis() const;
    QString qGrupo() const { return m_qGrupo; }
    void setQGrupo(const QString &q);
    int newFace() const { return _tri(m_f.newFace()); }
    int viaja() const { return _tri(m_f.viaja()); }
    QString textoActivos() const;
    QString textoVer() const;

    const PersonasFiltro &f() const { return m_f; }
    // The working copy with the ranges as they stand: what the footer counts and the panel answers.
    PersonasFiltro final() const;
    int cuantasFinal() const { return m_cuantas; }

    // A chip tapped: dim is "rol", "edad", "foto", "portal" (single choice), "division", "ojos",
    // "cabello", "piel", "ciudad", "grupo" (multiple), "sinGrupo", "soloActivos", "soloGraduados".
    Q_INVOKABLE void tocar(const QString &dim, const QVariant &valor);
    Q_INVOKABLE void moverEdad(double min, double max);
    Q_INVOKABLE void activarEdad(bool activo);
    Q_INVOKABLE void moverEstatura(double min, double max);
    Q_INVOKABLE void activarEstatura(bool activo);
    Q_INVOKABLE void setNewFace(int segmento);
    Q_INVOKABLE void setViaja(int segmento);
    Q_INVOKABLE void limpiarTodo();

signals:
    void changed();

private:
    QVariantMap _chip(const QString &dim, const QVariant &valor, const QString &texto, bool sel) const;
    QVariantList _grupos(bool graduados) const;
    QVariantMap _rango(const QString &titulo, const QString &unidad, std::pair<double, double> ends,
                       bool activo, double desde, double hasta) const;
    static int _tri(const std::optional<bool> &v) { return v ? (*v ? 1 : 2) : 0; }
    static Cambio<bool> _deTri(int segmento);
    // After a chip: new counts and footer. After a range: the footer only.
    void _cambioFiltro();
    void _cambioRango();

    PersonasFiltro m_f;
    std::shared_ptr<const PersonasIndice> m_indice;
    QVariantList m_grupos;
    std::pair<double, double> m_edad{5, 60};
    bool m_edadActiva = false;
    std::pair<double, double> m_estatura{140, 200};
    bool m_estaturaActiva = false;
    QString m_qGrupo;
    ConteosFiltro m_conteos;
    int m_cuantas = 0;
    std::array<QStringList, 4> m_opciones; // ojos, cabello, piel, ciudad
};
