#pragma once

#include <QUrl>

// The photo disk cache of the QML image network, for tests.
namespace PhotoCache {

// Keeps a picture for `url` as the image loader would.
void put(const QUrl &url);
// True when a picture is kept for `url`.
bool holds(const QUrl &url);

} // namespace PhotoCache
