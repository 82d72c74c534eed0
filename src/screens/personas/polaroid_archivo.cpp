/*
 * Saves a PDF under a name no other file holds. Each candidate is taken either by an exclusive
 * create (guardar) or by a rename that refuses an existing target (nombrar), trying the bare name
 * first and then its alternatives. Because of this, two saves running at once end up on different
 * names. guardarAsync runs guardar on a worker thread and resumes with its result.
 */
#include "screens/personas/polaroid_archivo.h"

#include "screens/personas/polaroid_reglas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

using namespace Qt::StringLiterals;

namespace PolaroidArchivo {

namespace {
constexpr int kIntentos = PolaroidReglas::kMaxCopias + 1; // the name itself, then each copy
}

QString carpeta() {
    const QString descargas = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // writableLocation gives an empty string when the platform has no downloads folder, so the
    // documents folder is used instead.
    return descargas.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : descargas;
}

Guardado guardar(const QString &carpeta, const QString &fileName, const QByteArray &pdf) {
    const QString nombre = PolaroidReglas::nombreArchivoSeguro(fileName);
    if (carpeta.isEmpty() || nombre.isEmpty())
        return {{}, u"no hay carpeta de descargas"_s};
    QDir dir(carpeta);
    if (!dir.mkpath(u"."_s))
        return {{}, u"no se pudo crear la carpeta %1"_s.arg(QDir::toNativeSeparators(carpeta))};
    for (int n = 0; n < kIntentos; ++n) {
        const QString ruta = dir.absoluteFilePath(PolaroidReglas::alternativa(nombre, n));
        QFile reserva(ruta);
        // NewOnly makes the open fail on an existing path, so an existing file is never truncated.
        if (!reserva.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QFileInfo ocupado(ruta);
            // isSymLink also catches a dangling link, for which exists() is false because it
            // follows the link.
            if (ocupado.exists() || ocupado.isSymLink())
                continue; // taken, maybe by a save running at the same moment
            return {{}, reserva.errorString()};
        }
        // The empty file stays on disk, holding the name, while QSaveFile writes a temporary file
        // beside it.
        reserva.close();
        QSaveFile archivo(ruta);
        QString error;
        if (!archivo.open(QIODevice::WriteOnly) || archivo.write(pdf) != pdf.size())
            error = archivo.errorString();
        else if (!archivo.commit())
            error = archivo.errorString();
        if (error.isEmpty())
            return {ruta, {}};
        // cancelWriting drops QSaveFile's temporary file; the claimed empty file is removed next.
        archivo.cancelWriting();
        QFile::remove(ruta); // the claimed, still empty name
        return {{}, error};
    }
    return {{}, u"demasiadas copias de %1"_s.arg(nombre)};
}

Guardado nombrar(QTemporaryFile &archivo, const QString &carpeta, const QString &fileName) {
    const QString nombre = PolaroidReglas::nombreArchivoSeguro(fileName);
    if (carpeta.isEmpty() || nombre.isEmpty())
        return {{}, u"no hay carpeta de descargas"_s};
    const QDir dir(carpeta);
    for (int n = 0; n < kIntentos; ++n) {
        const QString ruta = dir.absoluteFilePath(PolaroidReglas::alternativa(nombre, n));
        // rename fails when the target exists, so a taken name moves the loop on to the next
        // alternative.
        if (archivo.rename(ruta)) {
            // The file now belongs to the user; without this the QTemporaryFile would delete it
            // when destroyed.
            archivo.setAutoRemove(false);
            return {ruta, {}};
        }
        const QFileInfo ocupado(ruta);
        if (ocupado.exists() || ocupado.isSymLink())
            continue; // taken, maybe by a save running at the same moment
        return {{}, archivo.errorString()};
    }
    return {{}, u"demasiadas copias de %1"_s.arg(nombre)};
}

QCoro::Task<Guardado> guardarAsync(QString carpeta, QString fileName, QByteArray pdf) {
    QFuture<Guardado> work = QtConcurrent::run(&guardar, carpeta, fileName, pdf);
    co_return co_await work;
}

} // namespace PolaroidArchivo
