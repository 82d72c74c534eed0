/*
 * Fetches a photo through AuthService::fetch and decodes it off the UI thread; every failure gives
 * a null image.
 */
#include "screens/personas/polaroid_foto.h"

#include "services/auth_service.h"
#include "utils/image_tools.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

namespace PolaroidFoto {

QCoro::Task<QImage> descargar(AuthService *auth, QString url, std::function<QImage(const QImage &)> ajuste) {
    if (url.isEmpty() || !auth)
        co_return QImage();
    const Http::Exchange exchange = co_await auth->fetch(QUrl(url));
    if (!exchange.response || exchange.response->status != 200)
        co_return QImage();
    // Decoding a large photo takes longer than a frame.
    QFuture<QImage> decodificada = QtConcurrent::run([bytes = exchange.response->body, ajuste] {
        const QImage foto = ImageTools::upright(bytes);
        // ajuste runs only on a decoded photo, so a failed decode comes back null unchanged.
        return ajuste && !foto.isNull() ? ajuste(foto) : foto;
    });
    co_return co_await decodificada;
}

} // namespace PolaroidFoto
