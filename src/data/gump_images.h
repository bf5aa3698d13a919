#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "data/byte_source.h"
#include "data/client_data.h"
#include "data/uop_container.h"

// Gump sides are 16-bit values straight from the index, so a damaged entry
// could ask for gigabytes. Bounding the pixel count instead of each side keeps
// long strips (a 5000 x 20 bar) and caps the memory of one image all the same:
// 4096 x 4096 pixels, far beyond anything the client ships.
inline constexpr uint32_t kMaxGumpPixels = uint32_t{1} << 24;

// The pixel buffers a decoder produces before they become surfaces. `colour`
// is blue, green, red, 0 per pixel, rows of 4 x width bytes, top down. The
// layout of `mask` depends on the kind of image (see each decoder).
struct ImageBuffers {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> colour;
  std::vector<uint8_t> mask;
};

// Decodes the runs of a gump entry from `source`. The mask holds one byte per
// pixel (1 transparent, 0 opaque), rows padded with zeros to a multiple of 4.
// None for a missing entry, a zero width or height, or more than kMaxGumpPixels
// pixels. Data that
// ends early stops the decoding; the pixels it did not reach are transparent.
std::optional<ImageBuffers> DecodeGumpBuffers(ByteSource& source, const ImageEntry& entry);

// The cached image of a gump id, decoding it on first use; leaves `age` alone.
const DecodedImage* DecodeGump(ClientData& data, uint32_t id);

// Like DecodeGump, and marks the image as just used (`age` 255). nullptr for
// an id with no image. Valid until the next sweep of the caches.
const DecodedImage* GetGumpImage(ClientData& data, uint32_t id);

// Surfaces from decoded buffers. `maskBytesPerPixel` is 1 (one byte a pixel,
// non-zero = transparent, rows padded to 4 bytes) or 4 (blue, green, red, 0;
// white = transparent).
std::unique_ptr<DecodedImage> MakeDecodedImage(const ImageBuffers& buffers,
                                               uint32_t maskBytesPerPixel);

// The cached record of `id`, decoding it on first use from the index entry's
// data (in `patchFile` when the entry is patched, a container's payload when
// `file` is a container): shared by the gump and art decoders. Gives nothing for an id outside the
// cache, an empty index slot or data that decodes to nothing; never touches `age`.
template <typename DecodeBuffers>
const DecodedImage* DecodeIntoCache(ImageCache& cache, const ImageIndex& index, uint32_t id,
                                    ByteSource& file, ByteSource& patchFile,
                                    DecodeBuffers decodeBuffers, uint32_t maskBytesPerPixel) {
  if (id >= cache.size()) {
    return nullptr;
  }
  auto& slot = cache[id];
  if (slot) {
    return slot.get();
  }
  const ImageEntry* entry = FindImageEntry(index, id);
  if (entry == nullptr) {
    return nullptr;
  }
  // Memory running out ends in no image, like data that decodes to nothing;
  // the next lookup tries again.
  try {
    const auto buffers = entry->patched != 0 ? decodeBuffers(patchFile, *entry)
                         : entry->layout != EntryLayout::Mul
                             ? DecodeContainerEntry(file, *entry, decodeBuffers)
                             : decodeBuffers(file, *entry);
    if (!buffers) {
      return nullptr;
    }
    slot = MakeDecodedImage(*buffers, maskBytesPerPixel);
  } catch (const std::bad_alloc&) {
    slot.reset();
    return nullptr;
  }
  return slot.get();
}
