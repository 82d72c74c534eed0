#pragma once

#include "screens/personas/paquete_polaroid_reglas.h"
#include "screens/personas/polaroid_archivo.h"
#include "services/view_registry.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <vector>

class AuthService;
class QPrinter;

// A casting package: the polaroid sheets of several people in one PDF, after a cover with the title,
// the date and a contact sheet. Photos are fetched with the sheet's session rules, at most four at a
// time; the pages are painted and written one by one on a thread of their own, so the window stays
// responsive and memory stays flat. A failed photo leaves its cell empty and is reported; the package
// goes on. Saved like a single sheet: downloads folder, never over another file, named only when
// complete; or printed through the sheet's print dialog.
class PaquetePolaroid : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the screens that offer it")
    Q_PROPERTY(bool activo READ activo NOTIFY estadoChanged)
    Q_PROPERTY(double progreso READ progreso NOTIFY estadoChanged)
    Q_PROPERTY(QString textoProgreso READ textoProgreso NOTIFY estadoChanged)

public:
    static constexpr int kSimultaneas = 4;
    static constexpr const char *kListar = "/desktop/api/fotos_polaroid.php";

    struct Resultado {
        bool cancelado = false;
        PolaroidArchivo::Guardado guardado; // printed: no path, and the error when it failed
        int paginas = 0;
        QStringList avisos;
        bool impreso = false;
    };
    using ElegirImpresora = std::function<QCoro::Task<std::shared_ptr<QPrinter>>(QString documento)>;

    explicit PaquetePolaroid(AuthService *auth, QObject *parent = nullptr);
    // Waits for the page being written; an unfinished file is removed.
    ~PaquetePolaroid() override;

    bool activo() const { return m_activo; }
    double progreso() const { return m_progreso; }
    QString textoProgreso() const { return m_textoProgreso; }

    // Asks for the title (telling how many sheets), builds the package and reports where it was saved
    // or that it was printed, and what went wrong on the way. Nothing while a package is being made.
    QCoro::Task<> ofrecer(QList<QVariantMap> personas);
    // The package of `personas` in that order, saved in the folder, or sent to `impresora` when one
    // is given.
    QCoro::Task<Resultado> construir(QList<QVariantMap> personas, QString titulo,
                                     std::shared_ptr<QPrinter> impresora = {});
    Q_INVOKABLE void cancelar();

    // Tests choose the folder and the day.
    void setCarpeta(const QString &carpeta) { m_carpeta = carpeta; }
    void setFecha(QDate fecha) { m_fecha = fecha; }
    // Tests answer the print dialog (which is otherwise the sheet's).
    void setElegirImpresora(ElegirImpresora elegir) { m_elegir = std::move(elegir); }

signals:
    void estadoChanged();

private:
    struct Descarga {
        QStringList urls;
        bool miniatura = false;
        qsizetype siguiente = 0;
        std::vector<QImage> imagenes;
    };
    QCoro::Task<std::vector<QImage>> _descargar(QStringList urls, bool miniatura);
    QCoro::Task<> _trabajador(std::shared_ptr<Descarga> descarga);
    // The person's polaroid photo addresses, in server order; none when the list could not be read.
    QCoro::Task<std::optional<QStringList>> _fotosDe(QVariantMap persona);
    void _setEstado(bool activo, double progreso, const QString &texto);

    QPointer<AuthService> m_auth;
    // The one thread that writes the file: pages go out in order, never two at once.
    QThreadPool m_hilo;
    bool m_activo = false;
    bool m_cancelado = false;
    double m_progreso = 0;
    QString m_textoProgreso;
    QString m_carpeta;
    QDate m_fecha;
    ElegirImpresora m_elegir;
};
