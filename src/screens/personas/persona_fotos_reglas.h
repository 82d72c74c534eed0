#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The person's photo strips without a network: limits and their texts, the strip hints, the local
// changes after make-principal and delete, and what the upload answer means. Photo ids are compared
// by their text form; the kind is "book" or anything else for polaroid.
namespace PersonaFotosReglas {

inline constexpr int kAnchoMaximo = 1600;
inline constexpr int kCalidadJpeg = 82;

bool esBook(const QString &tipo);
// 12 photos for the book, 4 for the polaroid.
int limite(const QString &tipo);
bool lleno(const QVariantList &fotos, const QString &tipo);
// "Máximo 4 fotos en polaroid. Elimina una primero."
QString textoLimite(const QString &tipo);
// The hint beside the upload tile of an empty strip.
QString pista(const QString &tipo);

// The photos as the strip shows them: each record with, for a screen reader, resumen ("Foto 2 de 4 de
// la polaroid, principal") and nombreOpciones ("Opciones de la foto 2 de la polaroid").
QVariantList paraVista(const QVariantList &fotos, const QString &tipo);

// Every photo with that id removed; when photos remain and none is principal any more, the first one
// becomes principal.
QVariantList sinFoto(const QVariantList &fotos, const QString &fotoId);
// `es_principal` set on every photo to whether it is the given one.
QVariantList conPrincipal(const QVariantList &fotos, const QString &fotoId);

// What an upload answer says: the new photo (when accepted) or the message to show.
struct ResultadoSubida {
    bool ok = false;
    QVariantMap foto;
    QString mensaje;
};
// `status` and `body` of the answer; `falloTransporte` the text of why there is no answer ("" when
// there is one).
ResultadoSubida leerSubida(int status, const QByteArray &body, const QString &falloTransporte);

} // namespace PersonaFotosReglas
