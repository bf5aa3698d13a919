#include "data/art_images.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::array<uint8_t, 4> kOpaqueMask = {0, 0, 0, 0};
constexpr std::array<uint8_t, 4> kTransparentMask = {255, 255, 255, 0};

// Well-formed items write each pixel once. Rows that a damaged row table
// points at the same long segments could write the image over and over;
// past this many pixel writes the decoding stops.
uint64_t PixelBudget(uint64_t pixels) {
  return 4 * pixels + 2 * 65535;
}

uint64_t Available(const ByteSource& source) {
  return source.position() < source.size() ? source.size() - source.position() : 0;
}

void StoreColour(uint8_t* at, uint16_t value) {
  const uint32_t rgb = WidenPixel(value);
  at[0] = static_cast<uint8_t>(rgb & 0xFF);
  at[1] = static_cast<uint8_t>((rgb >> 8) & 0xFF);
  at[2] = static_cast<uint8_t>((rgb >> 16) & 0xFF);
  at[3] = 0;
}

// Reads `count` pixel values into consecutive positions from `position` on;
// false when the stream ends first (the values before its end are written).
bool ReadStaticPixels(ByteSource& source, ImageBuffers& out, uint64_t position, uint64_t count) {
  const uint64_t readable = std::min(count, Available(source) / 2);
  std::array<uint8_t, 2048> block;
  uint8_t* colour = out.colour.data() + position * 4;
  uint8_t* mask = out.mask.data() + position * 4;
  for (uint64_t done = 0; done < readable;) {
    const auto take = static_cast<std::size_t>(std::min<uint64_t>(readable - done, 1024));
    if (!source.Read(block.data(), take * 2)) {
      return false;
    }
    for (std::size_t i = 0; i < take; ++i, colour += 4, mask += 4) {
      StoreColour(colour, static_cast<uint16_t>(block[2 * i] | (block[2 * i + 1] << 8)));
      std::memcpy(mask, kOpaqueMask.data(), 4);
    }
    done += take;
  }
  return readable == count;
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
    const uint32_t start = row < 22 ? 21 - row : row - 22;
    const uint32_t length = row < 22 ? 2 * row + 2 : 88 - 2 * row;
    const std::size_t at = row * kLandTileSide + start;
    const std::size_t take = std::min<std::size_t>(length, values - next);
    for (std::size_t i = 0; i < take; ++i, ++next) {
      StoreColour(out.colour.data() + (at + i) * 4,
                  static_cast<uint16_t>(raw[2 * next] | (raw[2 * next + 1] << 8)));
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
  source.Seek(entry.offset);
  source.ReadU32();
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
    std::memcpy(out.mask.data() + i * 4, kTransparentMask.data(), 4);
  }

  std::vector<uint8_t> table(height * 2);
  if (!source.Read(table.data(), table.size())) {
    return out;
  }
  auto rowStart = [&table](uint32_t row) {
    return uint64_t{static_cast<uint16_t>(table[2 * row] | (table[2 * row + 1] << 8))} * 2;
  };
  const uint64_t base = uint64_t{entry.offset} + 8 + 2 * uint64_t{height};
  source.Seek(base + rowStart(0));

  uint64_t budget = PixelBudget(pixels);
  uint32_t x = 0;
  uint32_t y = 0;
  while (y < height) {
    const uint32_t skip = source.ReadU16();
    const uint32_t count = source.ReadU16();
    if (source.failed()) {
      break;
    }
    // A segment read when the row is already full ends it without drawing.
    if (skip + count == 0 || x >= width) {
      x = 0;
      if (++y < height) {
        source.Seek(base + rowStart(y));
      }
      continue;
    }
    x += skip;
    // Pixels past the right edge go on at the following linear positions.
    const uint64_t position = uint64_t{y} * width + x;
    const uint64_t inside = position < pixels ? std::min<uint64_t>(count, pixels - position) : 0;
    if (inside > budget) {
      break;
    }
    budget -= inside;
    if (!ReadStaticPixels(source, out, position, inside)) {
      break;
    }
    const uint64_t dropped = count - inside;
    if (dropped * 2 > Available(source)) {
      break;
    }
    source.Skip(dropped * 2);
    x += count;
  }
  return out;
}

const DecodedImage* DecodeLandTile(ClientData& data, uint32_t id) {
  if (id >= kFirstStaticArtId || id >= data.artImageCache.size()) {
    return nullptr;
  }
  auto& slot = data.artImageCache[id];
  if (slot) {
    return slot.get();
  }
  const ImageEntry* entry = FindImageEntry(data.artIndex, id);
  if (entry == nullptr) {
    return nullptr;
  }
  ByteSource& source = entry->patched != 0 ? data.patchFile : data.artFile;
  const auto buffers = DecodeLandTileBuffers(source, *entry);
  if (!buffers) {
    return nullptr;
  }
  slot = MakeDecodedImage(*buffers, 1);
  return slot.get();
}

const DecodedImage* DecodeStaticItem(ClientData& data, uint32_t id) {
  if (id < kFirstStaticArtId || id >= data.artImageCache.size()) {
    return nullptr;
  }
  auto& slot = data.artImageCache[id];
  if (slot) {
    return slot.get();
  }
  const ImageEntry* entry = FindImageEntry(data.artIndex, id);
  if (entry == nullptr) {
    return nullptr;
  }
  ByteSource& source = entry->patched != 0 ? data.patchFile : data.artFile;
  const auto buffers = DecodeStaticItemBuffers(source, *entry);
  if (!buffers) {
    return nullptr;
  }
  slot = MakeDecodedImage(*buffers, 4);
  return slot.get();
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
