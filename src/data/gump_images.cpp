/*
 * Turns gump entries into cached images. DecodeGumpBuffers expands an entry's run records into a
 * colour buffer and a mask of one byte a pixel. MakeDecodedImage copies both buffers into
 * surfaces. DecodeGump runs the two through DecodeIntoCache into data.gumpImageCache. GetGumpImage
 * is the same lookup but also renews the cached image's age.
 */
#include "data/gump_images.h"

#include "data/block_reader.h"
#include "data/little_endian.h"
#include "raster/raster_ops.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

// Fills the surface from width x height little-endian 4-byte values. Blue, green, red, 0 in memory
// read as 0x00RRGGBB, so a little-endian host copies all bytes at once and others assemble each
// value.
void CopyToSurface(const uint8_t* bytes, Surface& surface) {
  const std::size_t pixels =
      static_cast<std::size_t>(surface.width()) * static_cast<std::size_t>(surface.height());
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(surface.data(), bytes, pixels * 4);
  } else {
    uint32_t* out = surface.data();
    for (std::size_t i = 0; i < pixels; ++i, bytes += 4) {
      out[i] = LoadU32(bytes);
    }
  }
}

}  // namespace

std::optional<ImageBuffers> DecodeGumpBuffers(ByteSource& source, const ImageEntry& entry) {
  if (entry.offset == kMissingOffset || entry.width == 0 || entry.height == 0 ||
      uint64_t{entry.width} * entry.height > kMaxGumpPixels) {
    return std::nullopt;
  }
  const std::size_t width = entry.width;
  const std::size_t height = entry.height;
  // Mask rows are padded to a multiple of 4 bytes, so width 5 gives stride 8. Both buffers start
  // zeroed: black in colour, opaque in mask.
  const std::size_t maskStride = (width + 3) & ~std::size_t{3};

  ImageBuffers out;
  out.width = entry.width;
  out.height = entry.height;
  out.colour.assign(width * height * 4, 0);
  out.mask.assign(maskStride * height, 0);

  BlockReader reader(source);
  reader.Seek(entry.offset);
  uint8_t* colourRow = out.colour.data();
  uint8_t* maskRow = out.mask.data();
  std::size_t x = 0;
  std::size_t y = 0;
  // Each 4-byte record is a 16-bit value and a 16-bit run length, and a run carries over row ends.
  // With width 3, a run of 5 fills row 0 and then the first two pixels of row 1, leaving x at 2.
  while (y < height) {
    const uint8_t* record = reader.Take(4);
    if (record == nullptr) {
      // The data ran out: what it did not reach stays transparent.
      std::memset(maskRow + x, 1, width - x);
      for (std::size_t rest = y + 1; rest < height; ++rest) {
        std::memset(out.mask.data() + rest * maskStride, 1, width);
      }
      break;
    }
    const uint16_t value = LoadU16(record);
    std::size_t remaining = LoadU16(record + 2);
    const uint32_t rgb = WidenPixel(value);
    while (remaining > 0) {
      const std::size_t take = std::min(remaining, width - x);
      // Only value 0 is transparent. Any other value, 0x8000 included, is written as opaque
      // colour, since WidenPixel drops bit 15.
      if (value == kGumpTransparentValue) {
        std::memset(maskRow + x, 1, take);
      } else {
        uint8_t* at = colourRow + 4 * x;
        for (std::size_t i = 0; i < take; ++i, at += 4) {
          StoreU32(at, rgb);
        }
      }
      x += take;
      remaining -= take;
      if (x == width) {
        x = 0;
        colourRow += 4 * width;
        maskRow += maskStride;
        // Once the last row is full, the rest of this run and any later records are ignored.
        if (++y == height) {
          break;
        }
      }
    }
  }
  return out;
}

std::unique_ptr<DecodedImage> MakeDecodedImage(const ImageBuffers& buffers,
                                               uint32_t maskBytesPerPixel) {
  auto image = std::make_unique<DecodedImage>();
  image->width = buffers.width;
  image->height = buffers.height;
  const auto width = static_cast<int>(buffers.width);
  const auto height = static_cast<int>(buffers.height);
  image->colour = Surface(width, height);
  image->mask = Surface(width, height);
  if (image->colour.empty()) {
    return image;
  }
  CopyToSurface(buffers.colour.data(), image->colour);
  // A 4-byte mask already has the surface layout. A 1-byte mask is widened so non-zero bytes
  // become white, and the padding is skipped through the stride.
  if (maskBytesPerPixel == 4) {
    CopyToSurface(buffers.mask.data(), image->mask);
    UpdateOpacity(*image);
    return image;
  }
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = buffers.mask.data() + static_cast<std::size_t>(y) * stride;
    uint32_t* out = image->mask.row(y);
    for (int x = 0; x < width; ++x) {
      out[x] = in[x] != 0 ? kWhite : 0u;
    }
  }
  UpdateOpacity(*image);
  return image;
}

const DecodedImage* DecodeGump(ClientData& data, uint32_t id) {
  return DecodeIntoCache(data.gumpImageCache, data.gumpIndex, id, data.gumpFile, data.patchFile,
                         DecodeGumpBuffers, 1);
}

const DecodedImage* GetGumpImage(ClientData& data, uint32_t id) {
  if (DecodeGump(data, id) == nullptr) {
    return nullptr;
  }
  DecodedImage& image = *data.gumpImageCache[id];
  image.age = kFreshAge;
  return &image;
}
