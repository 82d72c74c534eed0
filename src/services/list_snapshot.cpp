/*
 * Keeps a list in one file: an 80-byte little-endian header, then the compact JSON of the first
 * rows and of the whole list. write fills the header, sums the header up to the checksum field
 * plus the body with Suma, and saves through QSaveFile. If any step fails, commit is never reached
 * and an earlier file stays as it was. read refuses a file whose magic, version, owner hash,
 * lengths or checksum disagree. It parses only the head and returns the whole list as raw bytes
 * over a memory mapping, which the shared QFile in Contents keeps alive. owner and path give each
 * list and user a hashed file name of its own.
 */
#include "services/list_snapshot.h"

#include "services/auth_service.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QtEndian>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Compared over all eight bytes, the trailing zero included.
constexpr char kMagic[8] = {'V', 'L', 'M', 'S', 'N', 'A', 'P', 0};
constexpr quint32 kVersion = 1;

// Header layout, little-endian: magic, version, reserved, total, head length, list length, owner
// hash (SHA-256), checksum of everything else in the file.
constexpr qsizetype kTotalAt = 16;
// Magic 0–7, version 8–11, bytes 12–15 left zero, total at 16, head length at 24, list length at
// 32, owner hash 40–71, checksum 72–79, body from 80.
constexpr qsizetype kHeadLenAt = 24;
constexpr qsizetype kAllLenAt = 32;
constexpr qsizetype kOwnerAt = 40;
constexpr qsizetype kSumAt = 72;
constexpr qsizetype kHeader = 80;

// The raw 32-byte digest goes into the header; the owner text itself is never stored.
QByteArray ownerHash(const QString &owner) {
    return QCryptographicHash::hash(owner.toUtf8(), QCryptographicHash::Sha256);
}

// Called only with 27 and 31; r must lie in 1..63.
quint64 rotl(quint64 v, int r) {
    return (v << r) | (v >> (64 - r));
}

// A fast 64-bit checksum of pieces (each piece's tail is mixed on its own, so a text must be summed
// in the same pieces to give the same value): it guards against a damaged or cut file, not against a forger
// (whoever can write the file can write the cache entry too).
class Suma {
public:
    // Words are read as little-endian, so the sum is the same on any byte order; memcpy avoids
    // unaligned reads.
    void add(const char *data, qsizetype size) {
        m_len += quint64(size);
        qsizetype i = 0;
        for (; i + 8 <= size; i += 8) {
            quint64 w;
            std::memcpy(&w, data + i, 8);
            mezclar(qFromLittleEndian(w));
        }
        // The 0–7 tail bytes are packed last byte highest. The tail length is placed in the top
        // byte, so "abc" (3 << 56) and "abc\0" (4 << 56) differ. A piece whose size is a multiple
        // of eight still mixes a word: 0 with a length of 0.
        quint64 cola = 0;
        for (qsizetype j = size - 1; j >= i; --j)
            cola = (cola << 8) | quint8(data[j]);
        mezclar(cola ^ (quint64(size - i) << 56));
    }
    // The total length is folded in before the final scrambling. State is not changed, so valor
    // can be called more than once.
    quint64 valor() const {
        quint64 h = m_h ^ m_len;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ULL;
        h ^= h >> 33;
        return h;
    }

private:
    void mezclar(quint64 w) {
        m_h ^= rotl(w * 0x9E3779B185EBCA87ULL, 31) * 0xC2B2AE3D27D4EB4FULL;
        m_h = rotl(m_h, 27) * 0x9E3779B185EBCA87ULL + 0x85EBCA77C2B2AE63ULL;
    }
    quint64 m_h = 0x27D4EB2F165667C5ULL;
    quint64 m_len = 0;
};

template <typename T> void put(QByteArray &bytes, qsizetype at, T value) {
    qToLittleEndian(value, bytes.data() + at);
}

template <typename T> T get(const uchar *bytes, qsizetype at) {
    return qFromLittleEndian<T>(bytes + at);
}

} // namespace

namespace ListSnapshot {

// An id is preferred over the email; the "id:" and "email:" prefixes keep the two apart. With
// server S and id 42 this gives "S\nid:42". A null auth leaves the user part empty.
QString owner(const QString &server, const AuthService *auth) {
    QString user;
    if (auth) {
        const QVariantMap data = auth->userData();
        const QVariant id = data.value(u"id"_s);
        user = id.isValid() ? u"id:"_s + id.toString() : u"email:"_s + auth->email();
    }
    return server + QLatin1Char('\n') + user;
}

QString prefix() {
    return u"snapshot_"_s;
}

// The newline separates name and owner before hashing, so one list of two owners gets two files,
// each named prefix plus 64 hex digits.
QString path(const QString &folder, const QString &name, const QString &owner) {
    const QByteArray key = name.toUtf8() + '\n' + owner.toUtf8();
    return folder + QLatin1Char('/') + prefix() +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex());
}

Rows rowsOf(QJsonArray head, const QJsonArray &all) {
    // total counts the whole list, not the head.
    return {std::move(head), QJsonDocument(all).toJson(QJsonDocument::Compact), all.size()};
}

bool write(const QString &file, const QString &owner, const Rows &rows) {
    const QByteArray headText = QJsonDocument(rows.head).toJson(QJsonDocument::Compact);
    const QByteArray &allText = rows.all;
    // The reserved bytes and the checksum field start at zero; the checksum is written last, over
    // the other fields.
    QByteArray header(kHeader, '\0');
    std::memcpy(header.data(), kMagic, sizeof kMagic);
    put<quint32>(header, 8, kVersion);
    put<quint64>(header, kTotalAt, quint64(rows.total));
    put<quint64>(header, kHeadLenAt, quint64(headText.size()));
    put<quint64>(header, kAllLenAt, quint64(allText.size()));
    std::memcpy(header.data() + kOwnerAt, ownerHash(owner).constData(), 32);
    // Summed in one piece, as it is read back.
    const QByteArray body = headText + allText;
    Suma suma;
    suma.add(header.constData(), kSumAt);
    suma.add(body.constData(), body.size());
    put<quint64>(header, kSumAt, suma.valor());

    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // A short write returns before commit, so QSaveFile discards the new data.
    if (out.write(header) != header.size() || out.write(body) != body.size())
        return false;
    return out.commit();
}

std::optional<Contents> read(const QString &file, const QString &owner) {
    // Shared so that the mapping outlives this call inside Contents.
    auto in = std::make_shared<QFile>(file);
    // Anything shorter than the header, an empty file included, is refused before mapping.
    if (!in->open(QIODevice::ReadOnly) || in->size() < kHeader)
        return std::nullopt;
    const qint64 size = in->size();
    const uchar *bytes = in->map(0, size);
    if (!bytes)
        return std::nullopt;
    // A file of another user or server reads as absent.
    if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0 || get<quint32>(bytes, 8) != kVersion ||
        std::memcmp(bytes + kOwnerAt, ownerHash(owner).constData(), 32) != 0)
        return std::nullopt;
    const quint64 headLen = get<quint64>(bytes, kHeadLenAt);
    const quint64 allLen = get<quint64>(bytes, kAllLenAt);
    // Each length is first bounded by the size, so the sum cannot wrap. With a size of 200,
    // lengths 50 and 70 pass (80+50+70); 50 and 71 do not.
    if (headLen > quint64(size) || allLen > quint64(size) || kHeader + headLen + allLen != quint64(size))
        return std::nullopt;
    const char *text = reinterpret_cast<const char *>(bytes);
    Suma suma;
    suma.add(text, kSumAt);
    suma.add(text + kHeader, qsizetype(headLen + allLen));
    if (suma.valor() != get<quint64>(bytes, kSumAt))
        return std::nullopt;

    // fromRawData does not copy; a parse error yields a document that is not an array, which is
    // refused.
    const QJsonDocument head =
        QJsonDocument::fromJson(QByteArray::fromRawData(text + kHeader, qsizetype(headLen)));
    if (!head.isArray())
        return std::nullopt;
    Contents contents;
    contents.head = head.array();
    contents.total = qint64(get<quint64>(bytes, kTotalAt));
    // Points into the mapping and is not parsed here; it stays valid only while mapped lives.
    contents.all = QByteArray::fromRawData(text + kHeader + headLen, qsizetype(allLen));
    contents.mapped = std::move(in);
    return contents;
}

} // namespace ListSnapshot
