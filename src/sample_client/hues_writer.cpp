/*
 * Serialises hue records into hues.mul bytes, grouping them kHueRecordsPerGroup to a group behind
 * one shared 32-bit header, and builds ramp records whose colours climb one step per entry in
 * chosen channels.
 */
#include "sample_client/hues_writer.h"

#include <utility>

Bytes HueFileBytes(const std::vector<HueRecord>& records, uint32_t groupHeader) {
  // Rounds up, so a partly filled last group is still written; no records give no groups and an
  // empty result.
  const std::size_t groups = (records.size() + kHueRecordsPerGroup - 1) / kHueRecordsPerGroup;
  Bytes out;
  out.reserve(groups * kHueGroupSize);
  const HueRecord empty;
  for (std::size_t g = 0; g < groups; ++g) {
    PutU32(out, groupHeader);
    for (std::size_t e = 0; e < kHueRecordsPerGroup; ++e) {
      const std::size_t index = g * kHueRecordsPerGroup + e;
      // Slots past the end of `records` take a default record, filling out the last group.
      const HueRecord& record = index < records.size() ? records[index] : empty;
      for (uint16_t colour : record.colours) {
        PutU16(out, colour);
      }
      PutU16(out, record.tableStart);
      PutU16(out, record.tableEnd);
      for (std::size_t i = 0; i < kHueNameSize; ++i) {
        // Names are cut or zero-padded to exactly kHueNameSize bytes, keeping every record the
        // same size.
        PutU8(out, i < record.name.size() ? static_cast<uint8_t>(record.name[i]) : 0);
      }
    }
  }
  return out;
}

HueRecord RampHue(uint16_t channels, std::string name) {
  HueRecord record;
  for (uint16_t i = 0; i < kHueRecordColours; ++i) {
    // Puts i in each 5-bit channel field; e.g. i = 3 sets 3 in red, green and blue, and the mask
    // then clears the channels not wanted.
    const uint16_t grey = static_cast<uint16_t>((i << kRedShift) | (i << kGreenShift) | i);
    record.colours[i] = static_cast<uint16_t>(grey & channels);
  }
  record.tableStart = record.colours.front();
  record.tableEnd = record.colours.back();
  record.name = std::move(name);
  return record;
}
