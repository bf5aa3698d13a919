#include "view/image_sizes.h"

std::optional<ImageSize> IndexedImageSize(const ImageIndex& index, uint32_t id) {
  const ImageEntry* entry = FindImageEntry(index, id);
  if (entry == nullptr) {
    return std::nullopt;
  }
  return ImageSize{static_cast<int32_t>(entry->width), static_cast<int32_t>(entry->height)};
}
