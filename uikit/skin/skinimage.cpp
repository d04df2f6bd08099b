/*
 * Caches decoded skin images by disk path, with one mutex guarding the cache. Each load stats the
 * file first. A cached entry is returned only while the file's device, inode, size and
 * modification time still match; otherwise the file is decoded again and replaces the entry.
 */
#include "uikit/skin/skinimage.h"

#include "platform/fileio.h"

#include <QCache>
#include <QString>

#include <sys/stat.h>

#include <mutex>

namespace {

// Sized in kilobytes: room for every picture of two skins.
constexpr qsizetype kCacheKilobytes = 64 * 1024;

struct CachedImage {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    QImage image;

    bool Describes(const struct stat& st) const
    {
        return device == st.st_dev && inode == st.st_ino && size == st.st_size &&
               modified.tv_sec == st.st_mtim.tv_sec && modified.tv_nsec == st.st_mtim.tv_nsec;
    }
};

std::mutex& CacheMutex()
{
    static std::mutex mutex;
    return mutex;
}

QCache<QString, CachedImage>& Cache()
{
    // Cost is counted in kilobytes, so QCache holds about kCacheKilobytes of pixel data before it
    // evicts the least recently used entries.
    static QCache<QString, CachedImage> cache(kCacheKilobytes);
    return cache;
}

}  // namespace

QImage LoadSkinImage(const std::string& strPath)
{
    if (strPath.empty())
        return {};
    const std::string diskPath = ToDiskPath(strPath).string();
    const QString key = QString::fromStdString(diskPath);
    struct stat st {};
    std::lock_guard lock(CacheMutex());
    // A path that is gone or is not a regular file drops any cached entry and gives a null image.
    if (::stat(diskPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        Cache().remove(key);
        return {};
    }
    if (const CachedImage* pCached = Cache().object(key); pCached && pCached->Describes(st))
        return pCached->image;
    auto pEntry = std::make_unique<CachedImage>();
    pEntry->device = st.st_dev;
    pEntry->inode = st.st_ino;
    pEntry->size = st.st_size;
    pEntry->modified = st.st_mtim;
    // A file that fails to decode is cached as a null image until the file changes.
    pEntry->image = QImage(key);
    const QImage image = pEntry->image;
    // The image is copied out before the insert because QCache owns the entry and may delete it at
    // once. Cost is at least 1; e.g. a 1 MiB image costs 1024.
    Cache().insert(key, pEntry.release(), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    return image;
}
