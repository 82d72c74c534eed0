#pragma once

#include <QVariantList>

#include <optional>

// The form's group drop-down: "Sin grupo", the person's own group when it is no longer active
// (shown disabled as "(graduado)"), then every active group.
class PersonaFormGrupos {
public:
    // Every group of the list answer; the active ones are picked from it.
    void setGrupos(const QVariantList &grupos);

    // {texto, habilitado, graduado, id (absent for "Sin grupo")}.
    QVariantList entradas(std::optional<qint64> actual) const;
    int indice(std::optional<qint64> actual) const;
    // The group an entry stands for; none for "Sin grupo"; false when the entry cannot be chosen.
    bool elegir(int index, std::optional<qint64> actual, std::optional<qint64> &grupo) const;

private:
    QVariantList m_grupos;
    QVariantList m_activos;
};
