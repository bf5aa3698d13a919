#include "data/art_images.h"

#include "data/block_reader.h"
#include "data/little_endian.h"
#include "raster/raster_ops.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

uint64_t Available(const ByteSource& source) {
  return source.position() < source.size() ? source.size() - source.position() : 0;
}

// A static item's mask holds the 4 bytes of the mask colour for each pixel.
void StoreMask(uint8_t* at, uint32_t mask) {
  StoreU32(at, mask);
}

void StoreColour(uint8_t* at, uint16_t value) {
  StoreU32(at, WidenPixel(value));
}

// Reads `count` pixel values into consecutive positions from `position` on;
// false when the data ends first (the values before its end are written).
bool ReadStaticPixels(BlockReader& reader, ImageBuffers& out, uint64_t position, uint64_t count) {
  uint8_t* colour = out.colour.data() + position * 4;
  uint8_t* mask = out.mask.data() + position * 4;
  while (count > 0) {
    std::size_t got = 0;
    const auto wanted = static_cast<std::size_t>(std::min<uint64_t>(count, 1024));
    const uint8_t* values = reader.TakeUpTo(wanted * 2, got);
    got /= 2;
    for (std::size_t i = 0; i < got; ++i, colour += 4, mask += 4) {
      StoreColour(colour, LoadU16(values + 2 * i));
      StoreMask(mask, 0);
    }
    if (got < wanted) {
      return false;
    }
    count -= got;
  }
  return true;
}

}  // namespace

std::optional<ImageBuffers> DecodeLandTileBuffers(ByteSource& source, const ImageEntry& entry) {
  if (entry.offset == kMissingOffset) {
    return std::nullopt;
  }
  ImageBuffers out;
  out.width = kLandTileSide;
  out.height = kLandTileSide;
  out.colour.assign(kLandTileSide * kLandTileSide * 4, 0);
  out.mask.assign(kLandTileSide * kLandTileSide, 1);

  std::array<uint8_t, kLandTileValues * 2> raw{};
  source.Seek(entry.offset);
  auto got = static_cast<std::size_t>(std::min<uint64_t>(raw.size(), Available(source)));
  if (got > 0 && !source.Read(raw.data(), got)) {
    got = 0;
  }
  const std::size_t values = got / 2;

  std::size_t next = 0;
  for (uint32_t row = 0; row < kLandTileSide && next < values; ++row) {
    const std::size_t at = row * kLandTileSide + LandRowStart(row);
    const std::size_t take = std::min<std::size_t>(LandRowLength(row), values - next);
    for (std::size_t i = 0; i < take; ++i, ++next) {
      StoreColour(out.colour.data() + (at + i) * 4, LoadU16(raw.data() + 2 * next));
    }
    std::memset(out.mask.data() + at, 0, take);
  }
  return out;
}

std::optional<ImageBuffers> DecodeStaticItemBuffers(ByteSource& source, const ImageEntry& entry) {
  if (entry.offset == kMissingOffset) {
    return std::nullopt;
  }
  source.ClearFailed();
  source.Seek(uint64_t{entry.offset} + kStaticSizeOffset);
  const uint32_t width = source.ReadU16();
  const uint32_t height = source.ReadU16();
  if (source.failed() || width == 0 || height == 0 || width >= kStaticSideLimit ||
      height >= kStaticSideLimit) {
    return std::nullopt;
  }
  const uint64_t pixels = uint64_t{width} * height;

  ImageBuffers out;
  out.width = width;
  out.height = height;
  out.colour.assign(pixels * 4, 0);
  out.mask.resize(pixels * 4);
  for (uint64_t i = 0; i < pixels; ++i) {
    StoreMask(out.mask.data() + i * 4, kWhite);
  }

  BlockReader reader(source);
  reader.Seek(uint64_t{entry.offset} + kStaticHeaderSize);
  std::vector<uint64_t> rowStart(height);
  for (auto& start : rowStart) {
    const uint8_t* bytes = reader.Take(2);
    if (bytes == nullptr) {
      return out;
    }
    start = uint64_t{LoadU16(bytes)} * 2;
  }
  const uint64_t base = uint64_t{entry.offset} + kStaticHeaderSize + 2 * uint64_t{height};
  reader.Seek(base + rowStart[0]);

  // No write budget: every segment but a row's last ends left of the right
  // edge, so a row writes fewer than W + 65536 pixels and the whole image at
  // most H times that, the most a valid item can ask for (rows sharing one
  // long segment do) and a bounded amount of work.
  uint32_t x = 0;
  uint32_t y = 0;
  while (y < height) {
    const uint8_t* segment = reader.Take(4);
    if (segment == nullptr) {
      break;
    }
    const uint32_t skip = LoadU16(segment);
    const uint32_t count = LoadU16(segment + 2);
    // A segment read when the row is already full ends it without drawing.
    if (skip + count == 0 || x >= width) {
      x = 0;
      if (++y < height) {
        reader.Seek(base + rowStart[y]);
      }
      continue;
    }
    x += skip;
    // Pixels past the right edge go on at the following linear positions.
    const uint64_t position = uint64_t{y} * width + x;
    const uint64_t inside = position < pixels ? std::min<uint64_t>(count, pixels - position) : 0;
    if (!ReadStaticPixels(reader, out, position, inside)) {
      break;
    }
    // Values past the image are dropped; if they pass the end of the data,
    // the next read fails and ends the decoding.
    reader.Skip(2 * (count - inside));
    x += count;
  }
  return out;
}

const DecodedImage* DecodeLandTile(ClientData& data, uint32_t id) {
  if (id >= kFirstStaticArtId) {
    return nullptr;
  }
  return DecodeIntoCache(data.artImageCache, data.artIndex, id, data.artFile, data.patchFile,
                         DecodeLandTileBuffers, 1);
}

const DecodedImage* DecodeStaticItem(ClientData& data, uint32_t id) {
  if (id < kFirstStaticArtId) {
    return nullptr;
  }
  return DecodeIntoCache(data.artImageCache, data.artIndex, id, data.artFile, data.patchFile,
                         DecodeStaticItemBuffers, 4);
}

const DecodedImage* GetArtImage(ClientData& data, uint32_t id) {
  const DecodedImage* image =
      id < kFirstStaticArtId ? DecodeLandTile(data, id) : DecodeStaticItem(data, id);
  if (image == nullptr) {
    return nullptr;
  }
  DecodedImage& record = *data.artImageCache[id];
  record.age = kFreshAge;
  return &record;
}
