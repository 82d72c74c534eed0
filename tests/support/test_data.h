#pragma once

#include "fake_server.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The files under tests/data (server answers and records), named by their path below that folder,
// e.g. "grupos/ver_grupo.json".
namespace TestData {

// The file's bytes; empty, with a warning that names it, when it cannot be read (the test then fails
// on the answer it expected).
QByteArray bytes(const QString &path);
// The file's JSON object; empty when it cannot be read or holds no object.
QVariantMap map(const QString &path);
// The list under `key` in the file's JSON object.
QVariantList list(const QString &path, const QString &key);
// The file's JSON object, `entry` added at the end of the list under `key`, as compact JSON.
QByteArray withEntry(const QString &path, const QString &key, const QVariantMap &entry);
// The file as a JSON answer of the scripted server.
FakeResponse answer(const QString &path, int status = 200);

} // namespace TestData
