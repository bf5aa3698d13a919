/*
 * Finds image entries by id, reads their sizes on demand, and marks a decoded image opaque when
 * the low byte of every mask pixel is 0.
 */
#include "data/client_data.h"

#include <algorithm>

#include "data/uop_container.h"

const ImageEntry* FindImageEntry(const ImageIndex& index, uint32_t id) {
  if (id >= index.size() || !index[id].has_value()) {
    return nullptr;
  }
  return &*index[id];
}

std::optional<ImageDimensions> FindImageSize(const ImageIndex& index, uint32_t id) {
  const ImageEntry* entry = FindImageEntry(index, id);
  if (entry == nullptr) {
    return std::nullopt;
  }
  // The first call reads the start of the payload and records the size on the entry; later calls
  // find it no longer Unread and reuse it.
  ReadEntrySize(index.container.get(), *entry);
  if (entry->size != SizeState::Known) {
    return std::nullopt;
  }
  return ImageDimensions{entry->width, entry->height};
}

void UpdateOpacity(DecodedImage& image) {
  const uint32_t* pixels = image.mask.data();
  // Multiplied as size_t so large sides cannot overflow int; an empty mask leaves the image not
  // opaque.
  const std::size_t count =
      static_cast<std::size_t>(image.mask.width()) * static_cast<std::size_t>(image.mask.height());
  image.opaque = count != 0 && std::all_of(pixels, pixels + count,
                                           [](uint32_t pixel) { return (pixel & 0xFF) == 0; });
}
