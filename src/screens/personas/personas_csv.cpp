/*
 * Turns people records into the rows of a semicolon-separated file and writes it to disk.
 * contenido writes the header from columnas, then one row per record from celdas. Every value goes
 * through celda, and a byte order mark is put in front of the UTF-8 text. escribir runs contenido
 * and a QSaveFile write on a worker thread, so a failed write leaves any file already at that path
 * as it was.
 */
#include "screens/personas/personas_csv.h"

#include "screens/personas/persona_tarjeta.h"
#include "utils/personas_filtro.h"
#include "utils/record.h"

#include <QCoroFuture>
#include <QJsonObject>
#include <QSaveFile>
#include <QtConcurrent>

using namespace Qt::StringLiterals;

namespace PersonasCsv {

QStringList columnas() {
    return {u"Nombres"_s,  u"Apellidos"_s, u"Documento"_s, u"Roles"_s,   u"Grupo"_s,
            u"Graduado"_s, u"Correo"_s,    u"Teléfono"_s,  u"Ciudad"_s,  u"Menor"_s,
            u"Polaroid"_s, u"Book"_s,      u"New face"_s,  u"División"_s};
}

// Yes/no cells read "Sí" or "No". Graduado stays empty without a group, and New face stays empty
// for non-models. A model without a division gets "Mujer", while a non-model's division is empty.
// The Polaroid and Book cells only say whether the photo field is non-empty.
QStringList celdas(const QVariantMap &p) {
    const auto si = [](bool v) { return v ? u"Sí"_s : u"No"_s; };
    const auto siCard = record::FormaSi::Verdadero | record::FormaSi::Uno;
    const bool modelo = PersonaTarjeta::esModelo(p);
    const QString grupo = record::texto(p, u"grupo_nombre"_s);
    QString division;
    if (modelo) {
        division = record::texto(p, u"division"_s).trimmed();
        if (division.isEmpty())
            division = u"Mujer"_s;
    }
    return {record::texto(p, u"nombres"_s),
            record::texto(p, u"apellidos"_s),
            record::texto(p, u"numero_identificacion"_s),
            PersonasFiltro::roles(p).join(u", "_s),
            grupo,
            grupo.isEmpty() ? QString() : si(record::flag(p, u"grupo_graduado"_s, siCard)),
            record::texto(p, u"correo"_s),
            record::texto(p, u"telefono"_s),
            record::texto(p, u"ciudad"_s),
            si(record::flag(p, u"es_menor_edad"_s, record::FormaSi::Verdadero)),
            si(!record::texto(p, u"foto_principal"_s).isEmpty()),
            si(!record::texto(p, u"foto_book_principal"_s).isEmpty()),
            modelo ? si(record::flag(p, u"es_new_face"_s, siCard)) : QString(),
            division};
}

// Example: "=1+1" becomes "'=1+1", and a;b is written as "a;b" inside quotes. The apostrophe goes
// in before quoting, so -x;y becomes "'-x;y" inside quotes. A value containing a"b becomes a""b
// within the quotes.
QString celda(const QString &valor) {
    QString v = valor;
    if (!v.isEmpty()) {
        const QChar primero = v.front();
        if (primero == u'=' || primero == u'+' || primero == u'-' || primero == u'@' || primero == u'\t' ||
            primero == u'\r')
            v.prepend(u'\'');
    }
    if (v.contains(u';') || v.contains(u'"') || v.contains(u'\n') || v.contains(u'\r')) {
        v.replace(u"\""_s, u"\"\""_s);
        v = u'"' + v + u'"';
    }
    return v;
}

QByteArray contenido(const QJsonArray &personas) {
    QString texto;
    const auto fila = [&texto](const QStringList &valores) {
        for (qsizetype i = 0; i < valores.size(); ++i) {
            if (i > 0)
                texto += u';';
            texto += celda(valores[i]);
        }
        texto += u"\r\n"_s;
    };
    fila(columnas());
    for (const QJsonValue &p : personas)
        fila(celdas(p.toObject().toVariantMap()));
    return QByteArray("\xEF\xBB\xBF") + texto.toUtf8();
}

// Example: ".. a/b: c. " becomes "..␣a_b_␣c.␣" after the replacements. Dropping leading dots,
// trimming and dropping the trailing dot gives "a_b_ c", and the result is "a_b_ c.csv". A name
// made only of dots falls back to "personas.csv".
QString nombreArchivo(const QString &base) {
    QString nombre;
    for (const QChar c : base) {
        if (c.category() == QChar::Other_Control || QStringView(u"<>:\"/\\|?*").contains(c))
            nombre += u'_';
        else
            nombre += c;
    }
    // Leading dots would hide the file; trailing dots and blanks are dropped by Windows.
    while (nombre.startsWith(u'.'))
        nombre.remove(0, 1);
    nombre = nombre.trimmed();
    while (nombre.endsWith(u'.'))
        nombre.chop(1);
    if (nombre.isEmpty())
        nombre = u"personas"_s;
    if (!nombre.endsWith(u".csv"_s, Qt::CaseInsensitive))
        nombre += u".csv"_s;
    return nombre;
}

QString textoExportadas(int n) {
    return n == 1 ? u"Exportada 1 persona"_s : u"Exportadas "_s + QString::number(n) + u" personas"_s;
}

// The lambda copies the path and the records, so the worker does not share them with the caller.
// An open failure, a short write or a failed commit gives false.
QCoro::Task<bool> escribir(QString ruta, QJsonArray personas) {
    const auto escribe = [ruta, personas] {
        const QByteArray datos = contenido(personas);
        QSaveFile archivo(ruta);
        if (!archivo.open(QIODevice::WriteOnly) || archivo.write(datos) != datos.size())
            return false;
        return archivo.commit();
    };
    const QFuture<bool> hecho = QtConcurrent::run(escribe);
    const bool escrito = co_await hecho;
    co_return escrito;
}

} // namespace PersonasCsv
