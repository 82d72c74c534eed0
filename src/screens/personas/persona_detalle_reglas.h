#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

// What the person detail shows, derived from the record alone: names, initials, tags, the principal
// photo, the measurement band and tiles, what is missing for a polaroid or for contact, and the
// information sections. Pure functions, so the screen and its tests share them.
namespace PersonaDetalleReglas {

// `_persona` after a detail answer: the caller's map with every entry of the server's written over it.
QVariantMap fusionar(const QVariantMap &actual, const QVariantMap &delServidor);

QString nombreCompleto(const QVariantMap &p);
// The first letters of the first two words, upper-cased; "" when there is no name.
QString iniciales(const QVariantMap &p);
bool esEstudiante(const QVariantMap &p);
bool esModelo(const QVariantMap &p);

// The name in two lines as the hero draws it.
QStringList lineasNombre(const QString &nombreCompleto);
// The hero's name size for those lines.
int tamanoNombre(const QStringList &lineas, bool ancho);
// The overline above the name: the first role upper-cased or "PERFIL".
QString sobretitulo(const QVariantMap &p);
// Tags under the name, in order: {texto, tipo ("lleno", "borde", "oro")}.
QVariantList etiquetas(const QVariantMap &p);

// The photo of the hero: among the book and polaroid photos, the first principal one of each; a
// model shows the book's first, anybody else the polaroid's first. "" when neither has one.
QString fotoPrincipal(const QVariantList &fotosBook, const QVariantList &fotosPolaroid, bool esModelo);

// The band of key measurements: {etiqueta, valor}, only where the value is not blank.
QVariantList bandaMedidas(const QVariantMap &p);
bool conMedidas(const QVariantMap &p);
// The eight tiles of "Medidas físicas": {etiqueta, valor, vacio}.
QVariantList tilesMedidas(const QVariantMap &p);

// Labels of the polaroid's required fields that are empty, in their fixed order.
QStringList camposFaltantes(const QVariantMap &p);
// "Falta el correo y teléfono. Sin contacto …", or "" when both are there.
QString contactoIncompleto(const QVariantMap &p);

// The information sections that have something to show: {titulo, icono, filas: [{etiqueta, valor, clave}]}.
QVariantList secciones(const QVariantMap &p);

// The address a social row opens: only https, and for Instagram and TikTok only under their
// configured profile prefixes; an empty address for anything else (files, other schemes, hosts).
QUrl enlaceRed(const QString &clave, const QString &valor, const QString &prefijoInstagram,
               const QString &prefijoTiktok);

} // namespace PersonaDetalleReglas
