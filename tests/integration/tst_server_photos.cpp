// Photos on the demo server: absolute addresses under the server's public address (whatever Host
// a request names) readable with the session, checked uploads under generated names, the limits
// per kind and one principal photo per kind, and a data folder that only its user can read.

#include "server_fixture.h"
#include "test_images.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Encodes a 64 by 48 image of a single colour in the given Qt format name. It is used for accepted
// uploads and for the BMP row the server must refuse.
QByteArray imageBytes(const char *format) {
    return TestImages::encoded({64, 48}, QColor(201, 160, 110), format);
}

} // namespace

class TestServerPhotos : public QObject, private ServerFixture {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(startAsAdmin(), qPrintable(errorString())); }

    // Checks photo addresses and access, the refusal of a file that is not an image, the limit of
    // four polaroids, the first upload becoming principal, and the principal moving when it is
    // deleted. File counts in the uploads folder show what reached disk.
    void photosKeepLimitsAndOnePrincipal() {
        const QString list = u"/desktop/api/fotos_polaroid.php?persona_id=%1&tipo=%2"_s;
        const QJsonArray book = ServerFixture::arrayOf(admin().get(list.arg(2).arg("book")), "fotos");
        // Person 2 has seven seeded book photos.
        QCOMPARE(book.size(), 7);
        const QString url = book.first().toObject().value("url").toString();
        QVERIFY(url.startsWith(server().baseUrl() + u"/uploads/fotos/"_s));
        // Stripping the base address from the absolute URL leaves the path the probe requests.
        // With the admin session the bytes decode as an image, while a new probe without a session
        // gets 401.
        const auto image = admin().get(url.mid(server().baseUrl().size()));
        QCOMPARE(image.status, 200);
        QVERIFY(QImage::fromData(image.body).width() > 0);
        QCOMPARE(HttpProbe(server().baseUrl()).get(url.mid(server().baseUrl().size())).status, 401);

        // Person 5 may have seeded polaroids: start from none.
        for (const QJsonValue &f : ServerFixture::arrayOf(admin().get(list.arg(5).arg("polaroid")), "fotos"))
            admin().staffPost(
                u"/desktop/api/eliminar_foto_polaroid.php"_s,
                {{"foto_id", QString::number(f.toObject().value("id").toInt())}, {"persona_id", "5"}});
        // Counts are taken relative to the files already on disk, because seeded photos and other
        // slots leave files there.
        const QDir stored(server().dataDir() + u"/uploads/fotos"_s);
        const int files = stored.entryList(QDir::Files).size();
        // The part is declared image/jpeg but holds text, so acceptance must depend on the bytes.
        // No file is written.
        const auto notImage = admin().postMultipart(u"/desktop/api/subir_foto_polaroid.php"_s,
                                                    {{"persona_id", "5"}, {"tipo", "polaroid"}}, "foto",
                                                    "foto.jpg", "image/jpeg", "no soy una imagen");
        QCOMPARE(notImage.json().value("ok").toBool(), false);
        QCOMPARE(stored.entryList(QDir::Files).size(), files);

        QList<int> ids;
        // Even i uploads a PNG and odd i a JPEG, so both formats are accepted. Only the first
        // upload, when the person had no polaroid, comes back as principal.
        for (int i = 0; i < 4; ++i) {
            const auto up = admin().postMultipart(
                u"/desktop/api/subir_foto_polaroid.php"_s, {{"persona_id", "5"}, {"tipo", "polaroid"}},
                "foto", "foto.jpg", i % 2 ? "image/jpeg" : "image/png", imageBytes(i % 2 ? "JPG" : "PNG"));
            QCOMPARE(up.json().value("ok").toBool(), true);
            ids << up.json().value("foto").toObject().value("id").toInt();
            QCOMPARE(up.json().value("foto").toObject().value("es_principal").toBool(), i == 0);
        }
        // A fifth polaroid is refused, and exactly four new files exist.
        const auto fifth = admin().postMultipart(u"/desktop/api/subir_foto_polaroid.php"_s,
                                                 {{"persona_id", "5"}, {"tipo", "polaroid"}}, "foto",
                                                 "foto.jpg", "image/png", imageBytes("PNG"));
        QCOMPARE(fifth.json().value("ok").toBool(), false);
        QCOMPARE(stored.entryList(QDir::Files).size(), files + 4);

        // Moves the principal to the third photo. The person's foto_principal then holds a
        // non-empty value.
        QCOMPARE(admin()
                     .staffPost(u"/desktop/api/foto_principal.php"_s,
                                {{"foto_id", QString::number(ids[2])}, {"persona_id", "5"}})
                     .json()
                     .value("ok")
                     .toBool(),
                 true);
        QCOMPARE(persona(5).value("foto_principal").toString().isEmpty(), false);
        // Deleting the principal removes its file (files + 3) and makes the first remaining photo,
        // ids[0], principal again. The second remaining photo stays non-principal.
        QCOMPARE(admin()
                     .staffPost(u"/desktop/api/eliminar_foto_polaroid.php"_s,
                                {{"foto_id", QString::number(ids[2])}, {"persona_id", "5"}})
                     .json()
                     .value("ok")
                     .toBool(),
                 true);
        const QJsonArray left = ServerFixture::arrayOf(admin().get(list.arg(5).arg("polaroid")), "fotos");
        QCOMPARE(left.size(), 3);
        QCOMPARE(left.first().toObject().value("id").toInt(), ids[0]);
        QCOMPARE(left.first().toObject().value("es_principal").toBool(), true);
        QCOMPARE(left.at(1).toObject().value("es_principal").toBool(), false);
        QCOMPARE(stored.entryList(QDir::Files).size(), files + 3);
    }

    // Every row claims image/jpeg in the upload. The refusal must come from the bytes: text, BMP,
    // a JPEG cut to 200 bytes, or 7 MB of filler over the 6 MB limit. It can also come from the
    // person or kind, as with an unknown person or the kind "perfil".
    void refusedUploadsStoreNothing_data() {
        QTest::addColumn<QString>("persona");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << "6"
                              << "book" << QByteArray("no soy una imagen");
        QTest::newRow("BMP image") << "6"
                                   << "book" << imageBytes("BMP");
        QTest::newRow("JPEG cut short") << "6"
                                        << "book" << imageBytes("JPG").left(200);
        QTest::newRow("over 6 MB") << "6"
                                   << "book" << QByteArray(7 * 1024 * 1024, 'x');
        QTest::newRow("unknown person") << "999999"
                                        << "book" << imageBytes("PNG");
        QTest::newRow("unknown kind") << "6"
                                      << "perfil" << imageBytes("PNG");
    }

    // Each refused upload must answer 200 with ok false and a message, and leave both the file
    // count and person 6's book list as they were.
    void refusedUploadsStoreNothing() {
        QFETCH(QString, persona);
        QFETCH(QString, tipo);
        QFETCH(QByteArray, bytes);
        const QDir stored(server().dataDir() + u"/uploads/fotos"_s);
        const int files = stored.entryList(QDir::Files).size();
        const int rows =
            ServerFixture::arrayOf(admin().get(u"/desktop/api/fotos_polaroid.php?persona_id=6&tipo=book"_s),
                                   "fotos")
                .size();
        const auto r = admin().postMultipart(u"/desktop/api/subir_foto_polaroid.php"_s,
                                             {{"persona_id", persona}, {"tipo", tipo}}, "foto", "foto.jpg",
                                             "image/jpeg", bytes);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.json().value("ok").toBool(), false);
        QVERIFY(!r.json().value("error").toString().isEmpty());
        QCOMPARE(stored.entryList(QDir::Files).size(), files);
        QCOMPARE(ServerFixture::arrayOf(
                     admin().get(u"/desktop/api/fotos_polaroid.php?persona_id=6&tipo=book"_s), "fotos")
                     .size(),
                 rows);
    }

    void photoAddressesStartWithThePublicAddress_data() {
        QTest::addColumn<QString>("publicUrl"); // "" for the server's own address
        QTest::addColumn<QByteArray>("host");   // the Host header the request names ("" for the real one)
        QTest::newRow("own address") << "" << QByteArray();
        QTest::newRow("own address, another Host") << "" << QByteArray("fotos.atacante.example:8443");
        QTest::newRow("configured address") << "https://fotos.velmora.example/demo" << QByteArray();
        QTest::newRow("configured address, another Host")
            << "https://fotos.velmora.example/demo" << QByteArray("fotos.atacante.example");
    }

    // Rows with a configured address start a second server with that publicUrl. It lives on the
    // stack until the slot ends, and target points at whichever server is under test.
    void photoAddressesStartWithThePublicAddress() {
        QFETCH(QString, publicUrl);
        QFETCH(QByteArray, host);
        DemoServer *target = &server();
        DemoServer configured;
        if (!publicUrl.isEmpty()) {
            DemoServer::Options options;
            options.publicUrl = publicUrl;
            QVERIFY2(configured.start(options), qPrintable(configured.errorString()));
            target = &configured;
        }
        HttpProbe staff(target->baseUrl());
        QVERIFY(staff.staffLogin(u"admin@velmora.co"_s, u"velmora2025"_s).location.contains("dashboard"));

        // The request is built by hand so that its Host header can be replaced, carrying the
        // cookie from the staff probe's login.
        QNetworkAccessManager nam;
        QNetworkRequest req(
            QUrl(target->baseUrl() + u"/desktop/api/fotos_polaroid.php?persona_id=2&tipo=book"_s));
        req.setRawHeader("Cookie", staff.cookie());
        if (!host.isEmpty())
            req.setRawHeader("Host", host);
        std::unique_ptr<QNetworkReply> reply(nam.get(req));
        // Spins the event loop for up to 30 seconds until the reply finishes.
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 30000);
        const QJsonArray fotos = QJsonDocument::fromJson(reply->readAll()).object().value("fotos").toArray();
        QVERIFY(!fotos.isEmpty());
        // The expected prefix is the configured publicUrl when there is one, otherwise the
        // server's own address. The Host header sent must never change it.
        const QString base = (publicUrl.isEmpty() ? target->baseUrl() : publicUrl) + u"/uploads/fotos/"_s;
        for (const QJsonValue &f : fotos) {
            const QString url = f.toObject().value("url").toString();
            QVERIFY2(url.startsWith(base), qPrintable(url));
            // The path after the public address is the one the server serves.
            QCOMPARE(staff.get(u"/uploads/fotos/"_s + url.mid(base.size())).status, 200);
        }
    }

    // The database, outbox.txt (live recovery codes), the photos, the logs and the sessions:
    // nothing in the data folder is open to the group or to others, the folder included.
    void dataFilesAreReadableByTheirUserOnly() {
        // Uploading a photo for person 12 makes sure a file with a generated name exists. The
        // password recovery request makes the server write to outbox.txt.
        const auto up = admin().postMultipart(u"/desktop/api/subir_foto_polaroid.php"_s,
                                              {{"persona_id", "12"}, {"tipo", "book"}}, "foto", "foto.png",
                                              "image/png", imageBytes("PNG"));
        QVERIFY2(up.json().value("ok").toBool(), qPrintable(up.text()));
        HttpProbe pub(server().baseUrl());
        QVERIFY(pub.post(u"/desktop/api/recuperar_password.php"_s,
                         {{"accion", "solicitar"}, {"email", "docente@velmora.co"}})
                    .json()
                    .value("ok")
                    .toBool());

        // The mask holds every group and other permission bit, so any read, write or execute right
        // beyond the owner counts as exposed.
        constexpr QFile::Permissions shared = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        const QString dir = server().dataDir();
        QStringList seen;
        QStringList exposed;
        // The iterator lists only entries below the folder, so the folder's own permissions are
        // checked here.
        if (QFileInfo(dir).permissions() & shared)
            exposed << dir;
        // Hidden entries are included and subfolders are walked, so dot files and nested files are
        // checked too.
        QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            seen << info.fileName();
            if (info.permissions() & shared)
                exposed << info.filePath().mid(dir.size());
        }
        // These names must have been seen, so an empty exposed list cannot come from a walk that
        // missed the files. The uploaded photo's generated name is the last segment of its URL.
        for (const char *name :
             {"velmora.sqlite", "outbox.txt", "requests.log", "fotos", "perfiles", "sessions"})
            QVERIFY2(seen.contains(QString::fromLatin1(name)), name);
        QVERIFY(seen.contains(up.json().value("foto").toObject().value("url").toString().section(u'/', -1)));
        QVERIFY2(exposed.isEmpty(), qPrintable(exposed.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestServerPhotos)
#include "tst_server_photos.moc"
