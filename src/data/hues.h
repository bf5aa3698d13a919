#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/byte_source.h"
#include "data/client_data.h"

// hues.mul: the client's colour ramps for hued pictures, items and text.
//
// Groups follow one another: a 4-byte header, then 8 records of 32 colour
// values, a table start and end (2 bytes each) and a 20-byte name. Record R
// lies in group R >> 3 at entry R & 7.
//
// Which record a layout command means is the caller's concern, as the client
// numbers them differently per command:
// - `gumppic … hue=H` uses record H; hue 0 and hue 1 show no hue.
// - `tilepichue` and tile-art buttons with hue H use record H - 1 (0 shows no
//   hue).
// - Text of hue H is drawn in colour 30 of record H.
inline constexpr char kHueFileName[] = "hues.mul";
inline constexpr std::size_t kHueRecordColours = 32;
inline constexpr std::size_t kHueNameSize = 20;
inline constexpr std::size_t kHueGroupHeaderSize = 4;
inline constexpr std::size_t kHueRecordSize = kHueRecordColours * 2 + 2 + 2 + kHueNameSize;
inline constexpr std::size_t kHueRecordsPerGroup = 8;
inline constexpr std::size_t kHueGroupSize =
    kHueGroupHeaderSize + kHueRecordsPerGroup * kHueRecordSize;
// Hue numbers are 16-bit; records beyond them are no part of any client.
inline constexpr uint32_t kHueRecordLimit = 0x10000;
// The colour a text of hue H is drawn with.
inline constexpr std::size_t kHueTextColour = 30;

struct HueRecord {
  std::array<uint16_t, kHueRecordColours> colours{};
  uint16_t tableStart = 0;
  uint16_t tableEnd = 0;
  // Up to the first zero byte of the 20.
  std::string name;

  bool operator==(const HueRecord&) const = default;
};

// The records of one hues.mul. A file cut short keeps the records it holds in
// full; the rest are absent.
class HueTable {
 public:
  HueTable() = default;
  explicit HueTable(std::vector<HueRecord> records) : records_(std::move(records)) {}

  // Reads every whole record of the source from its start; an unopened or
  // empty source gives an empty table.
  static HueTable Read(ByteSource& source);

  uint32_t size() const { return static_cast<uint32_t>(records_.size()); }
  bool empty() const { return records_.empty(); }
  // Null when the file has no such record.
  const HueRecord* Find(uint32_t record) const {
    return record < records_.size() ? &records_[record] : nullptr;
  }

 private:
  std::vector<HueRecord> records_;
};

// The 15-bit value a hued pixel of value `value` takes: the colour selected
// by its red channel. Bit 15 of either is ignored.
uint16_t HuedValue(const HueRecord& hue, uint16_t value);
// As HuedValue, but only grey values (red = green = blue) change.
uint16_t PartiallyHuedValue(const HueRecord& hue, uint16_t value);

// The same as 0x00RRGGBB, widened as WidenPixel does.
inline uint32_t HuedPixel(const HueRecord& hue, uint16_t value) {
  return WidenPixel(HuedValue(hue, value));
}
inline uint32_t PartiallyHuedPixel(const HueRecord& hue, uint16_t value) {
  return WidenPixel(PartiallyHuedValue(hue, value));
}

// The 15-bit value a widened 0x00RRGGBB colour came from.
uint16_t NarrowPixel(uint32_t colour);

// Hues the opaque pixels of the image's colour surface; its transparent
// pixels and its mask stay as they are.
enum class HueMode : uint8_t { Full, Partial };
void ApplyHue(DecodedImage& image, const HueRecord& hue, HueMode mode);
