#pragma once

#include <cstdint>
#include <vector>

// A 32-bit image, pixels 0x00RRGGBB, rows top to bottom with no padding.
// An empty surface (0 x 0) is valid and draws nothing.
class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, uint32_t fill = 0);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  uint32_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * Stride(); }
  const uint32_t* row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * Stride();
  }
  uint32_t* data() { return pixels_.data(); }
  const uint32_t* data() const { return pixels_.data(); }

  void Fill(uint32_t colour);

  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  uint32_t at(int x, int y) const { return row(y)[x]; }
  uint32_t& at(int x, int y) { return row(y)[x]; }

  bool operator==(const Surface&) const = default;

 private:
  std::size_t Stride() const { return static_cast<std::size_t>(width_); }

  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};
