/*
 * Allocates and fills the pixel vector behind Surface, keeping its length equal to width times
 * height.
 */
#include "raster/surface.h"

#include <algorithm>

Surface::Surface(int width, int height, uint32_t fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  // Either size at zero makes the surface 0 x 0, so a 5 x 0 request reports width 0, as empty()
  // expects.
  if (width_ == 0 || height_ == 0) {
    width_ = 0;
    height_ = 0;
  }
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
}

void Surface::Fill(uint32_t colour) {
  std::fill(pixels_.begin(), pixels_.end(), colour);
}
