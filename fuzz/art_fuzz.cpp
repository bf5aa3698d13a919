// Input: kind (1 byte, bit 0: static item), offset (1 byte, 255 = missing),
// width and height (2 bytes each), then the bytes of art.mul. For a static
// item the size is written into the item's header when the data reaches it;
// sizes up to the 1023 limit are folded below 256 so each input stays quick,
// larger ones are kept to be refused.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/art_images.h"
#include "data/little_endian.h"
#include "decoded_image_check.h"

namespace {

uint16_t FoldSize(uint16_t raw) {
  return raw >= kStaticSideLimit ? raw : static_cast<uint16_t>(raw % 256);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) {
    return 0;
  }
  static ClientData* client = new ClientData;
  const bool isStatic = (data[0] & 1) != 0;
  const uint32_t offset = data[1] == 255 ? kMissingOffset : data[1];
  const uint16_t width = FoldSize(LoadU16(data + 2));
  const uint16_t height = FoldSize(LoadU16(data + 4));
  std::vector<uint8_t> file(data + 6, data + size);
  if (isStatic && offset != kMissingOffset && file.size() >= offset + 8) {
    file[offset + 4] = static_cast<uint8_t>(width & 0xFF);
    file[offset + 5] = static_cast<uint8_t>(width >> 8);
    file[offset + 6] = static_cast<uint8_t>(height & 0xFF);
    file[offset + 7] = static_cast<uint8_t>(height >> 8);
  }
  const uint32_t id = isStatic ? 0x4321 : 0x0321;

  client->artFile = ByteSource::FromBytes(std::move(file));
  client->artIndex[id] =
      ImageEntry{offset, static_cast<uint32_t>(size - 6), kLandTileSide, kLandTileSide, 0};
  client->artImageCache[id].reset();

  const DecodedImage* image = GetArtImage(*client, id);
  if (offset == kMissingOffset) {
    if (image != nullptr) {
      std::abort();
    }
    return 0;
  }
  if (!isStatic) {
    if (image == nullptr) {
      std::abort();
    }
    CheckDecodedImage(*image, kLandTileSide, kLandTileSide);
    return 0;
  }
  if (image != nullptr) {
    CheckDecodedImage(*image, image->width, image->height);
    if (image->width == 0 || image->width >= kStaticSideLimit || image->height == 0 ||
        image->height >= kStaticSideLimit) {
      std::abort();
    }
  }
  return 0;
}
