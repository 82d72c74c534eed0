#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// Grades without any state: the grade map of one student, how a typed grade reads, averages and
// their tones, the editor's request body and the group's summary cards.
namespace NotasReglas {

// semester → area → item → grade as typed or received.
using Items = QMap<int, QString>;
using Areas = QMap<QString, Items>;
using Mapa = QMap<int, Areas>;

// "cognitivo", "procedimental", "actitudinal": always in this order.
const QStringList &areas();
// "Cognitivo", "Procedimental", "Actitudinal".
QString nombreArea(const QString &area);

// A grade's value: its text with a decimal comma read as a point ("4,5" is 4.5); none when it does
// not read as a number.
std::optional<double> leer(const QVariant &nota);

// The grade map from records in order: semester and item read as integers (1 when unreadable),
// area as text, grade as text; a later record for the same place replaces the earlier one.
Mapa mapaDesdeRegistros(const QVariantList &notas);

// The grades of one semester after a save: for each area whose entry is an object, item (0 when
// unreadable) → grade text.
Areas desdeRespuesta(const QVariantMap &notas);

// The mean of the values present; none without any.
std::optional<double> promedio(const QList<std::optional<double>> &valores);
// One decimal ("3.5"); "—" for none.
QString formato(std::optional<double> valor);
// Green from 3.5, amber from 3.0, red below (as a colour name); "" for none.
QString tono(std::optional<double> valor);

// Why a typed grade will not be accepted ("" when it is fine or empty).
QString aviso(const QString &texto);

// The body of guardar_nota, written by hand: estudiante_id, semestre, csrf, then n[area][item] for
// each area and item 1 to 4 with the trimmed field text (empty ones too), names and values encoded
// as query components.
QByteArray cuerpo(int estudianteId, int semestre, const QString &csrf, const Areas &campos);

// The group's grades tab: one card per student sorted by name, with id (text), estudianteId, nombre,
// promedio and tono (empty without a readable grade), and semestres: per semester in the order first
// met, titulo ("Sem 1"), c, p, a (area averages or "—"), promedio and tono; and resumen, the card in
// one sentence for a screen reader ("Ana; promedio 4.0; semestre 1: cognitivo 4.0, …, promedio 4.0"),
// "sin nota" and "sin promedio" where the card shows nothing to read.
QVariantList tarjetasGrupo(const QVariantList &notas);

} // namespace NotasReglas
