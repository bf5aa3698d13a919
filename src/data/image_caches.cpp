/*
 * Ages or frees the gump, art, font atlas and hued image records cached in ClientData. Each record
 * passes through AgeSlot, which counts its age down and frees it at 0. Hued records freed this way
 * are also erased from their map, while the other caches keep their now-empty slots.
 */
#include "data/image_caches.h"

#include <algorithm>
#include <iterator>

namespace {

// A record at age 2 is aged to 1, then 0, and is freed on the third sweep; an empty slot is left
// alone.
template <typename Record>
void AgeSlot(std::unique_ptr<Record>& slot) {
  if (!slot) {
    return;
  }
  if (slot->age > 0) {
    --slot->age;
  } else {
    slot.reset();
  }
}

}  // namespace

void AgeImageCaches(ClientData& data) {
  auto& gumps = data.gumpImageCache;
  auto& art = data.artImageCache;
  const std::size_t both = std::min(gumps.size(), art.size());
  for (std::size_t id = 0; id < both; ++id) {
    AgeSlot(gumps[id]);
    AgeSlot(art[id]);
  }
  for (std::size_t id = both; id < gumps.size(); ++id) {
    AgeSlot(gumps[id]);
  }
  for (std::size_t id = both; id < art.size(); ++id) {
    AgeSlot(art[id]);
  }
  for (auto& atlas : data.fontAtlasCache) {
    AgeSlot(atlas);
  }
  for (auto hued = data.huedImageCache.begin(); hued != data.huedImageCache.end();) {
    AgeSlot(hued->second);
    // erase returns the iterator after the removed one, which is why the loop advances by hand and
    // has no increment.
    hued = hued->second ? std::next(hued) : data.huedImageCache.erase(hued);
  }
}

void FreeImageCaches(ClientData& data) {
  for (auto& slot : data.gumpImageCache) {
    slot.reset();
  }
  for (auto& slot : data.artImageCache) {
    slot.reset();
  }
  for (auto& atlas : data.fontAtlasCache) {
    atlas.reset();
  }
  data.huedImageCache.clear();
}
