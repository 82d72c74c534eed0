#include "screens/usuarios/usuarios_reglas.h"

#include "services/auth_service.h"
#include "services/http.h"
#include "services/http_client.h"
#include "utils/json_orden.h"
#include "utils/record.h"

#include <QJsonObject>
#include <QStringList>

namespace UsuariosReglas {

namespace {
const QString kUsuarios = QStringLiteral("usuarios");
const QString kRoles = QStringLiteral("roles");

// JSON lists and objects arrive as QVariantList / QVariantMap; anything else counts as empty.
QVariantList listaDe(const QVariant &valor) {
    return valor.typeId() == QMetaType::QVariantList ? valor.toList() : QVariantList();
}
QVariantMap mapaDe(const QVariant &valor) {
    return valor.typeId() == QMetaType::QVariantMap ? valor.toMap() : QVariantMap();
}

QVariantMap rol(const QString &codigo, const QVariant &label) {
    return {{QStringLiteral("codigo"), codigo}, {QStringLiteral("label"), record::texto(label)}};
}

// A stored ordered table: its entries with a code, as texts.
QVariantList rolesDeLista(const QVariantList &lista) {
    QVariantList roles;
    for (const QVariant &entrada : lista) {
        const QVariantMap mapa = mapaDe(entrada);
        const QString codigo = record::texto(mapa, QStringLiteral("codigo"));
        if (!codigo.isEmpty())
            roles << rol(codigo, mapa.value(QStringLiteral("label")));
    }
    return roles;
}
} // namespace

QVariantList tablaRoles(const QVariantMap &roles, const QStringList &orden) {
    QVariantList tabla;
    QStringList puestos;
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
    for (const char *clave : {"nombre", "email", "rol", "rol_label"}) {
        if (record::texto(usuario, QString::fromLatin1(clave)).toLower().contains(q))
            return true;
    }
    return false;
}

QVariantList filtrar(const QVariantList &usuarios, const QString &busqueda) {
    const QString q = normalizarBusqueda(busqueda);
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
    const QStringList palabras = nombre.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString letras;
    for (qsizetype i = 0; i < palabras.size() && i < 2; ++i)
        letras += palabras[i].left(1);
    return letras.isEmpty() ? QStringLiteral("?") : letras.toUpper();
}

QString rolTexto(const QVariantMap &usuario) {
    const QString label = record::texto(usuario, QStringLiteral("rol_label"));
    return (label.isEmpty() ? record::texto(usuario, QStringLiteral("rol")) : label).toUpper();
}

QString resumen(const QVariantMap &usuario) {
    // The card read aloud: who, which role (as its label is written, not the pill's capitals), the mail.
    const QString nombre = record::texto(usuario, QStringLiteral("nombre"));
    const QString label = record::texto(usuario, QStringLiteral("rol_label"));
    QStringList partes{nombre.isEmpty() ? QStringLiteral("Sin nombre") : nombre,
                       label.isEmpty() ? record::texto(usuario, QStringLiteral("rol")) : label,
                       record::texto(usuario, QStringLiteral("email"))};
    partes.removeAll(QString());
    return partes.join(QStringLiteral(", "));
}

QString nombreMenu(const QVariantMap &usuario) {
    const QString nombre = record::texto(usuario, QStringLiteral("nombre"));
    return QStringLiteral("Más opciones de ") + (nombre.isEmpty() ? QStringLiteral("sin nombre") : nombre);
}

QString rolIcono(const QString &rol) {
    if (rol == QLatin1String("admin"))
        return QStringLiteral("shield");
    if (rol == QLatin1String("docente"))
        return QStringLiteral("school");
    return QStringLiteral("person");
}

int columnas(double ancho, bool amplio) {
    if (!amplio || !(ancho > 0))
        return 1;
    return qBound(1, int(ancho / 340), 4);
}

QString textoEliminar(const QString &nombre) {
    const QString quien = nombre.isEmpty() ? QStringLiteral("este usuario") : nombre;
    return QStringLiteral("¿Eliminar a \"") + quien + QStringLiteral("\"? Esta acción no se puede deshacer.");
}

std::optional<Lista> leerRespuesta(const std::optional<HttpResponse> &respuesta) {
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
        tablaRoles(mapaDe(answer.value(kRoles)), JsonOrden::claves(respuesta->body, kRoles));
    return Lista{listaDe(answer.value(kUsuarios)), roles};
}

std::optional<Lista> leerCache(const QVariant &entrada) {
    if (entrada.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap mapa = entrada.toMap();
    const QVariant roles = mapa.value(kRoles);
    const QVariantList tabla = roles.typeId() == QMetaType::QVariantMap ? tablaRoles(roles.toMap(), {})
                                                                        : rolesDeLista(listaDe(roles));
    return Lista{listaDe(mapa.value(kUsuarios)), tabla};
}

QVariantMap entradaCache(const Lista &lista) {
    return {{kUsuarios, lista.usuarios}, {kRoles, lista.roles}};
}

Aviso avisoInvitacion(const QVariantMap &answer) {
    if (AuthService::isOk(answer)) {
        const QString msg = record::texto(answer, QStringLiteral("msg"));
        return {msg.isEmpty() ? QStringLiteral("Invitación enviada") : msg, true};
    }
    const QString error = record::texto(answer, QStringLiteral("error"));
    return {error.isEmpty() ? QStringLiteral("No se pudo enviar") : error, false};
}

Aviso avisoEliminar(const QVariantMap &answer) {
    if (AuthService::isOk(answer))
        return {QStringLiteral("Usuario eliminado"), true};
    const QString error = record::texto(answer, QStringLiteral("error"));
    return {error.isEmpty() ? QStringLiteral("Error") : error, false};
}

QVariantMap argumentosFormulario(const QVariantMap &usuario, const QVariantList &roles) {
    QVariantMap args{{QStringLiteral("roles"), roles}};
    if (!usuario.isEmpty())
        args.insert(QStringLiteral("usuario"), usuario);
    return args;
}

Http::Fields camposInvitar(const QVariantMap &usuario) {
    return {{QStringLiteral("usuario_id"), record::texto(usuario, QStringLiteral("id"))}};
}

Http::Fields camposEliminar(const QVariantMap &usuario) {
    return {{QStringLiteral("id"), record::texto(usuario, QStringLiteral("id"))}};
}

} // namespace UsuariosReglas
