// A model's photos and polaroid sheet in the whole window against the demo server: her polaroid
// photos deleted through the options sheet, four new ones uploaded as picked files (turned camera
// pictures arrive upright and 1600 wide), one made principal, the sheet generated, and saved
// twice next to each other.

#include "app_window.h"
#include "demo_server.h"
#include "item_find.h"
#include "poppler.h"

#include "screens/personas/persona_detalle_screen.h"
#include "screens/personas/persona_fotos.h"
#include "screens/personas/personas_screen.h"
#include "screens/personas/polaroid_preview_screen.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "utils/personas_indice.h"
#include "utils/record.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPointer>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {
constexpr int kWaitMs = 20000;

// A camera picture stored on its side (orientation tag 6): red on the stored left edge, which is the
// top once upright.
QByteArray fotoDeCamara(QColor fondo) {
    QImage image(2400, 1800, QImage::Format_RGB32);
    image.fill(fondo);
    QPainter(&image).fillRect(0, 0, 300, 1800, Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(image);
    QByteArray tiff("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0", 26);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1", 2);
    segment.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xff)).append(payload);
    return jpeg.left(2) + segment + jpeg.mid(2);
}
} // namespace

class TestPolaroidDemo : public QObject {
    Q_OBJECT

    DemoServer m_server;

private slots:
    void initTestCase() { QVERIFY2(AppWindow::startAgainst(m_server), qPrintable(m_server.errorString())); }

    void subirGenerarGuardar() {
        AppWindow app;
        QVERIFY(app.open());
        QVERIFY(app.signIn(u"admin@velmora.co"_s, u"velmora2025"_s, kWaitMs));
        PersonasScreen *lista = app.openSection<PersonasScreen>(Section::Personas);
        QVERIFY(lista);
        QTRY_VERIFY_WITH_TIMEOUT(lista->total() > 0, kWaitMs);
        QQuickWindow *w = app.window();

        // Valeria Montoya, the demo's model with a full polaroid strip.
        QVariantMap fila;
        for (qsizetype i = 0; i < lista->indice()->size(); ++i) {
            const QVariantMap p = lista->indice()->persona(i);
            if (record::texto(p, "nombres") == "Valeria" &&
                record::texto(p, "apellidos") == "Montoya Giraldo")
                fila = p;
        }
        QVERIFY(!fila.isEmpty());
        Ui::instance().push(View::PersonaDetalle, {{"persona", fila}});
        QTRY_COMPARE(app.currentView(), u"PersonaDetalleScreenView"_s);
        QPointer<PersonaDetalleScreen> detalle = app.find<PersonaDetalleScreen>();
        PersonaFotos *fotos = detalle->fotos();
        QTRY_VERIFY_WITH_TIMEOUT(!detalle->loading() && !fotos->loadingPolaroid(), kWaitMs);
        QCOMPARE(fotos->polaroid().size(), 4);
        QVERIFY(fotos->polaroidLleno());
        QVERIFY2(detalle->faltantes().isEmpty(), qPrintable(detalle->faltantes().join(", ")));

        // Every polaroid photo deleted through its options sheet.
        while (!fotos->polaroid().isEmpty()) {
            const QVariantMap f = fotos->polaroid().first().toMap();
            const int antes = int(fotos->polaroid().size());
            fotos->opciones(f.value("id"), f.value("es_principal").toBool(), "polaroid");
            QQuickItem *eliminar = nullptr;
            QTRY_VERIFY((eliminar = ItemFind::inWindow(w, "eliminarFoto")) && eliminar->isVisible());
            ItemFind::click(w, eliminar);
            QTRY_COMPARE_WITH_TIMEOUT(fotos->polaroid().size(), antes - 1, kWaitMs);
            // A sheet still sliding away would take the next click for itself.
            QTRY_VERIFY(!ItemFind::inWindow(w, "eliminarFoto"));
        }
        QVERIFY(!detalle->puedePolaroid());
        QTRY_VERIFY(ItemFind::inWindow(w, "subirVacio_polaroid")->isVisible());

        // Four uploads of picked files. The picker requests are answered here while the window's own
        // file dialog is left out (its listener is off only while the uploads run).
        QTemporaryDir dir;
        QString ruta;
        QObject *windowUi = app.uiListener();
        QVERIFY(windowUi);
        QSignalSpy picker(&Ui::instance(), &Ui::pickImageRequested);
        QMetaObject::Connection picking = connect(&Ui::instance(), &Ui::pickImageRequested, this,
                                                  [&ruta](int id) { Ui::instance().finish(id, ruta); });
        windowUi->setProperty("enabled", false);
        const QList<QColor> colores{Qt::darkGreen, Qt::darkBlue, Qt::darkYellow, Qt::darkMagenta};
        for (int i = 0; i < 4; ++i) {
            ruta = dir.filePath(QString("camara_%1.jpg").arg(i));
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(fotoDeCamara(colores[i]));
            f.close();
            fotos->subir("polaroid");
            QTRY_COMPARE(picker.count(), i + 1);
            QTRY_VERIFY(fotos->uploadingPolaroid());
            QTRY_VERIFY_WITH_TIMEOUT(!fotos->uploadingPolaroid(), kWaitMs);
            QCOMPARE(fotos->polaroid().size(), i + 1);
        }
        windowUi->setProperty("enabled", true);
        disconnect(picking);
        QVERIFY(fotos->polaroidLleno());
        QVERIFY(detalle->puedePolaroid());
        // What the server keeps is upright and 1600 wide.
        const QString url = record::texto(fotos->polaroid().first().toMap(), "url");
        const auto respuesta = QCoro::waitFor(AuthService::instance().fetch(QUrl(url)));
        QVERIFY(respuesta.response);
        const QImage guardada = QImage::fromData(respuesta.response->body);
        QCOMPARE(guardada.size(), QSize(1600, 2133)); // 2400 × 1800 stored on its side
        QVERIFY2(guardada.pixelColor(guardada.width() / 2, 20).red() > 180, "red edge on top");

        // The third one made principal.
        const QVariantMap tercera = fotos->polaroid().at(2).toMap();
        fotos->opciones(tercera.value("id"), false, "polaroid");
        QQuickItem *marcar = nullptr;
        QTRY_VERIFY((marcar = ItemFind::inWindow(w, "marcarPrincipal")) && marcar->isVisible());
        ItemFind::click(w, marcar);
        QTRY_VERIFY_WITH_TIMEOUT(fotos->polaroid().at(2).toMap().value("es_principal").toBool(), kWaitMs);
        QTRY_VERIFY(!ItemFind::inWindow(w, "marcarPrincipal"));
        QVERIFY(!fotos->polaroid().at(0).toMap().value("es_principal").toBool());

        // The sheet, saved twice.
        detalle->generarPolaroid();
        QTRY_COMPARE(app.currentView(), u"PolaroidPreviewScreenView"_s);
        // The stack takes no clicks while the new screen slides in.
        QTRY_VERIFY(!app.busy());
        PolaroidPreviewScreen *hoja = app.find<PolaroidPreviewScreen>();
        QTRY_VERIFY_WITH_TIMEOUT(!hoja->loading() && !hoja->vista().isEmpty(), kWaitMs);
        QCOMPARE(hoja->titulo(), QString("Polaroid · VALERIA MONTOYA"));
        for (const QVariant &c : hoja->celdas())
            QVERIFY(!c.toMap().value("baja").toBool());
        QTemporaryDir descargas;
        hoja->setCarpeta(descargas.path());
        QSignalSpy mensajes(&Ui::instance(), &Ui::messageRequested);
        for (int i = 0; i < 2; ++i) {
            ItemFind::click(w, ItemFind::inWindow(w, "descargarPdf"));
            QTRY_COMPARE_WITH_TIMEOUT(mensajes.count(), i + 1, kWaitMs);
            QTRY_VERIFY(!hoja->saving());
        }
        const QString primera = descargas.filePath("VALERIA_MONTOYA_polaroid.pdf");
        const QString segunda = descargas.filePath("VALERIA_MONTOYA_polaroid_1.pdf");
        QCOMPARE(mensajes.at(0).at(0).toString(), "Guardado en " + QDir::toNativeSeparators(primera));
        QCOMPARE(mensajes.at(1).at(0).toString(), "Guardado en " + QDir::toNativeSeparators(segunda));
        QCOMPARE(mensajes.at(1).at(1).toString().toUpper(), QString("#22C55E"));
        QCOMPARE(mensajes.at(1).at(3).toString(), QString("Abrir"));
        QCOMPARE(mensajes.at(1).at(5).toString(), QString("check_circle"));
        QVERIFY(Poppler::run("pdftotext", {"-layout", segunda, "-"}).contains("VALERIA MONTOYA"));
        Ui::instance().closeTop();
        QTRY_COMPARE(app.currentView(), u"PersonaDetalleScreenView"_s);
    }
};

QTEST_MAIN(TestPolaroidDemo)
#include "tst_polaroid_demo.moc"
