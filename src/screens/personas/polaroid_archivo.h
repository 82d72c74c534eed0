#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

class QTemporaryFile;

// Where and how a polaroid sheet is saved: in the downloads folder, under a name that cannot leave it,
// never over an existing file (even when two saves race), and never half-written under its name.
namespace PolaroidArchivo {

// The downloads folder, or the documents folder when there is none.
QString carpeta();

struct Guardado {
    QString ruta;  // the file written; "" on failure
    QString error; // why it failed
};

// Writes `pdf` as `fileName` in `carpeta`, or as the first free "_1", "_2", … alternative. The name is
// claimed with an exclusive create; the bytes go to a temporary file in the same folder that then
// replaces the claimed (empty) file in one step.
Guardado guardar(const QString &carpeta, const QString &fileName, const QByteArray &pdf);
QCoro::Task<Guardado> guardarAsync(QString carpeta, QString fileName, QByteArray pdf);
// For a file too large to hold in memory, written into a temporary file in `carpeta` as it is made:
// gives the finished file `fileName` or the first free alternative, by renames that never replace a
// file. On failure the temporary file is left to its owner (which removes it).
Guardado nombrar(QTemporaryFile &archivo, const QString &carpeta, const QString &fileName);

} // namespace PolaroidArchivo
