#pragma once

#include <cstdint>
#include <vector>

#include "data/art_images.h"
#include "sample_client/le_bytes.h"

// Writers of the pixel data of gumpart.mul and art.mul entries.

struct GumpRun {
  uint16_t colour = 0;
  uint16_t count = 0;
};

// Gump data as the client stores it: one 32-bit value per row giving the
// position of the run that holds the row's first pixel (in 4-byte units from
// the start of the data), then the runs. Without `rowTable`, only the runs.
Bytes GumpData(uint32_t width, uint32_t height, const std::vector<GumpRun>& runs,
               bool rowTable = true);

// Runs for `width` x `height` pixel values (row by row), each row's runs
// ending at the row's end as the client's own data does.
std::vector<GumpRun> GumpRunsFromPixels(uint32_t width, uint32_t height,
                                        const std::vector<uint16_t>& pixels);

// A land tile: the values of the diamond, rows from the top (1012 of them
// for a whole tile; fewer make a truncated one).
Bytes LandTileData(const std::vector<uint16_t>& values);

struct StaticSegment {
  uint16_t skip = 0;
  std::vector<uint16_t> pixels;
};

// A static item: header, width, height, row table and, for each row, its
// segments followed by the (0, 0) segment that ends it. `rows` may hold fewer
// rows than `height`; the missing ones are empty.
Bytes StaticItemData(uint16_t width, uint16_t height,
                     const std::vector<std::vector<StaticSegment>>& rows);

// Segments for `width` x `height` pixel values where `opaque` marks the
// pixels to cover; uncovered pixels are transparent.
std::vector<std::vector<StaticSegment>> StaticRowsFromPixels(uint32_t width, uint32_t height,
                                                             const std::vector<uint16_t>& pixels,
                                                             const std::vector<bool>& opaque);
