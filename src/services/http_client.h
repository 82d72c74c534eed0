#pragma once

#include "services/http.h"

#include <QCoroTask>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;
class QHttpMultiPart;

// What the server answered, whatever the status.
struct HttpResponse {
    int status = 0;
    QByteArray body;
    // Response headers as Qt Network hands them over (several Set-Cookie lines joined by "\n").
    Http::Headers headers;

    // The value of a header, matched without regard to case; "" when absent.
    QByteArray header(const QByteArray &name) const;
    // Every Set-Cookie line of the answer joined by ", "; "" when there is none.
    QString setCookies() const;
};

namespace Http {

struct Request {
    QByteArray method;
    QUrl url;
    Headers headers; // sent in this order
    QByteArray body;
    QHttpMultiPart *multipart = nullptr; // sent instead of body; owned by the exchange from then on
    int transferTimeoutMs = 0;           // abort when nothing moves for this long; 0: never
    int connectTimeoutMs = 0;            // abort when the request is not on the wire by then; 0: never
    bool followRedirects = true;         // same-origin redirects only; false hands a 3xx back

    static Request get(const QUrl &url, const Headers &headers);
    static Request post(const QUrl &url, const Headers &headers, const QByteArray &body);
    static Request post(const QUrl &url, const Headers &headers, QHttpMultiPart *multipart);
    Request &transferTimeout(int ms);
    Request &connectTimeout(int ms);
    Request &noRedirects();
};

// A response, or the text of why there is none (refused address, no connection, time-out, certificate).
struct Exchange {
    std::optional<HttpResponse> response;
    QString error;
};

// Why an address may not be contacted ("" when it may): https, or plain http on a loopback host only.
QString addressRefusal(const QUrl &url);

// One request without a cookie jar: cookies travel only in the headers the caller gives.
QCoro::Task<Exchange> send(QNetworkAccessManager &network, Request request);

// How many sent requests have not yet handed their outcome to their waiter. Tests wait for 0 before
// they end, so that no waiting flow is left suspended when the program stops.
int waiting();

} // namespace Http
