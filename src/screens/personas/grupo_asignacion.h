#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <QCoroTask>

class AuthService;

// Enrolling persons in a group and taking them out of it, from the people list and the detail: the
// group picker, the confirmation, the one request (group 0 withdraws) and the per-person refusals.
// Each flow answers true when the server accepted the change, so the caller reloads.
namespace GrupoAsignacion {

inline constexpr const char *kAsignar = "/desktop/api/asignar_grupo.php";

QCoro::Task<bool> mostrarAsignarGrupo(AuthService *auth, QVariantList personas, QPointer<QObject> llamador);
QCoro::Task<bool> mostrarRetirarGrupo(AuthService *auth, QVariantList personas, QPointer<QObject> llamador);

// nombres + " " + apellidos, trimmed.
QString nombre(const QVariantMap &p);
// "Vas a matricular …" with the moving and already-enrolled sentences.
QString textoConfirmacion(const QVariantList &personas, const QVariantMap &grupo);
// The withdrawal sheet's text for the persons that have a group.
QString textoRetiro(const QVariantList &conGrupo);
// The picker's title.
QString tituloPicker(int personas);
// The ids as a JSON array without blanks; ids that do not parse or are not above 0 are left out.
QString idsJson(const QVariantList &personas);
// The dialog lines of `errores`: "• " + the name of the person (or the id) + ": " + error.
QStringList lineasErrores(const QVariantList &personas, const QVariantList &errores);

QCoro::Task<bool> _enviar(AuthService *auth, QVariantList personas, qint64 grupoId, QString etiqueta,
                          QPointer<QObject> llamador);

} // namespace GrupoAsignacion
