/*
 * Pure functions over one casting record, a QVariantMap read through record::texto, shared by the
 * board's model, its screen and the form. A missing field reads as "", and estado falls back to
 * "borrador", so a record without a state lands in the Borradores tab with the amber badge. The
 * filter pairs a tab's state with a search folded by PersonasFiltro::norm on both sides. The card,
 * spoken summary and detail builders each skip the parts a record lacks.
 */
#include "screens/castings/casting_reglas.h"

#include "utils/personas_filtro.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

namespace CastingReglas {

namespace {

QString texto(const QVariantMap &casting, const char *clave) {
    return record::texto(casting, QString::fromLatin1(clave));
}

QVariantMap fila(const QString &etiqueta, const QString &valor) {
    return {{u"label"_s, etiqueta}, {u"value"_s, valor}};
}

} // namespace

QString filtroDePestana(int pestana) {
    // Guards the index against kPestanas, so an unknown tab shows every casting instead of reading
    // past the table.
    if (pestana < 0 || pestana >= kNumPestanas)
        return u"todos"_s;
    return QString::fromLatin1(kPestanas[pestana].filtro);
}

QStringList estados() {
    return {u"borrador"_s, u"publicado"_s, u"cerrado"_s};
}

QStringList tipos() {
    return {u"interno"_s, u"externo"_s, u"campaña"_s, u"evento"_s};
}

QString estado(const QVariantMap &casting) {
    const QString valor = texto(casting, "estado");
    return valor.isEmpty() ? u"borrador"_s : valor;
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
    // Compared exactly as stored: "publicado" is green but "Publicado" falls to amber.
    // "Completado" and "Abonado" get their own colours although the form never offers them.
    if (estado == "Completado"_L1 || estado == "publicado"_L1)
        return verde;
    if (estado == "Abonado"_L1)
        return azul;
    if (estado == "cerrado"_L1)
        return rojo;
    return ambar;
}

QString textoBuscable(const QVariantMap &casting) {
    // The single spaces keep the end of one field and the start of the next from reading as one
    // word: ciudad "Lima" and lugar "Teatro" do not join into "LimaTeatro".
    return PersonasFiltro::norm(texto(casting, "titulo") + QLatin1Char(' ') + texto(casting, "ciudad") +
                                QLatin1Char(' ') + texto(casting, "lugar"));
}

bool coincide(const QVariantMap &casting, const QString &filtro, const QString &busqueda) {
    // Compared with estado(), so a record with no state counts as "borrador" for the tabs.
    if (filtro != "todos"_L1 && filtro != estado(casting))
        return false;
    // The query is folded the same way as the searched text, so both sides compare in one form; an
    // empty query keeps every casting of the tab.
    const QString q = PersonasFiltro::norm(busqueda);
    return q.isEmpty() || textoBuscable(casting).contains(q);
}

QVariantList filtrar(const QVariantList &castings, const QString &filtro, const QString &busqueda) {
    QVariantList kept;
    for (const QVariant &entry : castings) {
        // Only entries holding a QVariantMap are kept; any other variant is skipped rather than
        // turned into an empty record.
        if (entry.typeId() == QMetaType::QVariantMap && coincide(entry.toMap(), filtro, busqueda))
            kept << entry;
    }
    return kept;
}

QString contador(int cuantos) {
    return QString::number(cuantos) + u" CASTINGS"_s;
}

QString tituloTarjeta(const QVariantMap &casting) {
    const QString titulo = texto(casting, "titulo");
    return titulo.trimmed().isEmpty() ? u"—"_s : titulo;
}

QString lineaFecha(const QVariantMap &casting) {
    const QString fecha = texto(casting, "fecha_casting");
    // Without a date the line is empty even when hours exist. With date F, desde "10:00" and no
    // hasta, the result is "F · 10:00".
    if (fecha.isEmpty())
        return {};
    QString linea = fecha;
    const QString desde = texto(casting, "hora_desde");
    const QString hasta = texto(casting, "hora_hasta");
    if (!desde.isEmpty())
        linea += u" · "_s + desde;
    if (!hasta.isEmpty())
        linea += u" - "_s + hasta;
    return linea;
}

QString lineaLugar(const QVariantMap &casting) {
    QStringList partes{texto(casting, "ciudad"), texto(casting, "lugar")};
    // QString equality treats null and empty alike, so this drops empty parts. A missing city
    // leaves just the place, with no dangling separator.
    partes.removeAll(QString());
    return partes.join(u" · "_s);
}

QString lineaPersonas(const QVariantMap &casting) {
    const QString tipo = texto(casting, "tipo");
    const QString cupos = texto(casting, "cupos");
    QStringList partes;
    if (!tipo.isEmpty())
        partes << tipo;
    if (!cupos.isEmpty())
        partes << cupos + u" cupos"_s;
    return partes.join(u" · "_s);
}

QString resumenTarjeta(const QVariantMap &casting) {
    // Read aloud in the card's order, each part only when the card shows it; commas instead of the
    // dots drawn between parts, which a screen reader would spell out.
    const QString titulo = texto(casting, "titulo").trimmed();
    QStringList partes{titulo.isEmpty() ? u"Sin título"_s : titulo, capitalizada(estado(casting))};
    const QString fecha = texto(casting, "fecha_casting");
    if (!fecha.isEmpty()) {
        QString cuando = fecha;
        const QString desde = texto(casting, "hora_desde");
        const QString hasta = texto(casting, "hora_hasta");
        if (!desde.isEmpty())
            cuando += u" de "_s + desde;
        if (!hasta.isEmpty())
            cuando += u" a "_s + hasta;
        partes << cuando;
    }
    partes << texto(casting, "ciudad") << texto(casting, "lugar") << texto(casting, "tipo");
    if (const QString cupos = texto(casting, "cupos"); !cupos.isEmpty())
        partes << cupos + u" cupos"_s;
    // The same drop of empty parts as in lineaLugar, so an absent ciudad, lugar or tipo leaves no
    // empty comma.
    partes.removeAll(QString());
    return partes.join(u", "_s);
}

QVariantMap detalle(const QVariantMap &casting) {
    const QString estadoCasting = estado(casting);
    const std::pair<QString, QString> candidatas[] = {
        {u"Fecha"_s, texto(casting, "fecha_casting")},
        {u"Horario"_s, texto(casting, "hora_desde") + u" - "_s + texto(casting, "hora_hasta")},
        {u"Ciudad"_s, texto(casting, "ciudad")},
        {u"Lugar"_s, texto(casting, "lugar")},
        {u"Dirección"_s, texto(casting, "direccion")},
        {u"Tipo"_s, texto(casting, "tipo")},
        {u"Cupos"_s, texto(casting, "cupos")},
    };
    QVariantList filas;
    for (const auto &[etiqueta, valor] : candidatas) {
        // The Horario candidate always holds " - ", so with both hours missing it trims to "-" and
        // is dropped here. With one hour missing it still shows, as in "10:00 - ".
        if (!valor.isEmpty() && valor.trimmed() != "-"_L1)
            filas << fila(etiqueta, valor);
    }
    return {
        {u"titulo"_s, tituloTarjeta(casting)},
        {u"estado"_s, capitalizada(estadoCasting)},
        {u"color"_s, colorEstado(estadoCasting)},
        {u"filas"_s, filas},
        {u"descripcion"_s, texto(casting, "descripcion")},
    };
}

QString idTexto(const QVariantMap &casting) {
    const QString id = texto(casting, "id");
    // Both the form's save and the delete request send this; "0" is also the id CastingForm uses
    // for a new casting.
    return id.isEmpty() ? u"0"_s : id;
}

QString textoEliminar(const QVariantMap &casting) {
    const QString titulo = texto(casting, "titulo");
    return u"¿Eliminar \""_s + (titulo.isEmpty() ? u"este casting"_s : titulo) + u"\"?"_s;
}

} // namespace CastingReglas
