#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Option lists shared by the person form and the portal profile, and the small pure rules that
// read and tidy what people type into them.
namespace persona_opciones {

const QStringList &tiposIdentificacion();
const QStringList &paises();
const QStringList &coloresOjos();
const QStringList &coloresCabello();
const QStringList &tonosPiel();
const QStringList &parentescos();
const QStringList &idiomasComunes();
const QStringList &divisiones();

// The record stores `clave`; the user sees `etiqueta`.
struct OpcionClave {
    QString clave;
    QString etiqueta;
};
const QList<OpcionClave> &disponibilidadesTiempo();

// Words that, in any letter case, mean "none" in `restricciones_alimentarias` and `alergias`.
const QStringList &palabrasNinguna();
// True when such a text states nothing: empty (after trimming) or one of palabrasNinguna().
bool esNinguna(const QString &texto);

// Age in whole years on `hoy`; negative for a birth date in the future.
int edadDe(const QDate &nacimiento, const QDate &hoy = QDate::currentDate());
bool esMenorDeEdad(const QDate &nacimiento, const QDate &hoy = QDate::currentDate());

// Lower-cased, trimmed, with á é í ó ú ñ folded to their plain letters (nothing else folded).
QString _plano(const QString &texto);

// The option (as written in the list) that the text names, ignoring case, accents, surrounding
// blanks and one trailing "s" on either side; none when nothing matches.
std::optional<QString> matchOpcion(const QStringList &opciones, const QString &valor);

// A profile as a full address: addresses are kept (or given "https://"), handles go behind `prefijo`.
QString normalizarRed(const QString &valor, const QString &prefijo);

bool esCorreoValido(const QString &valor);

// A stored language text split at ",", ";", "/" and " y ": the common languages it names (as listed)
// and the other pieces, trimmed, joined by ", ".
struct IdiomasLeidos {
    QStringList comunes;
    QString otros;
};
IdiomasLeidos separarIdiomas(const QString &idiomas);
// The chosen common languages in their fixed order, then the trimmed free text, joined by ", ".
QString unirIdiomas(const QStringList &elegidos, const QString &otros);

// "55,0" → "55", "55,5" → "55.5"; anything that is not a number comes back trimmed.
QString formatPeso(const QString &valor);

// Metres with two decimals: "174" → "1.74", "1,7" → "1.70"; non-numbers come back trimmed.
QString formatEstatura(const QString &valor);

} // namespace persona_opciones
