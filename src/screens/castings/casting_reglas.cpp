#include "screens/castings/casting_reglas.h"

#include "utils/personas_filtro.h"
#include "utils/record.h"

namespace CastingReglas {

namespace {

QString texto(const QVariantMap &casting, const char *clave) {
    return record::texto(casting, QString::fromLatin1(clave));
}

QVariantMap fila(const QString &etiqueta, const QString &valor) {
    return {{QStringLiteral("label"), etiqueta}, {QStringLiteral("value"), valor}};
}

} // namespace

QString filtroDePestana(int pestana) {
    if (pestana < 0 || pestana >= kNumPestanas)
        return QStringLiteral("todos");
    return QString::fromLatin1(kPestanas[pestana].filtro);
}

QStringList estados() {
    return {QStringLiteral("borrador"), QStringLiteral("publicado"), QStringLiteral("cerrado")};
}

QStringList tipos() {
    return {QStringLiteral("interno"), QStringLiteral("externo"), QStringLiteral("campaña"),
            QStringLiteral("evento")};
}

QString estado(const QVariantMap &casting) {
    const QString valor = texto(casting, "estado");
    return valor.isEmpty() ? QStringLiteral("borrador") : valor;
}

QString capitalizada(const QString &texto) {
    if (texto.isEmpty())
        return texto;
    return texto.left(1).toUpper() + texto.mid(1);
}

QColor colorEstado(const QString &estado) {
    static const QColor verde(0x22, 0xC5, 0x5E);
    static const QColor azul(0x3B, 0x82, 0xF6);
    static const QColor rojo(0xEF, 0x44, 0x44);
    static const QColor ambar(0xF5, 0x9E, 0x0B);
    if (estado == QLatin1String("Completado") || estado == QLatin1String("publicado"))
        return verde;
    if (estado == QLatin1String("Abonado"))
        return azul;
    if (estado == QLatin1String("cerrado"))
        return rojo;
    return ambar;
}

QString textoBuscable(const QVariantMap &casting) {
    return PersonasFiltro::norm(texto(casting, "titulo") + QLatin1Char(' ') + texto(casting, "ciudad") +
                                QLatin1Char(' ') + texto(casting, "lugar"));
}

bool coincide(const QVariantMap &casting, const QString &filtro, const QString &busqueda) {
    if (filtro != QLatin1String("todos") && filtro != estado(casting))
        return false;
    const QString q = PersonasFiltro::norm(busqueda);
    return q.isEmpty() || textoBuscable(casting).contains(q);
}

QVariantList filtrar(const QVariantList &castings, const QString &filtro, const QString &busqueda) {
    QVariantList kept;
    for (const QVariant &entry : castings) {
        if (entry.typeId() == QMetaType::QVariantMap && coincide(entry.toMap(), filtro, busqueda))
            kept << entry;
    }
    return kept;
}

QString contador(int cuantos) {
    return QString::number(cuantos) + QStringLiteral(" CASTINGS");
}

QString tituloTarjeta(const QVariantMap &casting) {
    const QString titulo = texto(casting, "titulo");
    return titulo.trimmed().isEmpty() ? QStringLiteral("—") : titulo;
}

QString lineaFecha(const QVariantMap &casting) {
    const QString fecha = texto(casting, "fecha_casting");
    if (fecha.isEmpty())
        return {};
    QString linea = fecha;
    const QString desde = texto(casting, "hora_desde");
    const QString hasta = texto(casting, "hora_hasta");
    if (!desde.isEmpty())
        linea += QStringLiteral(" · ") + desde;
    if (!hasta.isEmpty())
        linea += QStringLiteral(" - ") + hasta;
    return linea;
}

QString lineaLugar(const QVariantMap &casting) {
    QStringList partes{texto(casting, "ciudad"), texto(casting, "lugar")};
    partes.removeAll(QString());
    return partes.join(QStringLiteral(" · "));
}

QString lineaPersonas(const QVariantMap &casting) {
    const QString tipo = texto(casting, "tipo");
    const QString cupos = texto(casting, "cupos");
    QStringList partes;
    if (!tipo.isEmpty())
        partes << tipo;
    if (!cupos.isEmpty())
        partes << cupos + QStringLiteral(" cupos");
    return partes.join(QStringLiteral(" · "));
}

QString resumenTarjeta(const QVariantMap &casting) {
    // Read aloud in the card's order, each part only when the card shows it; commas instead of the
    // dots drawn between parts, which a screen reader would spell out.
    const QString titulo = texto(casting, "titulo").trimmed();
    QStringList partes{titulo.isEmpty() ? QStringLiteral("Sin título") : titulo,
                       capitalizada(estado(casting))};
    const QString fecha = texto(casting, "fecha_casting");
    if (!fecha.isEmpty()) {
        QString cuando = fecha;
        const QString desde = texto(casting, "hora_desde");
        const QString hasta = texto(casting, "hora_hasta");
        if (!desde.isEmpty())
            cuando += QStringLiteral(" de ") + desde;
        if (!hasta.isEmpty())
            cuando += QStringLiteral(" a ") + hasta;
        partes << cuando;
    }
    partes << texto(casting, "ciudad") << texto(casting, "lugar") << texto(casting, "tipo");
    if (const QString cupos = texto(casting, "cupos"); !cupos.isEmpty())
        partes << cupos + QStringLiteral(" cupos");
    partes.removeAll(QString());
    return partes.join(QStringLiteral(", "));
}

QVariantMap detalle(const QVariantMap &casting) {
    const QString estadoCasting = estado(casting);
    const std::pair<QString, QString> candidatas[] = {
        {QStringLiteral("Fecha"), texto(casting, "fecha_casting")},
        {QStringLiteral("Horario"),
         texto(casting, "hora_desde") + QStringLiteral(" - ") + texto(casting, "hora_hasta")},
        {QStringLiteral("Ciudad"), texto(casting, "ciudad")},
        {QStringLiteral("Lugar"), texto(casting, "lugar")},
        {QStringLiteral("Dirección"), texto(casting, "direccion")},
        {QStringLiteral("Tipo"), texto(casting, "tipo")},
        {QStringLiteral("Cupos"), texto(casting, "cupos")},
    };
    QVariantList filas;
    for (const auto &[etiqueta, valor] : candidatas) {
        if (!valor.isEmpty() && valor.trimmed() != QLatin1String("-"))
            filas << fila(etiqueta, valor);
    }
    return {
        {QStringLiteral("titulo"), tituloTarjeta(casting)},
        {QStringLiteral("estado"), capitalizada(estadoCasting)},
        {QStringLiteral("color"), colorEstado(estadoCasting)},
        {QStringLiteral("filas"), filas},
        {QStringLiteral("descripcion"), texto(casting, "descripcion")},
    };
}

QString idTexto(const QVariantMap &casting) {
    const QString id = texto(casting, "id");
    return id.isEmpty() ? QStringLiteral("0") : id;
}

QString textoEliminar(const QVariantMap &casting) {
    const QString titulo = texto(casting, "titulo");
    return QStringLiteral("¿Eliminar \"") + (titulo.isEmpty() ? QStringLiteral("este casting") : titulo) +
           QStringLiteral("\"?");
}

} // namespace CastingReglas
