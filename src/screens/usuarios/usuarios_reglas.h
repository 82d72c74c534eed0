#pragma once

#include "services/http.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

struct HttpResponse;

// What the users section derives from the staff list, without state.
namespace UsuariosReglas {

// The search as compared: lower case, trimmed.
QString normalizarBusqueda(const QString &texto);
// True when the (normalised) search is empty or is contained in the lower-cased name, e-mail, role
// code or role label; a missing value reads as empty.
bool coincide(const QVariantMap &usuario, const QString &busquedaNormalizada);
QVariantList filtrar(const QVariantList &usuarios, const QString &busqueda);

// The first letters of the first two words of the name, upper-cased; "?" without any.
QString iniciales(const QString &nombre);
// The pill: the role label upper-cased, or the role code when there is no label.
QString rolTexto(const QVariantMap &usuario);
// For a screen reader: the card in one sentence (name or "Sin nombre", role label or code, e-mail) and
// what its options button does ("Más opciones de <nombre>").
QString resumen(const QVariantMap &usuario);
QString nombreMenu(const QVariantMap &usuario);
// A shield for administrators, a school cap for teachers, a person for anything else.
QString rolIcono(const QString &rol);

// Grid columns: wide, as many whole 340-unit columns as fit, 1 to 4; narrow, always 1.
int columnas(double ancho, bool amplio);

// "¿Eliminar a "<nombre>"? Esta acción no se puede deshacer." ("este usuario" without a name).
QString textoEliminar(const QString &nombre);

// The message bar after resending an invitation: the answer's msg or "Invitación enviada" in green,
// else its error or "No se pudo enviar" in red.
struct Aviso {
    QString texto;
    bool exito = false;
};
Aviso avisoInvitacion(const QVariantMap &answer);
// After a delete: "Usuario eliminado", else the error or "Error".
Aviso avisoEliminar(const QVariantMap &answer);

struct Lista {
    QVariantList usuarios;
    // The role table as the form's drop-down offers it: {codigo, label} in the server's order.
    QVariantList roles;
};
// The role table (code → label) in order: the codes of `orden` that it has, then any others.
QVariantList tablaRoles(const QVariantMap &roles, const QStringList &orden);
// The list and role table of a good answer (status 200, a JSON object, ok true); none otherwise.
std::optional<Lista> leerRespuesta(const std::optional<HttpResponse> &respuesta);
// The cache entry {usuarios, roles}: missing parts read as empty; none when it is not an object.
// Its roles are the ordered table; a copy that holds them as an object gives them in code order.
std::optional<Lista> leerCache(const QVariant &entrada);
QVariantMap entradaCache(const Lista &lista);

// The form's arguments: the record (none for a new account) and the role table.
QVariantMap argumentosFormulario(const QVariantMap &usuario, const QVariantList &roles);
// usuario_id (resend) and id (delete): the record's id as text.
Http::Fields camposInvitar(const QVariantMap &usuario);
Http::Fields camposEliminar(const QVariantMap &usuario);

} // namespace UsuariosReglas
