/*
 * Converts the dimensions an image index records for an id into a signed ImageSize, or nothing.
 */
#include "view/image_sizes.h"

std::optional<ImageSize> IndexedImageSize(const ImageIndex& index, uint32_t id) {
  const std::optional<ImageDimensions> size = FindImageSize(index, id);
  if (!size) {
    return std::nullopt;
  }
  return ImageSize{static_cast<int32_t>(size->width), static_cast<int32_t>(size->height)};
}
