#pragma once

#include "screens/personas/persona_form_datos.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// What the form's drop-downs and chips show: their entries and the entry the holders stand for.
namespace PersonaFormListas {

// "— Selecciona —" (meaning none) followed by the list.
QStringList conSelecciona(const QStringList &lista);
// The index of `valor` among conSelecciona(lista); 0 for none or a value outside the list.
int indice(const QStringList &lista, const std::optional<QString> &valor);
QStringList disponibilidades();
int indiceDisponibilidad(const std::optional<QString> &clave);
// The option fields by key: {entradas, indice, cual}.
QVariantMap opciones(const PersonaFormDatos &datos);
// The language chips: {nombre, elegido}.
QVariantList idiomas(const PersonaFormDatos &datos);

} // namespace PersonaFormListas
