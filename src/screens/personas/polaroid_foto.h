#pragma once

#include <QImage>
#include <QString>

#include <QCoroTask>

#include <functional>

class AuthService;

// A photo of a polaroid sheet as it is painted: fetched with the session (and the transport's time-out),
// decoded and turned upright by its orientation tag off the UI thread.
namespace PolaroidFoto {

// A null image for an empty address, a missing session, any answer but 200 or bytes that are not a
// picture. `ajuste`, when given, runs on the decoded photo on the same worker thread (e.g. to make it
// small).
QCoro::Task<QImage> descargar(AuthService *auth, QString url,
                              std::function<QImage(const QImage &)> ajuste = {});

} // namespace PolaroidFoto
