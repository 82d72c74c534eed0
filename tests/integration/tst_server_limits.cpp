// The demo server under parallel requests and against oversized input: photo limits and the one
// principal photo hold when uploads race, pictures with a huge pixel count are refused before they
// are decoded, and forms the server could not read whole are told apart from a stale token.

#include "server_fixture.h"
#include "test_images.h"

#include <QDir>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Endpoint for both polaroid and book photos; the kind is sent in the "tipo" field.
const QString kUpload = u"/desktop/api/subir_foto_polaroid.php"_s;
// The message every endpoint is expected to give for a form it could not read whole.
const QString kTooLarge = u"La solicitud es demasiado grande"_s;

// Encodes a 32 × 24 picture in one colour in the given format.
QByteArray imageBytes(const char *format, QColor colour = QColor(201, 160, 110)) {
    return TestImages::encoded({32, 24}, colour, format);
}

// Bitwise reflected CRC-32, the checksum a PNG chunk carries; (0 - (crc & 1)) is all ones when the
// low bit is set and zero otherwise, so the polynomial is XORed in only then, without a branch.
quint32 crc32(const QByteArray &data) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= static_cast<quint8>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes the low `size` bytes of `value`, most significant first, starting at `at`; 20000 (0x4E20)
// with size 2 becomes 4E 20, and with size 4 becomes 00 00 4E 20. The caller must keep at + size
// within the array.
void putBigEndian(QByteArray &bytes, qsizetype at, quint32 value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * (size - 1 - i))) & 0xFF);
}

// A small real picture whose header claims 20000 × 20000 pixels: a decoder would set aside
// gigabytes for it before finding out that the rows are missing.
QByteArray pixelBomb(const char *format) {
    QByteArray bytes = imageBytes(format);
    // 20000 × 20000 is 400 million pixels, while the file itself stays the size of the small
    // picture.
    const quint32 side = 20000;
    if (qstrcmp(format, "PNG") == 0) {
        // Signature (8), IHDR length (4), "IHDR" (4), width, height, ..., CRC over type and data.
        putBigEndian(bytes, 16, side, 4);
        putBigEndian(bytes, 20, side, 4);
        // The CRC is recomputed over the 17 bytes from offset 12 (4 of type, 13 of data) and
        // written at 29, so the chunk stays valid and any refusal comes from the size, not from a
        // bad checksum.
        putBigEndian(bytes, 29, crc32(bytes.mid(12, 17)), 4);
        return bytes;
    }
    // JPEG: the baseline frame header FF C0, length (2), precision (1), height (2), width (2).
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof >= 0) {
        putBigEndian(bytes, sof + 5, side, 2);
        putBigEndian(bytes, sof + 7, side, 2);
    }
    return bytes;
}

} // namespace

// Uses raw QNetworkAccessManager requests wherever requests must be in flight together or the body
// must be sent exactly as written.
class TestServerLimits : public QObject, private ServerFixture {
    Q_OBJECT

    // Sends every upload at once on one manager (several connections) and keeps the replies.
    QList<QNetworkReply *> uploadAll(QNetworkAccessManager &nam, int persona, const QString &tipo,
                                     int count) {
        // Each upload carries persona_id, tipo and a JPEG in a colour that depends on i, so the
        // files differ. All are posted before any reply is awaited, so the server sees them
        // together.
        QList<QNetworkReply *> replies;
        for (int i = 0; i < count; ++i) {
            auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
            const QList<QPair<QByteArray, QByteArray>> fields = {{"persona_id", QByteArray::number(persona)},
                                                                 {"tipo", tipo.toUtf8()}};
            for (const auto &[key, value] : fields) {
                QHttpPart part;
                part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"" + key + "\"");
                part.setBody(value);
                multi->append(part);
            }
            QHttpPart file;
            file.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QByteArray("form-data; name=\"foto\"; filename=\"foto.jpg\""));
            file.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("image/jpeg"));
            file.setBody(imageBytes("JPG", QColor(40 * i, 120, 200)));
            multi->append(file);
            replies << nam.post(request(kUpload), multi);
            // Parenting the multipart to its reply keeps it alive while the request is sent and
            // frees it when the reply is deleted.
            multi->setParent(replies.last());
        }
        return replies;
    }

    QList<QNetworkReply *> principalAll(QNetworkAccessManager &nam, int persona, const QList<int> &fotos) {
        // The token is read once and shared by every request of the batch.
        const QString csrf = admin().staffCsrf();
        QList<QNetworkReply *> replies;
        for (const int foto : fotos) {
            QNetworkRequest req = request(u"/desktop/api/foto_principal.php"_s);
            req.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArray("application/x-www-form-urlencoded"));
            replies << nam.post(
                req, u"foto_id=%1&persona_id=%2&csrf=%3"_s.arg(foto).arg(persona).arg(csrf).toUtf8());
        }
        return replies;
    }

    // Every raw request carries the admin's session cookie and is marked as an XMLHttpRequest that
    // accepts JSON.
    QNetworkRequest request(const QString &path) {
        QNetworkRequest req{QUrl(server().baseUrl() + path)};
        req.setRawHeader("Cookie", admin().cookie());
        req.setRawHeader("Accept", "application/json");
        req.setRawHeader("X-Requested-With", "XMLHttpRequest");
        return req;
    }

    // The predicate polled by QTRY_VERIFY_WITH_TIMEOUT until every reply is in.
    static bool allFinished(const QList<QNetworkReply *> &replies) {
        return std::all_of(replies.cbegin(), replies.cend(),
                           [](QNetworkReply *r) { return r->isFinished(); });
    }

    // Counts the replies whose JSON has ok true, adding each bool as 0 or 1; a body that does not
    // parse counts as refused. readAll() consumes the body, so this is called once per batch,
    // before the replies are deleted.
    static int acceptedOf(const QList<QNetworkReply *> &replies) {
        int accepted = 0;
        for (QNetworkReply *r : replies)
            accepted += QJsonDocument::fromJson(r->readAll()).object().value(u"ok"_s).toBool();
        return accepted;
    }

    QJsonArray fotos(int persona, const QString &tipo) {
        return ServerFixture::arrayOf(
            admin().get(u"/desktop/api/fotos_polaroid.php?persona_id=%1&tipo=%2"_s.arg(persona).arg(tipo)),
            "fotos");
    }

    // Deletes every listed photo so that the test starts from zero; the results are not checked
    // here, but the caller then asserts that the list is empty.
    void removeAll(int persona, const QString &tipo) {
        for (const QJsonValue &f : fotos(persona, tipo))
            admin().staffPost(u"/desktop/api/eliminar_foto_polaroid.php"_s,
                              {{"foto_id", QString::number(f.toObject().value("id").toInt())},
                               {"persona_id", QString::number(persona)}});
    }

    static int principals(const QJsonArray &list) {
        return static_cast<int>(std::count_if(list.begin(), list.end(), [](const QJsonValue &f) {
            return f.toObject().value(u"es_principal"_s).toBool();
        }));
    }

    // Counts the rows for this person in the people list; the tests expect exactly one, whatever
    // the number of photos.
    int listRowsOf(int persona) {
        const QJsonArray rows =
            ServerFixture::arrayOf(admin().get(u"/desktop/api/listar_personas.php"_s), "personas");
        return static_cast<int>(std::count_if(rows.begin(), rows.end(), [persona](const QJsonValue &row) {
            return row.toObject().value(u"id"_s).toInt() == persona;
        }));
    }

    // Counts the files under the data directory's uploads/fotos; comparing the count before and
    // after shows whether a refused upload left a file.
    int storedFiles() { return QDir(server().dataDir() + u"/uploads/fotos"_s).entryList(QDir::Files).size(); }

private slots:
    void initTestCase() { QVERIFY2(startAsAdmin(), qPrintable(errorString())); }

    // For example, 6 polaroids against a limit of 4 means exactly 2 uploads must be refused; book
    // photos race 16 against 12.
    void parallelUploadsKeepTheLimitAndOnePrincipal_data() {
        QTest::addColumn<int>("persona");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("uploads");
        QTest::addColumn<int>("limit");
        QTest::newRow("6 polaroids, person 7") << 7 << "polaroid" << 6 << 4;
        QTest::newRow("6 polaroids, person 8") << 8 << "polaroid" << 6 << 4;
        QTest::newRow("6 polaroids, person 9") << 9 << "polaroid" << 6 << 4;
        QTest::newRow("16 book photos, person 10") << 10 << "book" << 16 << 12;
    }

    void parallelUploadsKeepTheLimitAndOnePrincipal() {
        QFETCH(int, persona);
        QFETCH(QString, tipo);
        QFETCH(int, uploads);
        QFETCH(int, limit);
        removeAll(persona, tipo);
        QCOMPARE(fotos(persona, tipo).size(), 0);
        const int files = storedFiles();

        QNetworkAccessManager nam;
        const QList<QNetworkReply *> replies = uploadAll(nam, persona, tipo, uploads);
        // The parallel uploads get up to 120 seconds to finish.
        QTRY_VERIFY_WITH_TIMEOUT(allFinished(replies), 120000);
        const int accepted = acceptedOf(replies);
        // Deleting the replies also frees their multiparts; it comes after acceptedOf, which still
        // reads from them.
        qDeleteAll(replies);

        const QJsonArray stored = fotos(persona, tipo);
        const int rows = listRowsOf(persona);
        const QString figures = u"%1 parallel uploads: %2 accepted, %3 stored, %4 principal, "
                                "%5 list rows, %6 new files"_s.arg(uploads)
                                    .arg(accepted)
                                    .arg(stored.size())
                                    .arg(principals(stored))
                                    .arg(rows)
                                    .arg(storedFiles() - files);
        // For 6 uploads with a limit of 4, both the accepted count and the stored count must be 4;
        // `figures` is printed on failure.
        QVERIFY2(accepted == limit && stored.size() == limit, qPrintable(figures));
        QVERIFY2(principals(stored) == 1 && rows == 1, qPrintable(figures));
        // A refused upload leaves no file behind.
        QVERIFY2(storedFiles() - files == limit, qPrintable(figures));
    }

    // Person 11 gets four photos one at a time, then in each of three rounds all four are chosen
    // as principal at once; every choice must be accepted, yet exactly one principal and one list
    // row must remain.
    void parallelPrincipalChoicesLeaveOne() {
        const int persona = 11;
        removeAll(persona, u"polaroid"_s);
        QList<int> ids;
        for (int i = 0; i < 4; ++i) {
            const auto up = admin().postMultipart(kUpload, {{"persona_id", "11"}, {"tipo", "polaroid"}},
                                                  "foto", "foto.png", "image/png", imageBytes("PNG"));
            QVERIFY(up.ok());
            ids << up.json().value("foto").toObject().value("id").toInt();
        }
        for (int round = 0; round < 3; ++round) {
            QNetworkAccessManager nam;
            const QList<QNetworkReply *> replies = principalAll(nam, persona, ids);
            QTRY_VERIFY_WITH_TIMEOUT(allFinished(replies), 60000);
            QCOMPARE(acceptedOf(replies), ids.size());
            qDeleteAll(replies);
            QCOMPARE(principals(fotos(persona, u"polaroid"_s)), 1);
            QCOMPARE(listRowsOf(persona), 1);
        }
    }

    void pixelBombsAreRefusedBeforeDecoding_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("PNG photo") << kUpload << pixelBomb("PNG") << QByteArray("image/png");
        QTest::newRow("JPEG photo") << kUpload << pixelBomb("JPG") << QByteArray("image/jpeg");
        QTest::newRow("PNG profile picture")
            << u"/desktop/api/subir_avatar.php"_s << pixelBomb("PNG") << QByteArray("image/png");
    }

    void pixelBombsAreRefusedBeforeDecoding() {
        QFETCH(QString, path);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, contentType);
        // Keeps the file well under 4 KiB, so a refusal is due to the pixel count and not to the
        // file size.
        QVERIFY(bytes.size() < 4096);
        const int files = storedFiles();
        const auto r = admin().postMultipart(path, {{"persona_id", "12"}, {"tipo", "book"}}, "foto", "foto",
                                             contentType, bytes);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.ok(), false);
        // The refusal must mention megapixels and leave no file behind.
        QVERIFY2(r.json().value("error").toString().contains(u"megapíxeles"_s), qPrintable(r.text()));
        QCOMPARE(storedFiles(), files);
        // The server goes on answering, and a normal picture is still taken.
        const auto normal =
            admin().postMultipart(path, {{"persona_id", "12"}, {"tipo", "book"}}, "foto", "foto", contentType,
                                  imageBytes(contentType.endsWith("png") ? "PNG" : "JPG"));
        QVERIFY2(normal.ok(), qPrintable(normal.text()));
    }

    void formsTheServerCouldNotReadAreTold_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("body over the limit") << "body";
        QTest::newRow("too many fields") << "fields";
    }

    // "body" adds a 21 MiB allergies text; "fields" adds 1200 extra fields. Either way the answer
    // must be kTooLarge and no person must be created.
    void formsTheServerCouldNotReadAreTold() {
        QFETCH(QString, kind);
        HttpProbe::Fields fields = {{"id", "0"}, {"nombres", "Forma Enorme"}, {"roles[]", "modelo"}};
        if (kind == "body"_L1) {
            fields << qMakePair(u"alergias"_s, QString(21 * 1024 * 1024, u'a'));
        } else {
            for (int i = 0; i < 1200; ++i)
                fields << qMakePair(u"extra%1"_s.arg(i), u"x"_s);
        }
        const int before = personCount();
        const auto r = admin().staffPost(u"/desktop/api/guardar_persona.php"_s, fields);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.ok(), false);
        QCOMPARE(r.json().value("error").toString(), kTooLarge);
        QCOMPARE(personCount(), before);

        // The portal and the public recovery endpoint say the same.
        HttpProbe portal(server().baseUrl());
        portal.trackCookie("APP_SESSID");
        HttpProbe::Fields portalFields = fields;
        // The portal and recovery forms drop the first pair, the id "0"; recovery also gets
        // "accion=solicitar" put in front.
        portalFields.removeFirst();
        const auto p = portal.portalPost(u"login"_s, portalFields);
        QCOMPARE(p.json().value("error").toString(), kTooLarge);
        HttpProbe pub(server().baseUrl());
        const auto rec = pub.post(u"/desktop/api/recuperar_password.php"_s,
                                  HttpProbe::Fields{{"accion", "solicitar"}} + portalFields);
        QCOMPARE(rec.json().value("error").toString(), kTooLarge);

        // The staff sign-in page shows it in its error box, where the program reads errors.
        HttpProbe staff(server().baseUrl());
        // In the body case the password is 21 MiB, so the staff sign-in is checked only for that
        // case; in the fields case the sign-in is sent with the normal password and its answer is
        // not checked.
        const auto login = staff.staffLogin(
            u"admin@velmora.co"_s, kind == "body"_L1 ? QString(21 * 1024 * 1024, u'a') : u"velmora2025"_s);
        if (kind == "body"_L1) {
            QCOMPARE(login.status, 200);
            QVERIFY2(login.text().contains(u"<div class=\"error-box\">"_s + kTooLarge),
                     qPrintable(login.text().left(400)));
        }
    }

    // %5B and %5D are "[" and "]": a bare value, a nested list and a key given twice are refused,
    // while a flat list of two and no roles at all are accepted.
    void rolesMustComeAsAList_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("roles without brackets") << "roles=modelo" << false;
        QTest::newRow("roles nested") << "roles%5B0%5D%5B%5D=modelo" << false;
        QTest::newRow("roles keyed twice") << "roles%5Ba%5D%5Bb%5D=estudiante" << false;
        QTest::newRow("roles as a list") << "roles%5B%5D=modelo&roles%5B%5D=estudiante" << true;
        QTest::newRow("no roles at all") << "" << true;
    }

    // The form is posted raw so the keys arrive exactly as written; the surname is the data tag
    // with blanks turned into "_", which sets each row's person apart. An accepted form must add
    // one person whose role count equals the number of "roles" keys in the body, for example 2, or
    // 0 when the body is empty.
    void rolesMustComeAsAList() {
        QFETCH(QString, body);
        QFETCH(bool, accepted);
        const int before = personCount();
        QString form = u"id=0&nombres=Rol&apellidos=%1&csrf=%2"_s.arg(
            QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'), admin().staffCsrf());
        if (!body.isEmpty())
            form += u'&' + body;
        QNetworkAccessManager nam;
        QNetworkRequest req = request(u"/desktop/api/guardar_persona.php"_s);
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        // The unique_ptr owns the reply and deletes it when the test returns.
        std::unique_ptr<QNetworkReply> reply(nam.post(req, form.toUtf8()));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 30000);
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        QCOMPARE(answer.value("ok").toBool(), accepted);
        if (accepted) {
            QCOMPARE(personCount(), before + 1);
            const QJsonArray roles = persona(answer.value("id").toInt()).value("roles").toArray();
            QCOMPARE(roles.size(), body.count(u"roles"_s));
        } else {
            QCOMPARE(answer.value("error").toString(), u"Los roles deben enviarse como roles[]"_s);
            QCOMPARE(personCount(), before);
        }
    }
};

QTEST_GUILESS_MAIN(TestServerLimits)
#include "tst_server_limits.moc"
