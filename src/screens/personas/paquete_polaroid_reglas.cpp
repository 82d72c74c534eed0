/*
 * Turns a package's title, date, counts and problem report into the Spanish texts the package
 * shows and the name of its file. Counts pick a singular or plural phrase through contar. The
 * notes at the end name at most kPersonasEnAviso entries per line and count the rest. The file
 * name is made safe and kept under a byte budget before the date and extension are added.
 */
#include "screens/personas/paquete_polaroid_reglas.h"

#include "screens/personas/polaroid_reglas.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace PaqueteReglas {

namespace {
// Room for the date, a copy number and the temporary name a save writes first, within 255 bytes.
constexpr qsizetype kMaxBytesTitulo = 150;

QString cortar(QString texto) {
    // Counts UTF-8 bytes, not characters, since the file system limit is in bytes. When a chop
    // leaves a lone high surrogate, that surrogate is chopped too, so a character outside the
    // basic plane is never split in half.
    while (texto.toUtf8().size() > kMaxBytesTitulo) {
        texto.chop(1);
        if (!texto.isEmpty() && texto.back().isHighSurrogate())
            texto.chop(1);
    }
    return texto;
}

QString contar(qsizetype n, const QString &uno, const QString &varios) {
    return n == 1 ? uno : varios.arg(n);
}
} // namespace

QString tituloPorDefecto() {
    return u"Propuesta de modelos"_s;
}

QString titulo(const QString &escrito) {
    const QString t = escrito.simplified();
    return t.isEmpty() ? tituloPorDefecto() : t;
}

QString fileName(const QString &titulo, QDate fecha) {
    QString base =
        cortar(PolaroidReglas::nombreArchivoSeguro(PaqueteReglas::titulo(titulo).replace(u' ', u'_')));
    // Cutting may leave a trailing dot or blank that the safe name would not keep.
    base = PolaroidReglas::nombreArchivoSeguro(base);
    if (base.isEmpty())
        base = PolaroidReglas::nombreArchivoSeguro(QString(tituloPorDefecto()).replace(u' ', u'_'));
    // The date is added after cutting, so the 150-byte budget applies to the title part alone.
    return base + u'_' + fecha.toString(u"yyyy-MM-dd"_s) + u".pdf"_s;
}

QString fechaTexto(QDate fecha) {
    return QLocale(QLocale::Spanish, QLocale::Spain).toString(fecha, u"d 'de' MMMM 'de' yyyy"_s);
}

int paginasPortada(int personas) {
    // Rounds up to whole cover pages: 17 people give (17 + 15) / 16 = 2 pages. Zero people still
    // give one cover.
    return std::max(1, (personas + kPorPortada - 1) / kPorPortada);
}

QString progreso(int actual, int total) {
    return u"Preparando %1 de %2…"_s.arg(actual).arg(total);
}

QString confirmacion(int hojas) {
    return contar(hojas, u"Se preparará 1 hoja polaroid."_s, u"Se prepararán %1 hojas polaroid."_s);
}

QString fotosDe(const Fotos &fotos) {
    QStringList numeros;
    for (int n : fotos.numeros)
        numeros << QString::number(n);
    // With {1, 2, 4} the last number is taken out, giving "1, 2" plus " y 4". A single number is
    // used as it is.
    const QString ultimo = numeros.isEmpty() ? QString() : numeros.takeLast();
    const QString lista = numeros.isEmpty() ? ultimo : numeros.join(u", "_s) + u" y "_s + ultimo;
    return fotos.nombre + (fotos.numeros.size() == 1 ? u" (foto "_s : u" (fotos "_s) + lista + u')';
}

namespace {
// The first kPersonasEnAviso entries, then how many more: a note about a whole list stays readable.
QString primeros(const QStringList &todos, const QString &uno, const QString &varios) {
    // With seven names, the first five are joined and " y 2 personas más" is appended.
    QString r = todos.mid(0, kPersonasEnAviso).join(u", "_s);
    if (const qsizetype resto = todos.size() - kPersonasEnAviso; resto > 0)
        r += u" y "_s + contar(resto, uno, varios);
    return r;
}
} // namespace

QStringList avisos(const Informe &informe) {
    QStringList r;
    const auto linea = [&r](qsizetype n, const QString &uno, const QString &varios, const QString &quienes) {
        if (n > 0)
            r << contar(n, uno, varios) + u": "_s + quienes;
    };
    const QString masPersonas = u"1 persona más"_s, variasPersonas = u"%1 personas más"_s;
    linea(informe.sinFotos.size(), u"1 persona sin fotos polaroid"_s, u"%1 personas sin fotos polaroid"_s,
          primeros(informe.sinFotos, masPersonas, variasPersonas));
    linea(informe.fallidas.size(), u"1 foto no se pudo descargar"_s, u"%1 fotos no se pudieron descargar"_s,
          primeros(informe.fallidas, u"1 foto más"_s, u"%1 fotos más"_s));

    qsizetype bajas = 0;
    QStringList personas;
    // The count is of photos, but the names are grouped by person. This means "más" counts people
    // beyond the fifth, not photos.
    for (const Fotos &f : informe.bajas) {
        bajas += f.numeros.size();
        personas << fotosDe(f);
    }
    const QString quienes = primeros(personas, masPersonas, variasPersonas);
    linea(bajas, u"1 foto con baja resolución para imprimir"_s,
          u"%1 fotos con baja resolución para imprimir"_s, quienes);
    return r;
}

} // namespace PaqueteReglas
