/*
 * Encodes pictures into the pixel layouts of gump and static art entries. GumpRunsFromPixels turns
 * a pixel grid into run-length runs that GumpData serialises, optionally behind a per-row table;
 * StaticRowsFromPixels turns a grid plus an opacity mask into per-row segments that StaticItemData
 * packs behind a header and a row offset table. LandTileData writes its values in order.
 */
#include "sample_client/image_writer.h"

#include <cassert>

Bytes GumpData(uint32_t width, uint32_t height, const std::vector<GumpRun>& runs, bool rowTable) {
  Bytes out;
  if (rowTable) {
    // Row y starts in the run that covers pixel y * width.
    uint64_t covered = 0;
    // Walks the runs once, `covered` counting the pixels of the runs before `run`. Example: width
    // 4, run counts {3, 5}: row 0 maps to run 0; row 1 starts at pixel 4, run 0 ends at 3, so it
    // maps to run 1.
    std::size_t run = 0;
    for (uint32_t y = 0; y < height; ++y) {
      const uint64_t first = uint64_t{y} * width;
      while (run < runs.size() && covered + runs[run].count <= first) {
        covered += runs[run].count;
        ++run;
      }
      // Adding height skips the table itself, since each table entry and each run is 4 bytes. If
      // the runs end before a row's first pixel, the entry points past the last run.
      PutU32(out, static_cast<uint32_t>(height + run));
    }
  }
  for (const GumpRun& run : runs) {
    PutU16(out, run.colour);
    PutU16(out, run.count);
  }
  return out;
}

std::vector<GumpRun> GumpRunsFromPixels(uint32_t width, uint32_t height,
                                        const std::vector<uint16_t>& pixels) {
  assert(pixels.size() == std::size_t{width} * height);
  std::vector<GumpRun> runs;
  for (uint32_t y = 0; y < height; ++y) {
    const uint16_t* row = pixels.data() + std::size_t{y} * width;
    for (uint32_t x = 0; x < width;) {
      uint32_t end = x + 1;
      // A run stops at the row's end and at 0xFFFF pixels so its count fits 16 bits; a longer
      // stretch of one value splits into several runs.
      while (end < width && row[end] == row[x] && end - x < 0xFFFF) {
        ++end;
      }
      runs.push_back({row[x], static_cast<uint16_t>(end - x)});
      x = end;
    }
  }
  return runs;
}

Bytes LandTileData(const std::vector<uint16_t>& values) {
  Bytes out;
  for (uint16_t value : values) {
    PutU16(out, value);
  }
  return out;
}

Bytes StaticItemData(uint16_t width, uint16_t height,
                     const std::vector<std::vector<StaticSegment>>& rows) {
  Bytes data;
  std::vector<uint16_t> starts;
  for (uint32_t y = 0; y < height; ++y) {
    // Row starts count 16-bit words from the start of the segment data, not of the whole entry.
    starts.push_back(static_cast<uint16_t>(data.size() / 2));
    if (y < rows.size()) {
      for (const StaticSegment& segment : rows[y]) {
        PutU16(data, segment.skip);
        PutU16(data, static_cast<uint16_t>(segment.pixels.size()));
        for (uint16_t value : segment.pixels) {
          PutU16(data, value);
        }
      }
    }
    // Every row, empty or not, ends with the (0, 0) segment.
    PutU16(data, 0);
    PutU16(data, 0);
  }
  Bytes out;
  PutU32(out, 0);
  PutU16(out, width);
  PutU16(out, height);
  for (uint16_t start : starts) {
    PutU16(out, start);
  }
  // The data follows the 8-byte header and the row table, so row starts are relative to the data,
  // not to the entry.
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<std::vector<StaticSegment>> StaticRowsFromPixels(uint32_t width, uint32_t height,
                                                             const std::vector<uint16_t>& pixels,
                                                             const std::vector<bool>& opaque) {
  [[maybe_unused]] const std::size_t total = std::size_t{width} * height;
  assert(pixels.size() == total && opaque.size() == total);
  std::vector<std::vector<StaticSegment>> rows(height);
  for (uint32_t y = 0; y < height; ++y) {
    const std::size_t first = std::size_t{y} * width;
    uint32_t x = 0;
    // Example: opaque pixels at 2, 3 and 6 give (skip 2, two pixels) then (skip 2, one pixel),
    // since the pen stops at 4. Trailing transparent pixels add no segment.
    uint32_t penEnd = 0;  // where the previous segment left the pen
    while (x < width) {
      if (!opaque[first + x]) {
        ++x;
        continue;
      }
      StaticSegment segment;
      segment.skip = static_cast<uint16_t>(x - penEnd);
      while (x < width && opaque[first + x]) {
        segment.pixels.push_back(pixels[first + x]);
        ++x;
      }
      penEnd = x;
      rows[y].push_back(std::move(segment));
    }
  }
  return rows;
}
