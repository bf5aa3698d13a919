// Input: width (2 bytes), height (2 bytes), offset (1 byte, 255 = missing),
// then the bytes of gumpart.mul. Sizes of up to 65,536 pixels (long strips
// among them) are kept, as are sizes beyond the decoder's bound, to be
// refused; any other size has each side folded below 256 so each input stays
// quick.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/gump_images.h"
#include "data/little_endian.h"
#include "decoded_image_check.h"

namespace {

uint64_t Pixels(uint32_t width, uint32_t height) {
  return uint64_t{width} * height;
}

void FoldSize(uint32_t& width, uint32_t& height) {
  const uint64_t pixels = Pixels(width, height);
  if (pixels > 65536 && pixels <= kMaxGumpPixels) {
    width %= 256;
    height %= 256;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) {
    return 0;
  }
  static ClientData* client = new ClientData;
  uint32_t width = LoadU16(data);
  uint32_t height = LoadU16(data + 2);
  FoldSize(width, height);
  const uint32_t offset = data[4] == 255 ? kMissingOffset : data[4];
  const uint32_t id = 1234;

  client->gumpFile = ByteSource::FromBytes(std::vector<uint8_t>(data + 5, data + size));
  client->gumpIndex[id] = ImageEntry{offset, static_cast<uint32_t>(size - 5), width, height, 0};
  client->gumpImageCache[id].reset();

  const DecodedImage* image = GetGumpImage(*client, id);
  const bool expected = offset != kMissingOffset && width > 0 && height > 0 &&
                        Pixels(width, height) <= kMaxGumpPixels;
  if ((image != nullptr) != expected) {
    std::abort();
  }
  if (image != nullptr) {
    CheckDecodedImage(*image, width, height);
  }
  return 0;
}
