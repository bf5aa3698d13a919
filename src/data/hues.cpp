/*
 * Reads hues.mul into a HueTable and recolours pixels with a record. Read walks the file group by
 * group and keeps whole records only. HuedValue maps a 15-bit value through the record's 32
 * colours by its red channel. ApplyHue narrows each opaque 0x00RRGGBB pixel back to 15 bits, hues
 * it as the mode allows and widens it again.
 */
#include "data/hues.h"

#include <algorithm>

#include "data/little_endian.h"

namespace {

constexpr uint32_t RedBits(uint16_t value) {
  return (uint32_t{value} >> kRedShift) & kChannelMask;
}

HueRecord ParseRecord(const uint8_t* bytes) {
  HueRecord record;
  for (std::size_t i = 0; i < kHueRecordColours; ++i) {
    record.colours[i] = LoadU16(bytes + i * 2);
  }
  const uint8_t* rest = bytes + kHueRecordColours * 2;
  record.tableStart = LoadU16(rest);
  record.tableEnd = LoadU16(rest + 2);
  const char* name = reinterpret_cast<const char*>(rest + 4);
  // Without a zero byte, the name takes all 20 bytes.
  record.name.assign(name, std::find(name, name + kHueNameSize, '\0'));
  return record;
}

// The 5-bit channel whose widened value is `widened`, or the nearest below.
uint32_t NarrowChannel(uint32_t widened) {
  // Widened 130 lies between 123 (channel 15) and 131 (channel 16), so it gives 15; widened 255
  // gives 31.
  uint32_t channel = 0;
  while (channel + 1 < kWidenedChannel.size() && kWidenedChannel[channel + 1] <= widened) {
    ++channel;
  }
  return channel;
}

}  // namespace

HueTable HueTable::Read(ByteSource& source) {
  if (!source.isOpen()) {
    return {};
  }
  // The +1 keeps a trailing partial group. The cap of 8192 groups keeps the table within 65536
  // records, so no record number exceeds 16 bits.
  const uint64_t groups =
      std::min<uint64_t>(source.size() / kHueGroupSize + 1, kHueRecordLimit / kHueRecordsPerGroup);
  std::vector<HueRecord> records;
  std::vector<uint8_t> group(kHueGroupSize);
  for (uint64_t g = 0; g < groups; ++g) {
    const uint64_t start = g * kHueGroupSize;
    if (start >= source.size()) {
      break;
    }
    const auto available =
        static_cast<std::size_t>(std::min<uint64_t>(source.size() - start, kHueGroupSize));
    if (!source.ReadAt(start, group.data(), available)) {
      break;
    }
    for (std::size_t e = 0; e < kHueRecordsPerGroup; ++e) {
      const std::size_t at = kHueGroupHeaderSize + e * kHueRecordSize;
      // For an 800-byte file, group 1 has 92 bytes: record 0 ends exactly at 92 and is kept,
      // record 1 would end at 180, so reading stops with 9 records.
      if (at + kHueRecordSize > available) {
        return HueTable(std::move(records));
      }
      records.push_back(ParseRecord(group.data() + at));
    }
  }
  return HueTable(std::move(records));
}

uint16_t HuedValue(const HueRecord& hue, uint16_t value) {
  // The red channel, 0 to 31, picks one of the record's 32 colours.
  return static_cast<uint16_t>(hue.colours[RedBits(value)] & kClientColourBits);
}

uint16_t PartiallyHuedValue(const HueRecord& hue, uint16_t value) {
  const uint32_t red = RedBits(value);
  const uint32_t green = (uint32_t{value} >> kGreenShift) & kChannelMask;
  const uint32_t blue = (uint32_t{value} >> kBlueShift) & kChannelMask;
  if (red != green || red != blue) {
    return static_cast<uint16_t>(value & kClientColourBits);
  }
  return HuedValue(hue, value);
}

uint16_t NarrowPixel(uint32_t colour) {
  return static_cast<uint16_t>((NarrowChannel((colour >> 16) & 0xFF) << kRedShift) |
                               (NarrowChannel((colour >> 8) & 0xFF) << kGreenShift) |
                               (NarrowChannel(colour & 0xFF) << kBlueShift));
}

void ApplyHue(DecodedImage& image, const HueRecord& hue, HueMode mode) {
  const int width = std::min(image.colour.width(), image.mask.width());
  const int height = std::min(image.colour.height(), image.mask.height());
  for (int y = 0; y < height; ++y) {
    uint32_t* colour = image.colour.row(y);
    const uint32_t* mask = image.mask.row(y);
    for (int x = 0; x < width; ++x) {
      if (mask[x] != 0) {
        continue;
      }
      // The pixel's colour came from WidenPixel, whose table rises strictly, so narrowing gives
      // back its exact 15-bit value.
      const uint16_t value = NarrowPixel(colour[x]);
      // Pixels a partial hue leaves alone keep their exact colour.
      if (mode == HueMode::Partial && PartiallyHuedValue(hue, value) == value) {
        continue;
      }
      colour[x] = HuedPixel(hue, value);
    }
  }
}
