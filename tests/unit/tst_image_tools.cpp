// The picture shrink used before every upload: upright by the orientation tag, narrowed or cut to a
// square, JPEG of the asked quality, transparent parts on white, and anything that is not a picture
// passed on unchanged.

#include "utils/image_tools.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QtTest>

#include <algorithm>

#include <QCoro/QCoroTask>

namespace {

// Left half red, right half blue: after a turn the red half shows where the left edge went.
QImage halves(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return image;
}

QByteArray encode(const QImage &image, const char *format) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(95);
    writer.write(image);
    return out;
}

// A real document: Qt's PDF reader would draw its page as a picture.
QByteArray onePagePdf() {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    QPainter painter(&pdf);
    painter.fillRect(QRect(0, 0, 2000, 2000), Qt::red);
    painter.end();
    return out;
}

// A JPEG carrying an EXIF block whose only entry is the orientation tag (0x0112).
QByteArray jpegWithOrientation(const QImage &image, quint16 orientation) {
    const QByteArray jpeg = encode(image, "jpeg");
    QByteArray tiff("II*\0\x08\0\0\0", 8);      // little-endian TIFF, first directory at 8
    tiff.append("\x01\0", 2);                   // one entry
    tiff.append("\x12\x01\x03\0\x01\0\0\0", 8); // orientation, SHORT, count 1
    tiff.append(char(orientation & 0xff)).append(char(orientation >> 8)).append("\0\0", 2);
    tiff.append("\0\0\0\0", 4); // no next directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(payload.size()) + 2;
    QByteArray segment("\xff\xe1", 2);
    segment.append(char(length >> 8)).append(char(length & 0xff)).append(payload);
    return jpeg.left(2) + segment + jpeg.mid(2); // right after the start-of-image marker
}

QImage decode(const QByteArray &bytes, QByteArray *format = nullptr) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false); // the result must be upright without help
    if (format)
        *format = reader.format();
    return reader.read();
}

// Red in the stored top-left eighth, blue elsewhere: after the turn the red corner tells the
// orientation, and the picture's proportion tells whether it was turned a quarter.
QImage marked(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, width / 4, height / 4, Qt::red);
    return image;
}

// The quality a libjpeg-made JPEG was written with, read back from its luminance table; 0 when the
// table matches no quality.
int jpegQuality(const QByteArray &jpeg) {
    static const int base[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                 14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                 18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
    static const int zigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                   12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                   35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                   58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
    const qsizetype at = jpeg.indexOf(QByteArray("\xff\xdb", 2));
    if (at < 0 || at + 5 + 64 > jpeg.size() || (jpeg[at + 4] & 0xff) != 0) // 8-bit table 0
        return 0;
    const auto stored = [&](int k) { return int(quint8(jpeg[at + 5 + k])); };
    for (int q = 1; q <= 100; ++q) {
        const int scale = q < 50 ? 5000 / q : 200 - 2 * q;
        bool same = true;
        for (int k = 0; k < 64 && same; ++k)
            same = stored(k) == std::clamp((base[zigzag[k]] * scale + 50) / 100, 1, 255);
        if (same)
            return q;
    }
    return 0;
}

bool near(QColor seen, QColor wanted) {
    return qAbs(seen.red() - wanted.red()) < 40 && qAbs(seen.green() - wanted.green()) < 40 &&
           qAbs(seen.blue() - wanted.blue()) < 40;
}

} // namespace

class TestImageTools : public QObject {
    Q_OBJECT

private slots:
    void shrinkToWidth_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QSize>("size");
        // Where the red half of the original ends up: "left", "right", "top", "bottom".
        QTest::addColumn<QString>("red");

        QTest::newRow("wider than the limit")
            << encode(halves(4000, 3000), "jpeg") << QSize(1600, 1200) << "left";
        QTest::newRow("portrait narrower than the limit: only re-encoded")
            << encode(halves(1200, 1600), "png") << QSize(1200, 1600) << "left";
        QTest::newRow("exactly the limit") << encode(halves(1600, 900), "jpeg") << QSize(1600, 900) << "left";
        QTest::newRow("tag 1: as stored")
            << jpegWithOrientation(halves(400, 200), 1) << QSize(400, 200) << "left";
        QTest::newRow("tag 3: half a turn")
            << jpegWithOrientation(halves(400, 200), 3) << QSize(400, 200) << "right";
        QTest::newRow("tag 6: a quarter turn clockwise")
            << jpegWithOrientation(halves(400, 200), 6) << QSize(200, 400) << "top";
        QTest::newRow("tag 8: a quarter turn anticlockwise")
            << jpegWithOrientation(halves(400, 200), 8) << QSize(200, 400) << "bottom";
        QTest::newRow("turned, then narrowed by its upright width")
            << jpegWithOrientation(halves(3200, 2000), 6) << QSize(1600, 2560) << "top";
    }
    void shrinkToWidth() {
        QFETCH(QByteArray, input);
        QFETCH(QSize, size);
        QFETCH(QString, red);
        const QByteArray out = ImageTools::shrinkToWidth(input, 1600, 82);
        QByteArray format;
        const QImage image = decode(out, &format);
        QCOMPARE(format, QByteArray("jpeg"));
        QCOMPARE(image.size(), size);
        const int w = image.width(), h = image.height();
        const QPoint probe = red == "left"    ? QPoint(w / 8, h / 2)
                             : red == "right" ? QPoint(w - w / 8, h / 2)
                             : red == "top"   ? QPoint(w / 2, h / 8)
                                              : QPoint(w / 2, h - h / 8);
        QVERIFY2(near(image.pixelColor(probe), Qt::red), qPrintable(image.pixelColor(probe).name()));
        const QPoint opposite(w - 1 - probe.x(), h - 1 - probe.y());
        QVERIFY(near(image.pixelColor(opposite), Qt::blue));
    }

    // Every orientation tag, read by where the stored top-left corner ends up.
    void orientationTags_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("corner");
        QTest::addColumn<bool>("turned");
        QTest::newRow("1 as stored") << 1 << "TL" << false;
        QTest::newRow("2 mirrored") << 2 << "TR" << false;
        QTest::newRow("3 half a turn") << 3 << "BR" << false;
        QTest::newRow("4 flipped") << 4 << "BL" << false;
        QTest::newRow("5 transposed") << 5 << "TL" << true;
        QTest::newRow("6 quarter clockwise") << 6 << "TR" << true;
        QTest::newRow("7 transversed") << 7 << "BR" << true;
        QTest::newRow("8 quarter anticlockwise") << 8 << "BL" << true;
    }
    void orientationTags() {
        QFETCH(int, tag);
        QFETCH(QString, corner);
        QFETCH(bool, turned);
        // A camera picture: 4000 × 3000 stored, narrowed to 1600 by its upright width.
        const QByteArray out =
            ImageTools::shrinkToWidth(jpegWithOrientation(marked(4000, 3000), quint16(tag)), 1600, 82);
        const QImage image = decode(out);
        QCOMPARE(image.size(), turned ? QSize(1600, 2133) : QSize(1600, 1200));
        QCOMPARE(jpegQuality(out), 82);
        const int w = image.width(), h = image.height();
        const int x = corner.endsWith('L') ? w / 10 : w - 1 - w / 10;
        const int y = corner.startsWith('T') ? h / 10 : h - 1 - h / 10;
        QVERIFY2(near(image.pixelColor(x, y), Qt::red), qPrintable(image.pixelColor(x, y).name()));
        QVERIFY(near(image.pixelColor(w - 1 - x, h - 1 - y), Qt::blue));
    }

    void qualityReadBack_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QSize>("size");
        QTest::newRow("landscape JPEG") << encode(marked(4000, 3000), "jpeg") << QSize(1600, 1200);
        QTest::newRow("portrait narrower than the limit")
            << encode(marked(1200, 1600), "jpeg") << QSize(1200, 1600);
        QTest::newRow("PNG") << encode(marked(2400, 600), "png") << QSize(1600, 400);
    }
    void qualityReadBack() {
        QFETCH(QByteArray, input);
        QFETCH(QSize, size);
        const QByteArray out = ImageTools::shrinkToWidth(input, 1600, 82);
        QCOMPARE(decode(out).size(), size);
        QCOMPARE(jpegQuality(out), 82);
        QCOMPARE(jpegQuality(ImageTools::shrinkToWidth(input, 1600, 40)), 40);
    }

    void transparentPartsComeOutWhite() {
        QImage image(300, 200, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter(&image).fillRect(100, 50, 100, 100, Qt::green);
        const QImage out = decode(ImageTools::shrinkToWidth(encode(image, "png"), 1600, 82));
        QCOMPARE(out.size(), QSize(300, 200));
        QVERIFY2(near(out.pixelColor(10, 10), Qt::white), qPrintable(out.pixelColor(10, 10).name()));
        QVERIFY(near(out.pixelColor(150, 100), Qt::green));
        // Also in the square cut.
        const QImage square = decode(ImageTools::centredSquare(encode(image, "png"), 600, 85));
        QCOMPARE(square.size(), QSize(200, 200));
        QVERIFY(near(square.pixelColor(2, 2), Qt::white));
    }

    void notAPictureIsPassedOn_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("text") << QByteArray("%PDF-1.4 not a picture at all");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("a JPEG cut after its header") << encode(halves(64, 64), "jpeg").left(40);
        QTest::newRow("a one-page PDF document") << onePagePdf();
    }
    void notAPictureIsPassedOn() {
        QFETCH(QByteArray, input);
        QCOMPARE(ImageTools::shrinkToWidth(input, 1600, 82), input);
        QCOMPARE(ImageTools::centredSquare(input, 600, 85), input);
    }

    // Every format the image picker offers comes out as a JPEG, narrowed when wider than asked.
    void everyPickedFormatIsRead_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QSize>("size");
        for (const char *format : {"jpeg", "png", "bmp", "webp", "tiff"})
            QTest::newRow(format) << encode(halves(40, 20), format) << QSize(20, 10);
        // Qt reads GIF but does not write it: the smallest GIF there is, one white pixel.
        QTest::newRow("gif") << QByteArray(
                                    "GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0!\xf9\x04\x01\0\0\0\0,"
                                    "\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;",
                                    43)
                             << QSize(1, 1);
    }
    void everyPickedFormatIsRead() {
        QFETCH(QByteArray, input);
        QFETCH(QSize, size);
        QVERIFY2(!input.isEmpty(), "this Qt cannot write the format");
        QByteArray outFormat;
        const QImage out = decode(ImageTools::shrinkToWidth(input, 20, 82), &outFormat);
        QCOMPARE(outFormat, QByteArray("jpeg"));
        QCOMPARE(out.size(), size);
    }

    void qualityIsTheOneAsked() {
        QImage noise(800, 600, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) % 256));
        const QByteArray png = encode(noise, "png");
        const QByteArray low = ImageTools::shrinkToWidth(png, 1600, 20);
        const QByteArray high = ImageTools::shrinkToWidth(png, 1600, 90);
        QVERIFY2(low.size() * 2 < high.size(),
                 qPrintable(QString("%1 vs %2").arg(low.size()).arg(high.size())));
    }

    void centredSquare_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("turned");
        QTest::addColumn<int>("side");
        QTest::newRow("4000 × 3000: the centre, reduced") << QSize(4000, 3000) << false << 600;
        QTest::newRow("500 × 800: cut, not reduced") << QSize(500, 800) << false << 500;
    }
    void centredSquare() {
        QFETCH(QSize, size);
        QFETCH(bool, turned);
        QFETCH(int, side);
        // Green in the centred square, red in the strips outside it.
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        const int edge = qMin(size.width(), size.height());
        QPainter(&image).fillRect((size.width() - edge) / 2, (size.height() - edge) / 2, edge, edge,
                                  Qt::green);
        const QByteArray input = turned ? jpegWithOrientation(image, 6) : encode(image, "jpeg");
        QByteArray format;
        const QImage out = decode(ImageTools::centredSquare(input, 600, 85), &format);
        QCOMPARE(format, QByteArray("jpeg"));
        QCOMPARE(out.size(), QSize(side, side));
        for (const QPoint p : {QPoint(3, 3), QPoint(side - 4, side - 4), QPoint(side / 2, side / 2)})
            QVERIFY2(near(out.pixelColor(p), Qt::green), qPrintable(out.pixelColor(p).name()));
    }

    void squareIsCutFromTheUprightPicture() {
        // Stored 800 × 500 with a quarter turn: seen 500 × 800, red above blue.
        const QImage out =
            decode(ImageTools::centredSquare(jpegWithOrientation(halves(800, 500), 6), 600, 85));
        QCOMPARE(out.size(), QSize(500, 500));
        QVERIFY(near(out.pixelColor(250, 20), Qt::red));
        QVERIFY(near(out.pixelColor(250, 480), Qt::blue));
    }

    // The Async shrinks run on a worker thread: while every worker of the shared pool is held, the UI
    // thread goes on handling its events and no result comes; once a worker is free, the bytes are
    // those of the blocking call.
    void asyncRunsOnAWorkerWithTheSameBytes_data() {
        QTest::addColumn<bool>("square");
        QTest::newRow("narrowed") << false;
        QTest::newRow("square") << true;
    }
    void asyncRunsOnAWorkerWithTheSameBytes() {
        QFETCH(bool, square);
        // Small enough that Qt's smooth scaling does not split its work over the shared pool, which
        // the test holds: a shrink on this thread would then finish at once instead of waiting.
        const QByteArray input = jpegWithOrientation(halves(400, 200), 3);
        const QByteArray expected =
            square ? ImageTools::centredSquare(input, 120, 85) : ImageTools::shrinkToWidth(input, 300, 82);

        QThreadPool *pool = QThreadPool::globalInstance();
        const int workers = pool->maxThreadCount();
        QSemaphore held, release;
        for (int i = 0; i < workers; ++i)
            pool->start([&held, &release] {
                held.release();
                release.acquire();
            });
        const auto freeWorkers = qScopeGuard([&] {
            release.release(workers);
            pool->waitForDone();
        });
        held.acquire(workers);

        QCoro::Task<QByteArray> task = square ? ImageTools::centredSquareAsync(input, 120, 85)
                                              : ImageTools::shrinkToWidthAsync(input, 300, 82);
        // A turn of the UI thread's event loop, queued after anything the call itself queued there.
        bool turned = false;
        QMetaObject::invokeMethod(
            this, [&turned] { turned = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(turned);
        QVERIFY(!task.isReady());

        release.release(workers);
        QCOMPARE(QCoro::waitFor(std::move(task)), expected);
    }

    void readsFilesOrSaysNone() {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("bytes");
        file.close();
        QCOMPARE(QCoro::waitFor(ImageTools::readFileAsync(file.fileName())),
                 std::optional<QByteArray>("bytes"));
        QCOMPARE(QCoro::waitFor(ImageTools::readFileAsync(file.fileName() + ".missing")), std::nullopt);
    }
};

QTEST_MAIN(TestImageTools)
#include "tst_image_tools.moc"
