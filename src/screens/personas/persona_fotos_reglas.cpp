/*
 * Pure rules for the photo strips, with no network: each function takes a list of photo maps and
 * returns a new value, leaving the input as it is. PersonaFotos calls them for its limits and
 * hints, for the view data of each strip, for the local list after delete or make-principal, and
 * to read the upload answer.
 */
#include "screens/personas/persona_fotos_reglas.h"

#include "services/http.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

namespace PersonaFotosReglas {

bool esBook(const QString &tipo) {
    return tipo == "book"_L1;
}

int limite(const QString &tipo) {
    return esBook(tipo) ? 12 : 4;
}

bool lleno(const QVariantList &fotos, const QString &tipo) {
    return fotos.size() >= limite(tipo);
}

QString textoLimite(const QString &tipo) {
    // A kind other than "book" gets the limit 4 and its own text in the message.
    return u"Máximo %1 fotos en %2. Elimina una primero."_s.arg(limite(tipo)).arg(tipo);
}

QString pista(const QString &tipo) {
    return esBook(tipo) ? u"Sube fotos del book/portafolio\nde la modelo (hasta 12)"_s
                        : u"Sube hasta 4 fotos\npara la polaroid"_s;
}

// Numbers come from list position, not from the id: three photos with the second principal give
// "Foto 2 de 3 de la polaroid, principal" for that one.
QVariantList paraVista(const QVariantList &fotos, const QString &tipo) {
    const QString deTira = esBook(tipo) ? u" del book"_s : u" de la polaroid"_s;
    QVariantList vista;
    vista.reserve(fotos.size());
    for (qsizetype i = 0; i < fotos.size(); ++i) {
        QVariantMap foto = fotos.at(i).toMap();
        const QString numero = QString::number(i + 1);
        const bool principal = record::flag(foto, u"es_principal"_s, record::FormaSi::Verdadero);
        foto.insert(u"resumen"_s, u"Foto "_s + numero + u" de "_s + QString::number(fotos.size()) + deTira +
                                      (principal ? u", principal"_s : QString()));
        foto.insert(u"nombreOpciones"_s, u"Opciones de la foto "_s + numero + deTira);
        vista << foto;
    }
    return vista;
}

// Example: ids a (principal), b, c; removing a leaves b (now principal), c. An id not in the list
// removes nothing, yet the first photo still becomes principal when none was.
QVariantList sinFoto(const QVariantList &fotos, const QString &fotoId) {
    QVariantList resto;
    for (const QVariant &f : fotos)
        if (record::texto(f.toMap(), u"id"_s) != fotoId)
            resto.append(f);
    const bool hayPrincipal = std::any_of(resto.cbegin(), resto.cend(), [](const QVariant &f) {
        return record::flag(f.toMap(), u"es_principal"_s, record::FormaSi::Verdadero);
    });
    if (!resto.isEmpty() && !hayPrincipal) {
        QVariantMap primera = resto.first().toMap();
        primera.insert(u"es_principal"_s, true);
        resto[0] = primera;
    }
    return resto;
}

// An id not in the list leaves every photo with es_principal false.
QVariantList conPrincipal(const QVariantList &fotos, const QString &fotoId) {
    QVariantList r;
    for (const QVariant &f : fotos) {
        QVariantMap m = f.toMap();
        m.insert(u"es_principal"_s, record::texto(m, u"id"_s) == fotoId);
        r.append(m);
    }
    return r;
}

// A transport failure wins over status and body. Acceptance needs status 200 and `ok` as a JSON
// boolean true; a body that is not a JSON object reads as empty, so a 500 with no error text gives
// "Error 500", and 200 with ok false and no text gives "Error 200".
ResultadoSubida leerSubida(int status, const QByteArray &body, const QString &falloTransporte) {
    if (!falloTransporte.isEmpty())
        return {false, {}, u"Error al subir: "_s + falloTransporte};
    const QVariantMap answer = Http::jsonObject(body).value_or(QJsonObject()).toVariantMap();
    const QVariant ok = answer.value(u"ok"_s);
    if (status == 200 && ok.typeId() == QMetaType::Bool && ok.toBool())
        return {true, answer.value(u"foto"_s).toMap(), {}};
    const QString error = record::texto(answer, u"error"_s);
    return {false, {}, error.isEmpty() ? u"Error %1"_s.arg(status) : error};
}

} // namespace PersonaFotosReglas
