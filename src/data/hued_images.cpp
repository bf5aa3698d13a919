/*
 * Gives hued copies of gump and art images, cached in data.huedImageCache under a key packing
 * source, mode, record and id. A copy duplicates the plain image's surfaces and runs ApplyHue on
 * them. It falls back to the plain image when the hue record is absent or memory runs out.
 */
#include "data/hued_images.h"

#include <memory>
#include <new>

#include "data/art_images.h"
#include "data/gump_images.h"

// Art sets bit 63, Partial sets bit 62, the record fills bits 32-47 and the id the low 32. For
// example, art, full, record 5, id 100 gives 0x8000000500000064.
uint64_t HuedImageKey(HuedSource source, uint32_t id, uint32_t record, HueMode mode) {
  // Ids stay below 2^30 and records below 2^16 (kContainerIdLimit,
  // kHueRecordLimit), so the fields never overlap.
  return (uint64_t{source == HuedSource::Art} << 63) | (uint64_t{mode == HueMode::Partial} << 62) |
         (uint64_t{record & 0xFFFF} << 32) | id;
}

namespace {

const DecodedImage* PlainImage(ClientData& data, HuedSource source, uint32_t id) {
  return source == HuedSource::Gump ? GetGumpImage(data, id) : GetArtImage(data, id);
}

}  // namespace

const DecodedImage* GetHuedImage(ClientData& data, HuedSource source, uint32_t id, uint32_t record,
                                 HueMode mode) {
  const HueRecord* hue = data.hues ? data.hues->Find(record) : nullptr;
  if (hue == nullptr) {
    return PlainImage(data, source, id);
  }
  const uint64_t key = HuedImageKey(source, id, record, mode);
  if (const auto cached = data.huedImageCache.find(key); cached != data.huedImageCache.end()) {
    cached->second->age = kFreshAge;
    return cached->second.get();
  }
  const DecodedImage* plain = PlainImage(data, source, id);
  if (plain == nullptr) {
    return nullptr;
  }
  // Memory running out shows the image unhued this time; the next lookup
  // tries again.
  try {
    auto copy = std::make_unique<DecodedImage>();
    copy->width = plain->width;
    copy->height = plain->height;
    copy->colour = plain->colour;
    copy->mask = plain->mask;
    copy->opaque = plain->opaque;
    ApplyHue(*copy, *hue, mode);
    copy->age = kFreshAge;
    // The pointer is taken before the move, which hands the unique_ptr to the map without moving
    // the image it owns.
    const DecodedImage* result = copy.get();
    data.huedImageCache.emplace(key, std::move(copy));
    return result;
  } catch (const std::bad_alloc&) {
    return plain;
  }
}
