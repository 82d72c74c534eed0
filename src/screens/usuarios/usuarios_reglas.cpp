/*
 * Rules for the users section that hold no state of their own. They read the list answer or its
 * cached copy into users plus an ordered role table, and filter users by search text. They also
 * build the texts shown on cards, in dialogs and in the message bar. Role tables are always lists
 * of {codigo, label}. The server sends a code-to-label object whose key order is recovered from
 * the raw response text. The cache reader accepts either the list form or the object form.
 */
#include "screens/usuarios/usuarios_reglas.h"

#include "services/auth_service.h"
#include "services/http.h"
#include "services/http_client.h"
#include "utils/json_key_order.h"
#include "utils/record.h"

#include <QJsonObject>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace UsuariosReglas {

namespace {
const QString kUsuarios = u"usuarios"_s;
const QString kRoles = u"roles"_s;

// JSON lists and objects arrive as QVariantList / QVariantMap; anything else counts as empty.
QVariantList listaDe(const QVariant &valor) {
    return valor.typeId() == QMetaType::QVariantList ? valor.toList() : QVariantList();
}
QVariantMap mapaDe(const QVariant &valor) {
    return valor.typeId() == QMetaType::QVariantMap ? valor.toMap() : QVariantMap();
}

QVariantMap rol(const QString &codigo, const QVariant &label) {
    return {{u"codigo"_s, codigo}, {u"label"_s, record::texto(label)}};
}

// A stored ordered table: its entries with a code, as texts.
QVariantList rolesDeLista(const QVariantList &lista) {
    QVariantList roles;
    for (const QVariant &entrada : lista) {
        const QVariantMap mapa = mapaDe(entrada);
        const QString codigo = record::texto(mapa, u"codigo"_s);
        // Entries without a code are skipped.
        if (!codigo.isEmpty())
            roles << rol(codigo, mapa.value(u"label"_s));
    }
    return roles;
}
} // namespace

QVariantList tablaRoles(const QVariantMap &roles, const QStringList &orden) {
    QVariantList tabla;
    QStringList puestos;
    // Codes from `orden` come first, each once and only if present; the rest follow in
    // QVariantMap's key order. Example: roles {admin, docente, staff} with orden [docente, x,
    // docente] give docente, admin, staff.
    for (const QString &codigo : orden) {
        if (roles.contains(codigo) && !puestos.contains(codigo)) {
            tabla << rol(codigo, roles.value(codigo));
            puestos << codigo;
        }
    }
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (!puestos.contains(it.key()))
            tabla << rol(it.key(), it.value());
    }
    return tabla;
}

QString normalizarBusqueda(const QString &texto) {
    return texto.toLower().trimmed();
}

bool coincide(const QVariantMap &usuario, const QString &q) {
    if (q.isEmpty())
        return true;
    // Each field is lowercased before matching, so `q` must already be normalized as
    // normalizarBusqueda() does.
    for (const char *clave : {"nombre", "email", "rol", "rol_label"}) {
        if (record::texto(usuario, QString::fromLatin1(clave)).toLower().contains(q))
            return true;
    }
    return false;
}

QVariantList filtrar(const QVariantList &usuarios, const QString &busqueda) {
    const QString q = normalizarBusqueda(busqueda);
    // An empty or blank search returns the list unchanged.
    if (q.isEmpty())
        return usuarios;
    QVariantList shown;
    for (const QVariant &u : usuarios) {
        if (coincide(u.toMap(), q))
            shown << u;
    }
    return shown;
}

QString iniciales(const QString &nombre) {
    // Example: "ana maría lópez" gives "AM"; an empty or all-space name gives "?".
    const QStringList palabras = nombre.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString letras;
    for (qsizetype i = 0; i < palabras.size() && i < 2; ++i)
        letras += palabras[i].left(1);
    return letras.isEmpty() ? u"?"_s : letras.toUpper();
}

QString rolTexto(const QVariantMap &usuario) {
    const QString label = record::texto(usuario, u"rol_label"_s);
    // The pill shows the label when there is one, otherwise the code, both in capitals.
    return (label.isEmpty() ? record::texto(usuario, u"rol"_s) : label).toUpper();
}

QString resumen(const QVariantMap &usuario) {
    // The card read aloud: who, which role (as its label is written, not the pill's capitals), the mail.
    const QString nombre = record::texto(usuario, u"nombre"_s);
    const QString label = record::texto(usuario, u"rol_label"_s);
    QStringList partes{nombre.isEmpty() ? u"Sin nombre"_s : nombre,
                       label.isEmpty() ? record::texto(usuario, u"rol"_s) : label,
                       record::texto(usuario, u"email"_s)};
    // Empty parts are dropped, e.g. a record without mail reads "Ana, Docente".
    partes.removeAll(QString());
    return partes.join(u", "_s);
}

QString nombreMenu(const QVariantMap &usuario) {
    const QString nombre = record::texto(usuario, u"nombre"_s);
    return u"Más opciones de "_s + (nombre.isEmpty() ? u"sin nombre"_s : nombre);
}

QString rolIcono(const QString &rol) {
    if (rol == "admin"_L1)
        return u"shield"_s;
    if (rol == "docente"_L1)
        return u"school"_s;
    return u"person"_s;
}

int columnas(double ancho, bool amplio) {
    // `!(ancho > 0)` also catches NaN; otherwise one column per 340 units, held to 1 to 4.
    // Example: 1000 gives 2, 1500 gives 4.
    if (!amplio || !(ancho > 0))
        return 1;
    return qBound(1, int(ancho / 340), 4);
}

QString textoEliminar(const QString &nombre) {
    const QString quien = nombre.isEmpty() ? u"este usuario"_s : nombre;
    return u"¿Eliminar a \""_s + quien + u"\"? Esta acción no se puede deshacer."_s;
}

std::optional<Lista> leerRespuesta(const std::optional<HttpResponse> &respuesta) {
    // A missing response and any status other than 200 both count as no list, the same as an
    // unparsable or not-ok body.
    if (!respuesta || respuesta->status != 200)
        return std::nullopt;
    const std::optional<QJsonObject> objeto = Http::jsonObject(respuesta->body);
    if (!objeto)
        return std::nullopt;
    const QVariantMap answer = objeto->toVariantMap();
    if (!AuthService::isOk(answer))
        return std::nullopt;
    // The decoded object has lost the order of the role table's keys: the text still has it.
    const QVariantList roles =
        tablaRoles(mapaDe(answer.value(kRoles)), JsonKeyOrder::keys(respuesta->body, kRoles));
    return Lista{listaDe(answer.value(kUsuarios)), roles};
}

std::optional<Lista> leerCache(const QVariant &entrada) {
    if (entrada.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap mapa = entrada.toMap();
    const QVariant roles = mapa.value(kRoles);
    // A cached object has no order of its own, so an empty `orden` leaves its codes in key order;
    // a cached list keeps its stored order.
    const QVariantList tabla = roles.typeId() == QMetaType::QVariantMap ? tablaRoles(roles.toMap(), {})
                                                                        : rolesDeLista(listaDe(roles));
    return Lista{listaDe(mapa.value(kUsuarios)), tabla};
}

QVariantMap entradaCache(const Lista &lista) {
    return {{kUsuarios, lista.usuarios}, {kRoles, lista.roles}};
}

Aviso avisoInvitacion(const QVariantMap &answer) {
    if (AuthService::isOk(answer)) {
        const QString msg = record::texto(answer, u"msg"_s);
        // The server's message is preferred; the boolean is true only for a successful answer.
        return {msg.isEmpty() ? u"Invitación enviada"_s : msg, true};
    }
    const QString error = record::texto(answer, u"error"_s);
    return {error.isEmpty() ? u"No se pudo enviar"_s : error, false};
}

Aviso avisoEliminar(const QVariantMap &answer) {
    if (AuthService::isOk(answer))
        return {u"Usuario eliminado"_s, true};
    const QString error = record::texto(answer, u"error"_s);
    return {error.isEmpty() ? u"Error"_s : error, false};
}

QVariantMap argumentosFormulario(const QVariantMap &usuario, const QVariantList &roles) {
    // "roles" is always present; "usuario" only when editing, since an empty record means the form
    // opens in create mode.
    QVariantMap args{{u"roles"_s, roles}};
    if (!usuario.isEmpty())
        args.insert(u"usuario"_s, usuario);
    return args;
}

Http::Fields camposInvitar(const QVariantMap &usuario) {
    return {{u"usuario_id"_s, record::texto(usuario, u"id"_s)}};
}

Http::Fields camposEliminar(const QVariantMap &usuario) {
    return {{u"id"_s, record::texto(usuario, u"id"_s)}};
}

} // namespace UsuariosReglas
