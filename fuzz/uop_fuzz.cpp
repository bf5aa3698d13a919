// Input: a mode byte, then either a whole container (even modes) or edits of
// a well-formed one (odd modes: 3 bytes each, a 16-bit position and a byte
// XORed in there), so mutations reach the block chain, the entry tables and
// the payloads and not only the header. Bit 1 of the mode reads the container
// as art instead of gumps. Every listed image either decodes to the size the
// index gives for it or is missing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "data/art_images.h"
#include "data/gump_images.h"
#include "data/little_endian.h"
#include "data/uop_container.h"
#include "decoded_image_check.h"
#include "sample_client/image_writer.h"
#include "sample_client/uop_writer.h"

namespace {

Bytes SmallGump(uint32_t width, uint32_t height, uint32_t seed) {
  std::vector<uint16_t> pixels(std::size_t{width} * height);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = (i + seed) % 5 == 0 ? 0 : static_cast<uint16_t>(0x0421 * (1 + (i + seed) % 9));
  }
  return GumpPayload(width, height,
                     GumpData(width, height, GumpRunsFromPixels(width, height, pixels)));
}

Bytes SmallStatic(uint16_t width, uint16_t height) {
  std::vector<uint16_t> pixels(std::size_t{width} * height, 0x7C1F);
  std::vector<bool> opaque(pixels.size());
  for (std::size_t i = 0; i < opaque.size(); ++i) {
    opaque[i] = i % 4 != 1;
  }
  return StaticItemData(width, height, StaticRowsFromPixels(width, height, pixels, opaque));
}

// Two blocks of version 4 gumps, stored and deflated by turns, one of them
// past 65535.
const Bytes& GumpContainer() {
  static const Bytes bytes = [] {
    std::vector<ContainerImage> images;
    for (uint32_t n = 0; n < 110; ++n) {
      const uint32_t id = n == 0 ? 69971 : n * 7;
      images.push_back({GumpEntryName(id), SmallGump(1 + n % 6, 1 + n % 4, n),
                        n % 2 == 0 ? kCompressionZlib : kCompressionStored});
    }
    return WriteContainer(4, images).bytes;
  }();
  return bytes;
}

const Bytes& ArtContainer() {
  static const Bytes bytes = [] {
    std::vector<uint16_t> land(kLandTileValues, 0x03E0);
    return WriteContainer(5, {{ArtEntryName(2), LandTileData(land), kCompressionZlib},
                              {ArtEntryName(0x4000), SmallStatic(5, 3), kCompressionStored},
                              {ArtEntryName(0x13FDC), SmallStatic(2, 7), kCompressionZlib}})
        .bytes;
  }();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) {
    return 0;
  }
  const uint8_t mode = data[0];
  const bool art = (mode & 2) != 0;
  std::vector<uint8_t> bytes;
  if ((mode & 1) == 0) {
    bytes.assign(data + 1, data + size);
  } else {
    bytes = art ? ArtContainer() : GumpContainer();
    for (std::size_t at = 1; at + 3 <= size; at += 3) {
      bytes[LoadU16(data + at) % bytes.size()] ^= data[at + 2];
    }
  }

  static ClientData& client = *new ClientData;
  ImageIndex& index = art ? client.artIndex : client.gumpIndex;
  ImageCache& cache = art ? client.artImageCache : client.gumpImageCache;
  (art ? client.artFile : client.gumpFile) = ByteSource::FromBytes(bytes);
  LoadContainerIndex(index, std::make_shared<ByteSource>(ByteSource::FromBytes(bytes)),
                     art ? ContainerImages::Art : ContainerImages::Gumps);
  if (index.size() < kImageSlots || index.size() > kContainerIdLimit) {
    std::abort();
  }
  for (auto& slot : cache) {
    slot.reset();
  }
  cache.resize(index.size());
  for (uint32_t id = 0; id < index.size(); ++id) {
    if (!index[id].has_value()) {
      continue;
    }
    const std::optional<ImageDimensions> dimensions = FindImageSize(index, id);
    const DecodedImage* image = art ? GetArtImage(client, id) : GetGumpImage(client, id);
    if (image == nullptr) {
      continue;
    }
    if (!dimensions || dimensions->width != image->width || dimensions->height != image->height) {
      std::abort();
    }
    CheckDecodedImage(*image, image->width, image->height);
  }
  return 0;
}
