#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QString>

#include <memory>
#include <optional>

class AuthService;
class QFile;

// A copy of a long list derived from its last good answer, kept beside the list's cache entry so that
// the first screenful can be drawn before the whole list is decoded. One flat file holds the first rows
// as they are shown and the whole list, with a format version, the owner's key, the sizes and a
// checksum; a file that does not match in any of them is never trusted (the cache entry is read
// instead). Reading maps the file: the whole list stays undecoded until the caller decodes it.
namespace ListSnapshot {

struct Contents {
    QJsonArray head;               // the first rows, in the order they are shown
    qint64 total = 0;              // records in the whole list
    QByteArray all;                // the whole list as compact JSON text, viewing the mapped file
    std::shared_ptr<QFile> mapped; // keeps `all` readable
};

// How many rows a snapshot opens with, at the most: more than the largest window shows.
inline constexpr int kPrimeras = 200;

// Whose list a snapshot is: the server address and the signed-in user, so that nobody is shown a list
// fetched for somebody else.
QString owner(const QString &server, const AuthService *auth);
// The file for list `name` of `owner` inside `folder`; the name is a hash, neither the server nor
// the user can be read from it.
QString path(const QString &folder, const QString &name, const QString &owner);
// The prefix of every snapshot file name.
QString prefix();

// What a snapshot is written from.
struct Rows {
    QJsonArray head; // the first rows, in the order they are shown
    QByteArray all;  // the whole list as a JSON array, compact
    qint64 total = 0;
};
// The rows of a list held as decoded JSON.
Rows rowsOf(QJsonArray head, const QJsonArray &all);

// Writes the file whole or not at all; false when it could not be written.
bool write(const QString &file, const QString &owner, const Rows &rows);
// The file's contents, or none when it is missing, of another version or owner, cut short, longer
// than it says, or its checksum does not match.
std::optional<Contents> read(const QString &file, const QString &owner);

} // namespace ListSnapshot
