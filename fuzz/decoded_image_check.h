#pragma once

#include <cstdlib>

#include "data/client_data.h"

// Stops the fuzzer when a decoded image breaks the rules every user of it
// relies on: surfaces of the image's size, a mask of only white and black,
// and black colour wherever the mask is white.
inline void CheckDecodedImage(const DecodedImage& image, uint32_t width, uint32_t height) {
  if (image.width != width || image.height != height ||
      image.colour.width() != static_cast<int>(width) ||
      image.colour.height() != static_cast<int>(height) ||
      image.mask.width() != static_cast<int>(width) ||
      image.mask.height() != static_cast<int>(height)) {
    std::abort();
  }
  const std::size_t pixels = std::size_t{width} * height;
  for (std::size_t i = 0; i < pixels; ++i) {
    const uint32_t mask = image.mask.data()[i];
    if ((mask != 0 && mask != 0x00FFFFFF) || (mask != 0 && image.colour.data()[i] != 0) ||
        (image.colour.data()[i] >> 24) != 0) {
      std::abort();
    }
  }
}
