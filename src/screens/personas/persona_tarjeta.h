#pragma once

#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

// What one person card shows, read from a list row: names, initials, tags, contact line, letter
// badges and the options menu. Pure rules, no state.
namespace PersonaTarjeta {

// nombres + " " + apellidos, trimmed.
QString nombreCompleto(const QVariantMap &p);
// The first character of the first two pieces of the name, upper-cased ("" without a name).
QString iniciales(const QString &nombreCompleto);
bool esModelo(const QVariantMap &p);
// A model shows its book photo first, anybody else the polaroid; "" when there is neither.
QString fotoDe(const QVariantMap &p);
// The photo address resolved against the server's address (rows may carry a path only).
QUrl fotoUrl(const QVariantMap &p, const QUrl &base);
// A photo address (fotoDe) resolved against the server's address; empty for "".
QUrl fotoUrl(const QString &foto, const QUrl &base);
// The selection id: `id` as an integer, 0 when it does not parse.
qint64 idDe(const QVariantMap &p);

// Everything the card draws, as plain values for the view:
// nombre ("—" when empty), iniciales, menor, etiquetasRol (upper-cased roles), grupo (upper-cased),
// graduado, conEtiquetas, contactoIcono / contacto / sinContacto, insignias (list of {texto, tono,
// ayuda}), tieneGrupo; for a screen reader, resumen (the card in one sentence) and nombreMenu (what
// the options button does, with the person's name).
QVariantMap datos(const QVariantMap &p);

// The options menu of an administrator, in its order: {valor, texto, peligro}.
QVariantList opciones(const QVariantMap &p);

} // namespace PersonaTarjeta
