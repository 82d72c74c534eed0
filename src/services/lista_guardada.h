#pragma once

#include "services/data_cache.h"
#include "services/list_snapshot.h"

#include <QByteArrayView>
#include <QCoroFuture>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <QtConcurrent>

#include <functional>
#include <memory>
#include <optional>

// A long list kept from its last good answer, read back in the form its screen works with (T): the
// snapshot's first rows at once, then the whole list decoded on a worker thread; the cache entry
// whenever there is no snapshot that can be trusted. The people list and the model catalogue read
// theirs this way.
namespace ListaGuardada {

// T from the list's records; runs on a worker thread for a whole list.
template <typename T> using Preparar = std::function<std::shared_ptr<const T>(QJsonArray)>;
// T from the whole list as a snapshot keeps it, a JSON array written out; none unless it is one. Runs
// on a worker thread.
template <typename T> using PrepararTexto = std::function<std::shared_ptr<const T>(QByteArrayView)>;
// The first rows, with the whole list's count, before the whole list is ready.
template <typename T> using Primeras = std::function<void(std::shared_ptr<const T> primeras, qint64 total)>;

// T of a list already decoded (the cache entry), on a worker thread; none unless `lista` is a list.
template <typename T>
QCoro::Task<std::shared_ptr<const T>> prepararLista(std::optional<QJsonValue> lista, Preparar<T> preparar) {
    if (!lista || !lista->isArray())
        co_return std::shared_ptr<const T>();
    const QFuture<std::shared_ptr<const T>> hecho =
        QtConcurrent::run([preparar, personas = lista->toArray()] { return preparar(personas); });
    std::shared_ptr<const T> listo = co_await hecho;
    co_return listo;
}

// T from the text of a whole list decoded at once (for a T that keeps its records decoded).
template <typename T> PrepararTexto<T> decodificando(Preparar<T> preparar) {
    return [preparar](QByteArrayView texto) -> std::shared_ptr<const T> {
        // A view of the text, not a copy: it lives for the whole call.
        const QJsonDocument doc =
            QJsonDocument::fromJson(QByteArray::fromRawData(texto.data(), texto.size()));
        return doc.isArray() ? preparar(doc.array()) : nullptr;
    };
}

// T of a snapshot's whole list, prepared on a worker thread. The file is let go once prepared.
template <typename T>
QCoro::Task<std::shared_ptr<const T>> prepararInstantanea(ListSnapshot::Contents copia,
                                                          PrepararTexto<T> preparar) {
    const auto prepararCopia = [preparar, copia = std::move(copia)]() mutable -> std::shared_ptr<const T> {
        std::shared_ptr<const T> lista = preparar(copia.all);
        copia = ListSnapshot::Contents();
        return lista;
    };
    const QFuture<std::shared_ptr<const T>> hecho = QtConcurrent::run(std::move(prepararCopia));
    std::shared_ptr<const T> listo = co_await hecho;
    co_return listo;
}

// The list `nombre` kept for `dueno` (ListSnapshot::owner): with a snapshot that can be trusted,
// `primeras` gets its first rows at once, then the whole list is prepared from its text; otherwise the
// cache entry.
// None when neither holds a list.
template <typename T>
QCoro::Task<std::shared_ptr<const T>> leer(QString nombre, QString dueno, Preparar<T> preparar,
                                           PrepararTexto<T> prepararTexto, Primeras<T> primeras) {
    std::shared_ptr<const T> cabeza;
    if (std::optional<ListSnapshot::Contents> copia = co_await DataCache::loadSnapshot(nombre, dueno)) {
        // A couple of hundred records: preparing them here costs less than a frame.
        cabeza = preparar(copia->head);
        primeras(cabeza, copia->total);
        if (auto todas = co_await prepararInstantanea<T>(*std::move(copia), prepararTexto))
            co_return todas;
    }
    std::optional<QJsonValue> guardada = co_await DataCache::loadJson(nombre);
    if (auto todas = co_await prepararLista<T>(std::move(guardada), preparar))
        co_return todas;
    // The first rows already shown stay rather than a list that cannot be read.
    co_return cabeza;
}

} // namespace ListaGuardada
