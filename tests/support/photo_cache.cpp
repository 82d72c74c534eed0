/*
 * Writes and looks up entries in the disk cache folder the image network uses. Each call opens its
 * own QNetworkDiskCache on that folder, so holds finds through the disk what put wrote.
 */
#include "photo_cache.h"

#include "services/image_network.h"

#include <QNetworkDiskCache>

namespace PhotoCache {

void put(const QUrl &url) {
    QNetworkDiskCache cache;
    cache.setCacheDirectory(ImageNetworkFactory::cacheFolder());
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setSaveToDisk(true);
    QIODevice *out = cache.prepare(meta);
    if (!out)
        return;
    out->write("JPEG-bytes-of-a-photo");
    cache.insert(out);
}

bool holds(const QUrl &url) {
    QNetworkDiskCache cache;
    cache.setCacheDirectory(ImageNetworkFactory::cacheFolder());
    return cache.metaData(url).isValid();
}

} // namespace PhotoCache
