/*
 * Shows raster surfaces in Qt. MakeOpaqueForQt must run first to set each pixel's top byte.
 * ImageOverSurface then wraps the same pixel buffer, so the surface has to stay alive while the
 * image is used.
 */
#include "dialogs/surface_image.h"

#include <cstddef>
#include <cstdint>

#include "raster/surface.h"

void MakeOpaqueForQt(Surface& surface) {
  uint32_t* pixel = surface.data();
  const std::size_t count =
      static_cast<std::size_t>(surface.width()) * static_cast<std::size_t>(surface.height());
  for (std::size_t i = 0; i < count; ++i) {
    pixel[i] |= 0xFF000000u;
  }
}

QImage ImageOverSurface(const Surface& surface, qreal devicePixelRatio) {
  // The stride of width times four bytes treats the rows as packed 32-bit pixels with no padding.
  QImage image(reinterpret_cast<const uchar*>(surface.data()), surface.width(), surface.height(),
               static_cast<qsizetype>(surface.width()) * 4, QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  return image;
}
