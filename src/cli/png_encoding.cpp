#include "cli/png_encoding.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

std::optional<std::string> EncodePng(const Surface& surface) {
  if (surface.empty()) {
    return std::nullopt;
  }
  // The surface's 0x00RRGGBB words are QImage's RGB32 layout; the unused top
  // byte is left out of an RGB PNG, so the pixels are encoded in place.
  const QImage image(reinterpret_cast<const uchar*>(surface.data()), surface.width(),
                     surface.height(), static_cast<qsizetype>(surface.width()) * 4,
                     QImage::Format_RGB32);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
    return std::nullopt;
  }
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
