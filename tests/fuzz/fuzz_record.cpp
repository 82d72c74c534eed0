// libFuzzer target for the record readers and the text rules (build and run with tests/fuzz/run).
//
// Each input is read as text (for the text functions) and, when it parses, as JSON records (for the
// readers, the filter and its index). Besides not crashing, it checks what must always hold: norm
// equals its definition, the index agrees with the literal filter, and canonical weekdays read back.

#include "../support/norm_referencia.h"
#include "../support/personas_generadas.h"
#include "utils/dias_semana.h"
#include "utils/persona_opciones.h"
#include "utils/personas_filtro.h"
#include "utils/personas_indice.h"
#include "utils/record.h"

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Fuzzes the record readers and text helpers by feeding each input to textos twice, once decoded
// as UTF-8 and once as raw UTF-16 code units. When the bytes parse as a JSON array or object, the
// records go to registros, which runs every field reader on every value and then checks the index
// against the literal filter with generated filters. Every property that fails ends in exigir,
// which aborts so libFuzzer reports the input as a crash.
void exigir(bool condicion) {
    if (!condicion)
        std::abort();
}

void textos(const QString &s) {
    exigir(PersonasFiltro::norm(s) == normDeReferencia(s));
    (void)PersonasFiltro::capitalizar(s);
    (void)persona_opciones::_plano(s);
    // The lists are walked by pointer so each one is checked against the same input; matchOpcion
    // may only return an entry of the list it was given.
    for (const QStringList *lista :
         {&persona_opciones::coloresOjos(), &persona_opciones::coloresCabello(),
          &persona_opciones::tonosPiel(), &persona_opciones::paises(), &persona_opciones::idiomasComunes(),
          &persona_opciones::tiposIdentificacion(), &persona_opciones::parentescos()}) {
        if (const std::optional<QString> o = persona_opciones::matchOpcion(*lista, s))
            exigir(lista->contains(*o));
    }
    (void)persona_opciones::normalizarRed(s, u"https://www.instagram.com/"_s);
    // Any string accepted as an email must contain exactly one '@'.
    if (persona_opciones::esCorreoValido(s))
        exigir(s.count(u'@') == 1);
    (void)persona_opciones::formatPeso(s);
    (void)persona_opciones::formatEstatura(s);
    (void)persona_opciones::esNinguna(s);
    (void)dias_semana::_stripAccents(s);
    // Round trip: whatever set the parser pulls out of arbitrary text, including the empty set,
    // must come back unchanged after formatting and parsing again.
    const QSet<QString> dias = dias_semana::parseDiasSemana(s);
    exigir(dias_semana::parseDiasSemana(dias_semana::formatDiasSemana(dias)) == dias);
    (void)dias_semana::fechaCoincideConDias(s, dias);
    // A date is only handed back when it is valid.
    if (const std::optional<QDate> d = record::fecha(QVariant(s)))
        exigir(d->isValid());
}

void lectores(const QVariant &v) {
    using record::FormaSi;
    (void)record::texto(v);
    (void)record::entero(v);
    // A reader that returns a real number must return a finite one.
    if (const std::optional<double> r = record::real(v))
        exigir(std::isfinite(*r));
    (void)record::flag(v, FormaSi::Verdadero | FormaSi::Uno | FormaSi::TextoUno);
    (void)record::textos(v);
    (void)record::fecha(v);
}

void registros(const QVariantList &personas, quint32 semilla) {
    // A fixed reference date keeps ages and date checks the same on every replay, so a saved crash
    // input reproduces.
    const QDate hoy(2025, 6, 15);
    for (const QVariant &p : personas) {
        const QVariantMap m = p.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            lectores(it.value());
        (void)PersonasFiltro::edadDe(m, hoy);
        (void)PersonasFiltro::estaturaCm(m);
    }
    // Built once and reused for the four filters below.
    const PersonasIndice ix(personas, hoy);
    // Seeded from the hash of the input bytes, so the same input always yields the same filters.
    personas_generadas::Generador gen(semilla);
    for (int i = 0; i < 4; ++i) {
        // With no records, a default-constructed filter is used instead of a generated one.
        const PersonasFiltro f = personas.isEmpty() ? PersonasFiltro() : gen.filtro(personas);
        // One Dimensiones per record, indexed like personas; an empty value must mean the literal
        // filter accepts that record.
        const QList<PersonasFiltro::Dimensiones> fallos = ix.fallos(f);
        for (qsizetype k = 0; k < personas.size(); ++k)
            exigir(f.coincide(personas[k].toMap(), {}, hoy) == (fallos[k] == PersonasFiltro::Dimensiones()));
        // The index gives row numbers into personas, and the literal filter gives the records
        // themselves. Each position is compared through the filter's comparator, so both results
        // must have the same length and the same order up to ties.
        const QList<int> filas = ix.aplicar(f);
        const QVariantList literal = f.aplicar(personas, hoy);
        exigir(filas.size() == literal.size());
        for (qsizetype k = 0; k < filas.size(); ++k)
            exigir(f._comparador(personas[filas[k]].toMap(), literal[k].toMap(), hoy) == 0);
        (void)ix.conteos(f);
        (void)f.resumen();
    }
    // For these keys, the option lists kept by the index must equal those computed directly from
    // the records.
    for (const QString &clave : {u"ciudad"_s, u"color_ojos"_s, u"nombres"_s})
        exigir(ix.opciones(clave) == PersonasFiltro::opciones(personas, clave));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Inputs over 4096 bytes return at once, which keeps each run short.
    if (size > 4096)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    textos(QString::fromUtf8(bytes));
    // The same bytes as UTF-16, to reach characters that UTF-8 decoding would not produce.
    QString utf16(qsizetype(size / 2), Qt::Uninitialized);
    // Only whole code units are copied: 7 bytes give 3 units built from the first 6 bytes.
    std::memcpy(utf16.data(), data, size / 2 * 2);
    textos(utf16);

    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    QVariantList personas;
    // An array keeps at most its first 64 elements, and a lone object becomes a one-record list;
    // invalid JSON or any other value stops here.
    if (doc.isArray())
        personas = doc.array().toVariantList().mid(0, 64);
    else if (doc.isObject())
        personas = {doc.object().toVariantMap()};
    else
        return 0;
    registros(personas, quint32(qHash(bytes)));
    return 0;
}
