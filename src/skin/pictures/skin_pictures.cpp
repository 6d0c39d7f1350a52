#include "skin/pictures/skin_pictures.h"

#include <QPixmapCache>

#include <QDir>
#include <QHash>
#include <QResource>

#include "skin/pictures/unpacked_picture.h"

// The pictures live in a static library; registering them by hand keeps the linker from
// dropping them.
static void RegisterSkinPictures() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(skin_pictures);
    return true;
  }();
  (void)registered;
}

namespace orvane {
namespace {

const QString kSkinFolder = QStringLiteral(":/orvane/skin");

// The stored bytes of a built-in resource (embedded uncompressed, so read in place).
std::span<const std::uint8_t> StoredBytes(const QResource& resource) {
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) return {};
  return {resource.data(), static_cast<std::size_t>(resource.size())};
}

// Every picture by its lower-cased name: its stored bytes and its size, read once from the
// built-in set (which never changes while the program runs).
struct StoredPicture {
  std::span<const std::uint8_t> bytes;
  QSize size;
};

const QHash<QString, StoredPicture>& Index() {
  static const QHash<QString, StoredPicture> index = [] {
    RegisterSkinPictures();
    QHash<QString, StoredPicture> built;
    for (const QString& name : QDir(kSkinFolder).entryList(QDir::Files, QDir::Unsorted)) {
      const std::span<const std::uint8_t> bytes = StoredBytes(QResource(kSkinFolder + QLatin1Char('/') + name));
      built.insert(name.toLower(), {bytes, StoredPictureSize(bytes)});
    }
    return built;
  }();
  return index;
}

QImage DecodeStored(std::span<const std::uint8_t> bytes) {
  QImage image = ImageOfUnpacked(bytes);
  if (image.isNull() && !bytes.empty())
    image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "PNG");
  return image;
}

}  // namespace

QStringList SkinPictureNames() {
  RegisterSkinPictures();
  return QDir(kSkinFolder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QImage LoadSkinImage(QStringView name) {
  const auto stored = Index().constFind(name.toString().toLower());
  if (stored == Index().constEnd()) return {};
  return DecodeStored(stored->bytes);
}

QSize SkinPictureSize(QStringView name) {
  return Index().value(name.toString().toLower()).size;
}

namespace {
// Every picture is decoded once: the window asks for the same ones on every page switch,
// hover and language change. Qt's pixmap cache keeps them.
QString CacheKey(QStringView name) { return QStringLiteral("orvane-skin:") + name.toString().toLower(); }

void Keep(const QString& key, const QPixmap& pixmap) {
  static constexpr int kCacheKilobytes = 64 * 1024;  // the whole set fits
  if (QPixmapCache::cacheLimit() < kCacheKilobytes) QPixmapCache::setCacheLimit(kCacheKilobytes);
  QPixmapCache::insert(key, pixmap);
}
}  // namespace

QPixmap LoadSkinPicture(QStringView name) {
  const QString key = CacheKey(name);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  const QImage image = LoadSkinImage(name);
  if (image.isNull()) return {};
  pixmap = QPixmap::fromImage(image);
  Keep(key, pixmap);
  return pixmap;
}

std::vector<QImage> LoadBusyFrames() {
  RegisterSkinPictures();
  const QImage strip = DecodeStored(StoredBytes(QResource(QStringLiteral(":/orvane/busy/frames"))));
  std::vector<QImage> frames;
  if (strip.height() != kBusyFrameSize.height()) return frames;
  for (int x = 0; x + kBusyFrameSize.width() <= strip.width(); x += kBusyFrameSize.width()) {
    frames.push_back(strip.copy(QRect(QPoint(x, 0), kBusyFrameSize)));
  }
  return frames;
}

}  // namespace orvane
