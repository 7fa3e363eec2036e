// Icons: icon groups from the resources, the handles LoadIcon gives out and their pixels.
#include "platform/gui/resources/icon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/base/win_messages.h"
#include "platform/gui/resources/ico_reader.h"
#include "platform/gui/resources/resource_registry.h"

// An icon: the images of its group, smallest first.
struct HICON__ {
  std::vector<QImage> images;  // every size the group has
};

namespace {

constexpr int kStandardIcon = 32;  // SM_CXICON, SM_CYICON
constexpr int kSmallIcon = 16;     // SM_CXSMICON, SM_CYSMICON

// One registered group's bytes.
struct IcoBytes {
  const BYTE* data;  // the ICO file
  std::size_t size;  // its length
};

ResourceRegistry<UINT, IcoBytes>& Groups() {
  static ResourceRegistry<UINT, IcoBytes> groups;
  return groups;
}

// Icons loaded so far, by id; they live until the program ends.
std::map<UINT, std::unique_ptr<HICON__>>& Loaded() {
  static std::map<UINT, std::unique_ptr<HICON__>> loaded;
  return loaded;
}

// The image closest in width to `size`.
const QImage* ClosestImage(HICON icon, int size) {
  const QImage* best = nullptr;
  for (const QImage& image : icon->images) {
    if (!best || std::abs(image.width() - size) < std::abs(best->width() - size)) best = &image;
  }
  return best;
}

}  // namespace

void RegisterIconGroup(UINT id, const BYTE* icoBytes, std::size_t size) {
  Groups().Add(id, IcoBytes{icoBytes, size}, "icon group", [](UINT k) { return std::to_string(k); });
}

HICON LoadIcon(UINT id) {
  auto& loaded = Loaded();
  auto it = loaded.find(id);
  if (it != loaded.end()) return it->second.get();
  const IcoBytes* bytes = Groups().Find(id);
  if (!bytes) return nullptr;
  auto icon = std::make_unique<HICON__>();
  icon->images = ReadIcoImages(bytes->data, bytes->size);
  if (icon->images.empty()) return nullptr;
  HICON handle = icon.get();
  loaded.emplace(id, std::move(icon));
  return handle;
}

QPixmap IconPixmap(HICON icon, int size) {
  if (!icon) return QPixmap();
  if (size <= 0) size = kStandardIcon;
  const QImage* image = ClosestImage(icon, size);
  if (!image) return QPixmap();
  QImage fitted = image->width() == size && image->height() == size
                      ? *image
                      : image->scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return QPixmap::fromImage(fitted);
}

QIcon IconAllSizes(HICON icon) {
  QIcon all;
  if (!icon) return all;
  for (const QImage& image : icon->images) all.addPixmap(QPixmap::fromImage(image));
  return all;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXICON:
    case SM_CYICON:
      return kStandardIcon;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return kSmallIcon;
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
      QScreen* screen = QGuiApplication::primaryScreen();
      if (!screen) return 0;
      return index == SM_CXSCREEN ? screen->geometry().width() : screen->geometry().height();
    }
    default:
      return 0;
  }
}
