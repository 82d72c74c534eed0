/*
 * Builds the texts of a person's polaroid sheet from the record alone: the upper-cased printed
 * name and its font size, three stat blocks with "-" for blank fields, and the PDF file name.
 * displayName relies on primerApellido to keep particles such as "de la" with the surname they
 * come before. fileName runs the display name through nombreArchivoSeguro and then cuts it with
 * recortar, leaving room for the suffix and for the copy number that alternativa may add later.
 */
#include "screens/personas/polaroid_reglas.h"

#include "utils/record.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace PolaroidReglas {

namespace {
// Shared by the name splitting, so runs of blanks or tabs never produce empty words.
const QRegularExpression kBlancos(u"\\s+"_s);

// Compared in lower case, so "De", "DEL" and "del" all count as particles.
bool esParticula(const QString &palabra) {
    static const QStringList particulas{u"de"_s, u"del"_s, u"la"_s,  u"las"_s, u"los"_s, u"san"_s, u"santa"_s,
                                        u"da"_s, u"das"_s, u"dos"_s, u"van"_s, u"von"_s, u"y"_s};
    return particulas.contains(palabra.toLower());
}

// The longest start of `texto` that takes at most `bytes` in UTF-8 and ends where a character as
// seen ends (an accent written as a second code point stays with its letter).
QString recortar(const QString &texto, qsizetype bytes) {
    // When the whole text already fits, it is returned without walking the grapheme boundaries.
    if (texto.toUtf8().size() <= bytes)
        return texto;
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, texto);
    qsizetype corte = 0;
    qsizetype usados = 0;
    // Each cluster's UTF-8 size is added before `corte` moves past it, so `corte` always sits on a
    // boundary. Example with bytes = 4: "JOSÉ" gives J, O, S = 3 bytes, then É adds 2 for 5 > 4,
    // so the result is "JOS".
    for (qsizetype fin = limites.toNextBoundary(); fin != -1; fin = limites.toNextBoundary()) {
        usados += QStringView(texto).sliced(corte, fin - corte).toUtf8().size();
        if (usados > bytes)
            break;
        corte = fin;
    }
    // If even the first cluster does not fit, `corte` is still 0 and the result is empty.
    return texto.left(corte);
}

// The blank goes in only when both halves are present, so a missing half leaves no stray space.
QString unir(const QString &a, const QString &b) {
    if (a.isEmpty())
        return b;
    return b.isEmpty() ? a : a + u' ' + b;
}
} // namespace

// Words are taken up to and including the first one that is not a particle: "de la Cruz Pérez"
// gives "de la Cruz". Only particles gives all of them, and a blank input gives "".
QString primerApellido(const QString &apellidos) {
    const QStringList palabras = apellidos.split(kBlancos, Qt::SkipEmptyParts);
    QStringList tomadas;
    for (const QString &p : palabras) {
        tomadas << p;
        if (!esParticula(p))
            break;
    }
    return tomadas.join(u' ');
}

QString displayName(const QVariantMap &persona) {
    const QString nombres = record::texto(persona, u"nombres"_s).trimmed();
    const QString apellidos = record::texto(persona, u"apellidos"_s).trimmed();
    if (nombres.isEmpty() && apellidos.isEmpty())
        return u"MODELO"_s;
    const QString apellido = primerApellido(apellidos);
    QString nombre = unir(nombres, apellido);
    // Only a trimmed `nombres` holding a blank has a second given name to drop. Example: "María
    // Fernanda Alejandra" with "de los Santos Ruiz" is 38 characters, so the result is "MARÍA DE
    // LOS SANTOS".
    if (nombre.size() > 26 && nombres.contains(kBlancos))
        nombre = unir(nombres.split(kBlancos, Qt::SkipEmptyParts).first(), apellido);
    return nombre.toUpper();
}

// Length is counted in UTF-16 units. Example: "MARÍA DE LOS SANTOS" has 19, which falls in the
// up-to-22 step and gives 60.
int tamanoNombre(const QString &nombre) {
    const qsizetype n = nombre.size();
    if (n <= 12)
        return 80;
    if (n <= 15)
        return 74;
    if (n <= 18)
        return 68;
    if (n <= 22)
        return 60;
    return n <= 26 ? 52 : 46;
}

QString dash(const QVariantMap &persona, const QString &clave) {
    const QString valor = record::texto(persona, clave).trimmed();
    return valor.isEmpty() ? u"-"_s : valor;
}

// The three blocks always come in this order. Eye and hair colours are upper-cased, and " CM"
// follows even a missing value ("PECHO: - CM").
QList<Bloque> bloques(const QVariantMap &p) {
    return {
        {u"MEDIDAS:"_s,
         {u"PECHO: "_s + dash(p, u"talla_pecho"_s) + u" CM"_s,
          u"CINTURA: "_s + dash(p, u"talla_cintura"_s) + u" CM"_s,
          u"CADERA: "_s + dash(p, u"talla_cadera"_s) + u" CM"_s}},
        {u"TALLAS:"_s,
         {u"CAMISA: "_s + dash(p, u"talla_camisa"_s), u"PANTALÓN: "_s + dash(p, u"talla_pantalon"_s),
          u"CALZADO: "_s + dash(p, u"talla_calzado"_s)}},
        {u"RASGOS:"_s,
         {u"OJOS: "_s + dash(p, u"color_ojos"_s).toUpper(),
          u"CABELLO: "_s + dash(p, u"color_cabello"_s).toUpper(), u"ALTURA: "_s + dash(p, u"estatura"_s)}},
    };
}

// Works one QChar at a time. The control and format categories also catch invisible characters
// such as zero-width marks.
QString nombreArchivoSeguro(const QString &nombre) {
    static const QString prohibidos = u"/\\:*?\"<>|"_s;
    QString limpio;
    for (const QChar c : nombre)
        if (!prohibidos.contains(c) && c.category() != QChar::Other_Control &&
            c.category() != QChar::Other_Format)
            limpio += c;
    // A leading dot hides the file (and "." or ".." would name a folder); Windows drops trailing
    // dots and blanks on its own, which would change the name that was checked.
    while (limpio.startsWith(u'.'))
        limpio.remove(0, 1);
    // The loop repeats until neither a dot nor a blank ends the name, so "A. ." becomes "A".
    while (limpio.endsWith(u'.') || limpio.endsWith(u' '))
        limpio.chop(1);
    return limpio;
}

QString fileName(const QString &displayName) {
    static const QString sufijo = u"_polaroid.pdf"_s;
    // The length of "_9999", which is 5: the room the longest copy number needs.
    static const qsizetype copia = (u"_"_s + QString::number(kMaxCopias)).size();
    QString base = nombreArchivoSeguro(QString(displayName).replace(u' ', u'_'));
    if (base.isEmpty())
        base = u"MODELO"_s;
    // Leaves 200 - 13 - 5 = 182 bytes for the base. The suffix is ASCII, so its size in units
    // equals its size in bytes.
    return recortar(base, kMaxBytesArchivo - sufijo.size() - copia) + sufijo;
}

// Only a trailing ".pdf" is taken off before the number goes in: "ANA_polaroid.pdf" with n = 3
// gives "ANA_polaroid_3.pdf".
QString alternativa(const QString &fileName, int n) {
    if (n <= 0)
        return fileName;
    const QString sin = fileName.endsWith(u".pdf"_s) ? fileName.chopped(4) : fileName;
    return sin + u'_' + QString::number(n) + u".pdf"_s;
}

} // namespace PolaroidReglas
