#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "data/client_data.h"
#include "data/gump_images.h"

// Pixel readers over decoded buffers, for the decoder tests.

// The colour of a pixel of the colour buffer as 0x00RRGGBB, or 0xFFFFFFFF when
// its fourth byte is not 0.
inline uint32_t BufferColour(const ImageBuffers& buffers, uint32_t x, uint32_t y) {
  const uint8_t* p = buffers.colour.data() + (std::size_t{y} * buffers.width + x) * 4;
  if (p[3] != 0) {
    return 0xFFFFFFFF;
  }
  return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

// The mask byte of a one-byte-per-pixel mask with rows padded to 4 bytes.
inline uint8_t BufferMaskByte(const ImageBuffers& buffers, uint32_t x, uint32_t y) {
  const std::size_t stride = (std::size_t{buffers.width} + 3) & ~std::size_t{3};
  return buffers.mask[y * stride + x];
}

// Every mask pixel white or black, and the colour black wherever the mask is
// white; the surfaces the size of the image.
inline void ExpectMaskConvention(const DecodedImage& image) {
  ASSERT_EQ(image.colour.width(), static_cast<int>(image.width));
  ASSERT_EQ(image.colour.height(), static_cast<int>(image.height));
  ASSERT_EQ(image.mask.width(), static_cast<int>(image.width));
  ASSERT_EQ(image.mask.height(), static_cast<int>(image.height));
  for (int y = 0; y < image.mask.height(); ++y) {
    for (int x = 0; x < image.mask.width(); ++x) {
      const uint32_t mask = image.mask.at(x, y);
      ASSERT_TRUE(mask == 0 || mask == 0x00FFFFFF) << x << "," << y;
      if (mask != 0) {
        ASSERT_EQ(image.colour.at(x, y), 0u) << x << "," << y;
      }
    }
  }
}
