/*
 * Tests decoding of art images: 44x44 diamond land tiles, run-length static items read through a
 * per-row table, and the per-id cache that picks between them. Each test builds raw item bytes
 * with LandTileData or StaticItemData, decodes them from an in-memory ByteSource or a written
 * file, and compares pixels with expected colours or letter pictures. Land buffers keep one mask
 * byte per pixel (0 opaque, 1 transparent). Static buffers keep four mask bytes per pixel (0,0,0,0
 * opaque; 255,255,255,0 transparent). DecodedImage masks hold 0 for opaque pixels and white for
 * transparent ones. Truncated, damaged and oversize input must give transparent pixels or no
 * image, and the decoder must write only inside the image.
 */
#include "data/art_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "decode_checks.h"
#include "sample_client/image_writer.h"
#include "sample_client/le_bytes.h"
#include "support/temporary_directory.h"

namespace {

// The widened form of value 0x7FFF, and the DecodedImage mask value for pixels outside the shape.
constexpr uint32_t kWhite = 0x00FFFFFF;

// The entry asks for 2024 bytes, two per value of the 1012-pixel diamond. Rows 0..21 hold 2, 4,
// ..., 44 pixels, 506 in all, and the lower half mirrors them.
std::optional<ImageBuffers> DecodeLand(const Bytes& bytes, uint32_t offset = 0) {
  ByteSource source = ByteSource::FromBytes(bytes);
  return DecodeLandTileBuffers(source, ImageEntry{offset, 2024, 44, 44, 0});
}

// Length, width and height are left zero because a static item's size comes from its own header,
// as SizeLimits and ImpossibleStaticSizeLeavesTheSlotEmpty show.
std::optional<ImageBuffers> DecodeStatic(const Bytes& bytes, uint32_t offset = 0) {
  ByteSource source = ByteSource::FromBytes(bytes);
  return DecodeStaticItemBuffers(source, ImageEntry{offset, 0, 0, 0, 0});
}

// 1 where the static mask is (255, 255, 255, 0), 0 where it is (0, 0, 0, 0),
// -1 for anything else.
int StaticMask(const ImageBuffers& buffers, uint32_t x, uint32_t y) {
  // Four mask bytes per pixel, row-major; y is widened to size_t before the multiply.
  const uint8_t* p = buffers.mask.data() + (std::size_t{y} * buffers.width + x) * 4;
  if (p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 0) {
    return 1;
  }
  if (p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0) {
    return 0;
  }
  return -1;
}

std::vector<uint16_t> Values(std::size_t count, uint16_t value) {
  return std::vector<uint16_t>(count, value);
}

// Each row of `expected` is a string of '.' (transparent) and letters; the
// letter's pixel must be opaque with the widened colour of `colours[letter]`.
void ExpectStaticPixels(const ImageBuffers& buffers, const std::vector<std::string>& expected,
                        const std::map<char, uint16_t>& colours) {
  // ASSERT, not EXPECT, because the loops below index `expected` by the buffer's own width and
  // height.
  ASSERT_EQ(buffers.height, expected.size());
  for (uint32_t y = 0; y < buffers.height; ++y) {
    ASSERT_EQ(buffers.width, expected[y].size());
    for (uint32_t x = 0; x < buffers.width; ++x) {
      const char want = expected[y][x];
      if (want == '.') {
        // A transparent pixel must also carry colour 0, not leftover or skipped data.
        EXPECT_EQ(StaticMask(buffers, x, y), 1) << x << "," << y;
        EXPECT_EQ(BufferColour(buffers, x, y), 0u) << x << "," << y;
      } else {
        EXPECT_EQ(StaticMask(buffers, x, y), 0) << x << "," << y;
        EXPECT_EQ(BufferColour(buffers, x, y), WidenPixel(colours.at(want))) << x << "," << y;
      }
    }
  }
}

// 0x7C00, 0x03E0 and 0x001F widen to 0xFF0000, 0x00FF00 and 0x0000FF, as the tests below check;
// 'z' is value 0, which must still draw opaque black.
const std::map<char, uint16_t> kColours = {{'a', 0x7C00}, {'b', 0x03E0}, {'c', 0x001F},
                                           {'d', 0x4210}, {'w', 0x7FFF}, {'z', 0}};

TEST(LandTileDecoding, DiamondShape) {
  const auto buffers = DecodeLand(LandTileData(Values(kLandTileValues, 0x7FFF)));
  ASSERT_TRUE(buffers.has_value());
  EXPECT_EQ(buffers->width, 44u);
  EXPECT_EQ(buffers->height, 44u);
  EXPECT_EQ(buffers->mask.size(), 44u * 44u);
  EXPECT_EQ(buffers->colour.size(), 44u * 44u * 4u);
  struct Row {
    uint32_t row;
    uint32_t first;
    uint32_t last;
  };
  // In the top half, row y spans columns 21-y to 22+y, e.g. row 10 spans 11..32. In the lower half
  // it spans y-22 to 65-y, e.g. row 30 spans 8..35.
  const Row rows[] = {{0, 21, 22}, {1, 20, 23}, {10, 11, 32}, {21, 0, 43},
                      {22, 0, 43}, {30, 8, 35}, {42, 20, 23}, {43, 21, 22}};
  for (const Row& r : rows) {
    for (uint32_t x = 0; x < 44; ++x) {
      const bool opaque = x >= r.first && x <= r.last;
      EXPECT_EQ(BufferMaskByte(*buffers, x, r.row), opaque ? 0 : 1) << x << "," << r.row;
      EXPECT_EQ(BufferColour(*buffers, x, r.row), opaque ? kWhite : 0u) << x << "," << r.row;
    }
  }
  // Mask bytes equal to 0 count the opaque pixels; there must be exactly one per value read.
  std::size_t opaque = 0;
  for (uint8_t byte : buffers->mask) {
    opaque += byte == 0 ? 1 : 0;
  }
  EXPECT_EQ(opaque, kLandTileValues);
  // The four corners lie outside the diamond.
  for (auto [x, y] : {std::pair{0u, 0u}, {43u, 0u}, {0u, 43u}, {43u, 43u}}) {
    EXPECT_EQ(BufferMaskByte(*buffers, x, y), 1) << x << "," << y;
  }
}

// Numbering the values from 1 shows the read order: row 0 takes 1 and 2 at columns 21-22. Row 21
// starts at 463 because rows 0..20 hold 2+4+...+42 = 462 values.
TEST(LandTileDecoding, ValuesFillRowsInOrder) {
  std::vector<uint16_t> values(kLandTileValues);
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = static_cast<uint16_t>(i + 1);
  }
  const auto buffers = DecodeLand(LandTileData(values));
  ASSERT_TRUE(buffers.has_value());
  struct Pixel {
    uint32_t x;
    uint32_t y;
    uint16_t value;
  };
  const Pixel pixels[] = {{21, 0, 1},     {22, 0, 2},    {20, 1, 3},    {0, 21, 463},
                          {43, 21, 506},  {0, 22, 507},  {43, 22, 550}, {1, 23, 551},
                          {21, 43, 1011}, {22, 43, 1012}};
  for (const Pixel& p : pixels) {
    EXPECT_EQ(BufferColour(*buffers, p.x, p.y), WidenPixel(p.value)) << p.x << "," << p.y;
  }
}

// Through GetArtImage, value 0 still counts as inside the diamond: mask 0 and colour 0, i.e.
// opaque black rather than transparent.
TEST(LandTileDecoding, AllZeroValuesGiveAnOpaqueBlackDiamond) {
  ClientData data;
  data.artFile = ByteSource::FromBytes(LandTileData(Values(kLandTileValues, 0)));
  data.artIndex[3] = ImageEntry{0, 2024, 44, 44, 0};
  const DecodedImage* image = GetArtImage(data, 3);
  ASSERT_NE(image, nullptr);
  ExpectMaskConvention(*image);
  for (uint32_t y = 0; y < 44; ++y) {
    for (uint32_t x = 0; x < 44; ++x) {
      // LandRowStart and LandRowLength give the same diamond span as the hand-written rows in
      // DiamondShape.
      const bool inside = x >= LandRowStart(y) && x < LandRowStart(y) + LandRowLength(y);
      const int ix = static_cast<int>(x);
      const int iy = static_cast<int>(y);
      EXPECT_EQ(image->mask.at(ix, iy), inside ? 0u : kWhite) << x << "," << y;
      EXPECT_EQ(image->colour.at(ix, iy), 0u) << x << "," << y;
    }
  }
}

// A value is drawn only when both of its bytes are present, so `cut` bytes give cut/2 opaque
// pixels. For example, 5 bytes draw row 0's two pixels and leave the odd byte unused.
TEST(LandTileDecoding, DataEndingEarlyLeavesTheRestTransparent) {
  const Bytes whole = LandTileData(Values(kLandTileValues, 0x7FFF));
  for (std::size_t cut = 0; cut <= whole.size(); cut += 1) {
    const auto buffers = DecodeLand(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
    ASSERT_TRUE(buffers.has_value());
    std::size_t opaque = 0;
    for (uint8_t byte : buffers->mask) {
      opaque += byte == 0 ? 1 : 0;
    }
    ASSERT_EQ(opaque, cut / 2) << cut;
  }
  // With 5 bytes, (20,1), the first pixel of row 1, has no complete value and stays transparent
  // with colour 0.
  const auto two = DecodeLand(Bytes(whole.begin(), whole.begin() + 5));
  ASSERT_TRUE(two.has_value());
  EXPECT_EQ(BufferMaskByte(*two, 21, 0), 0);
  EXPECT_EQ(BufferMaskByte(*two, 22, 0), 0);
  EXPECT_EQ(BufferMaskByte(*two, 20, 1), 1);
  EXPECT_EQ(BufferColour(*two, 20, 1), 0u);

  // An offset beyond the data still yields a tile, fully transparent. kMissingOffset yields no
  // tile at all.
  const auto past = DecodeLand(whole, 5000);
  ASSERT_TRUE(past.has_value());
  EXPECT_EQ(past->mask, std::vector<uint8_t>(44 * 44, 1));
  EXPECT_FALSE(DecodeLand(whole, kMissingOffset).has_value());
}

// Each segment is {skip, values}: here, skip 3 columns, then draw two values.
TEST(StaticItemDecoding, SegmentsSkipAndCover) {
  // Columns 3 and 4 of a 10-wide row, the rest transparent.
  const auto buffers = DecodeStatic(StaticItemData(10, 1, {{{3, {0x7C00, 0x03E0}}}}));
  ASSERT_TRUE(buffers.has_value());
  std::vector<uint8_t> mask;
  for (int x = 0; x < 10; ++x) {
    const bool opaque = x == 3 || x == 4;
    // Four mask bytes per pixel: 0,0,0,0 for opaque and 255,255,255,0 for transparent.
    mask.insert(mask.end(),
                {static_cast<uint8_t>(opaque ? 0 : 255), static_cast<uint8_t>(opaque ? 0 : 255),
                 static_cast<uint8_t>(opaque ? 0 : 255), 0});
  }
  EXPECT_EQ(buffers->mask, mask);
  ExpectStaticPixels(*buffers, {"...ab....."}, kColours);
}

TEST(StaticItemDecoding, RowLayouts) {
  struct Case {
    const char* name;
    uint16_t width;
    std::vector<std::vector<StaticSegment>> rows;
    std::vector<std::string> expected;
  };
  // A skip counts from where the previous segment ended. In the first case, skip 1 puts a at
  // column 1, and skip 2 from column 2 puts b and c at 4 and 5. A segment that passes the right
  // edge wraps into the next row, and a skip of 4 in a 3-wide row lands at column 1 of the next
  // row.
  const Case cases[] = {
      {"skips add up along the row", 6, {{{1, {0x7C00}}, {2, {0x03E0, 0x001F}}}}, {".a..bc"}},
      {"(0, 0) at the start of a row leaves it empty",
       3,
       {{{0, {0x7C00, 0x7C00, 0x7C00}}}, {}, {{2, {0x03E0}}}},
       {"aaa", "...", "..b"}},
      {"a segment past the right edge goes on in the next row",
       4,
       {{{3, {0x7C00, 0x03E0, 0x001F}}}, {}},
       {"...a", "bc.."}},
      {"the next row draws over what spilled into it",
       4,
       {{{3, {0x7C00, 0x03E0, 0x001F}}}, {{1, {0x4210}}}},
       {"...a", "bd.."}},
      {"a full row ends at its next segment before the skip",
       3,
       {{{0, {0x7C00, 0x03E0, 0x001F}}, {1, {0x4210}}}, {}},
       {"abc", "..."}},
      {"a skip past the right edge still draws, in the next row",
       3,
       {{{4, {0x7C00}}}, {}},
       {"...", ".a."}},
      {"pixels past the last row are dropped", 2, {{{1, {0x7C00, 0x03E0, 0x001F}}}}, {".a"}},
      {"a skip far past the image drops the segment, later rows still decode",
       3,
       {{{60000, {0x7C00}}}, {{0, {0x03E0}}}},
       {"...", "b.."}},
      {"value 0 is opaque black", 3, {{{0, {0, 0x7FFF, 0}}}}, {"zwz"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The image height is taken from the expected picture, so a case can list fewer data rows than
    // the picture has.
    const auto height = static_cast<uint16_t>(c.expected.size());
    const auto buffers = DecodeStatic(StaticItemData(c.width, height, c.rows));
    ASSERT_TRUE(buffers.has_value());
    ExpectStaticPixels(*buffers, c.expected, kColours);
  }
}

// The row table starts at byte 8, after a 32-bit field and the 16-bit width and height, with one
// 16-bit word offset per row. The entry at byte 12 is row 2's, and setting it to word 0 points row
// 2 at row 0's segment.
TEST(StaticItemDecoding, RowsStartWhereTheRowTableSays) {
  Bytes bytes = StaticItemData(3, 3, {{{0, {0x7C00}}}, {{1, {0x03E0}}}, {{2, {0x001F}}}});
  // Row 2 reuses row 0's data.
  PutU16At(bytes, 8 + 4, 0);
  const auto buffers = DecodeStatic(bytes);
  ASSERT_TRUE(buffers.has_value());
  ExpectStaticPixels(*buffers, {"a..", ".b.", "a.."}, kColours);
}

TEST(StaticItemDecoding, ManyPixelsRoundTripThroughAFileInEitherRowOrder) {
  // Large enough that the row table sends the reader to data far outside the
  // block it holds, forwards and (rows stored bottom up) backwards.
  const uint32_t width = 150;
  // A fixed seed of 11 keeps the picture reproducible; random() % 5 == 0 leaves about one pixel in
  // five transparent.
  const uint32_t height = 120;
  std::mt19937 random(11);
  std::vector<uint16_t> pixels(width * height);
  std::vector<bool> opaque(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = static_cast<uint16_t>(random() & 0xFFFF);
    opaque[i] = random() % 5 != 0;
  }
  auto rows = StaticRowsFromPixels(width, height, pixels, opaque);
  for (bool bottomUp : {false, true}) {
    SCOPED_TRACE(bottomUp ? "rows stored bottom up" : "rows stored top down");
    Bytes item;
    if (bottomUp) {
      std::reverse(rows.begin(), rows.end());
      item = StaticItemData(width, height, rows);
      std::reverse(rows.begin(), rows.end());
      // Row data is written in reverse, so row height-1 comes first. Swapping each pair of 2-byte
      // table entries (at 8+2y and 8+2(height-1-y)) sends every row back to its own data, so the
      // reader walks backwards through the block.
      for (uint32_t y = 0; y < height / 2; ++y) {
        std::swap_ranges(item.begin() + 8 + 2 * y, item.begin() + 10 + 2 * y,
                         item.begin() + 8 + 2 * (height - 1 - y));
      }
    } else {
      item = StaticItemData(width, height, rows);
    }
    // The item sits at offset 3000 in a file of 0x55 filler, so reads must add the entry offset,
    // and bytes outside the item are nonzero.
    Bytes file(3000 + item.size(), 0x55);
    std::copy(item.begin(), item.end(), file.begin() + 3000);
    TemporaryDirectory directory("static");
    ASSERT_TRUE(WriteBytes(directory / "art.mul", file));
    ByteSource source;
    ASSERT_TRUE(source.Open(directory / "art.mul"));

    const auto buffers = DecodeStaticItemBuffers(source, ImageEntry{3000, 0, 0, 0, 0});
    ASSERT_TRUE(buffers.has_value());
    for (uint32_t y = 0; y < height; ++y) {
      for (uint32_t x = 0; x < width; ++x) {
        const std::size_t i = y * width + x;
        ASSERT_EQ(StaticMask(*buffers, x, y), opaque[i] ? 0 : 1) << x << "," << y;
        ASSERT_EQ(BufferColour(*buffers, x, y), opaque[i] ? WidenPixel(pixels[i]) : 0u)
            << x << "," << y;
      }
    }
  }
}

TEST(StaticItemDecoding, SizeLimits) {
  struct Case {
    uint16_t width;
    uint16_t height;
    bool decodes;
  };
  // Sides from 1 to 1023 decode; 1024 and 0 are refused. The item holds only its 8-byte header, so
  // accepted sizes decode with no pixels drawn.
  const Case cases[] = {{1023, 1, true},  {1, 1023, true},      {1023, 1023, true},
                        {1024, 1, false}, {1, 1024, false},     {0, 5, false},
                        {5, 0, false},    {65535, 65535, false}};
  for (const Case& c : cases) {
    Bytes bytes;
    PutU32(bytes, 0);
    PutU16(bytes, c.width);
    PutU16(bytes, c.height);
    const auto buffers = DecodeStatic(bytes);
    EXPECT_EQ(buffers.has_value(), c.decodes) << c.width << "x" << c.height;
    if (buffers) {
      EXPECT_EQ(buffers->width, c.width);
      EXPECT_EQ(buffers->height, c.height);
    }
  }
}

// Column 1022 is the last one at the widest accepted size; its 0x7C00 must widen to 0xFF0000.
TEST(StaticItemDecoding, WidestItemDecodesItsLastColumn) {
  std::vector<uint16_t> row(1023, 0x03E0);
  row.back() = 0x7C00;
  const auto buffers = DecodeStatic(StaticItemData(1023, 1, {{{0, row}}}));
  ASSERT_TRUE(buffers.has_value());
  EXPECT_EQ(BufferColour(*buffers, 1022, 0), 0xFF0000u);
  EXPECT_EQ(StaticMask(*buffers, 1022, 0), 0);
}

TEST(StaticItemDecoding, DataEndingEarlyLeavesTheRestTransparent) {
  const Bytes whole = StaticItemData(5, 4,
                                     {{{1, {0x7C00, 0x7C00}}},
                                      {{0, {0x03E0, 0x03E0, 0x03E0, 0x03E0, 0x03E0}}},
                                      {},
                                      {{3, {0x001F}}, {0, {0x4210}}}});
  const auto full = DecodeStatic(whole);
  ASSERT_TRUE(full.has_value());
  for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    const auto buffers = DecodeStatic(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
    // An image exists once the 8-byte header is complete. After that, each pixel either matches
    // the full decode or is transparent.
    ASSERT_EQ(buffers.has_value(), cut >= 8);
    if (!buffers) {
      continue;
    }
    for (uint32_t y = 0; y < 4; ++y) {
      for (uint32_t x = 0; x < 5; ++x) {
        const bool same = BufferColour(*buffers, x, y) == BufferColour(*full, x, y) &&
                          StaticMask(*buffers, x, y) == StaticMask(*full, x, y);
        const bool transparent =
            BufferColour(*buffers, x, y) == 0 && StaticMask(*buffers, x, y) == 1;
        EXPECT_TRUE(same || transparent) << x << "," << y;
      }
    }
  }
}

TEST(StaticItemDecoding, SegmentLongerThanTheDataKeepsWhatWasThere) {
  Bytes bytes;
  PutU32(bytes, 0);
  PutU16(bytes, 4);
  PutU16(bytes, 2);
  // Both row table entries point at word 0, the one segment that follows.
  PutU16(bytes, 0);
  PutU16(bytes, 0);
  PutU16(bytes, 0);    // skip
  PutU16(bytes, 100);  // count, but only three values follow
  for (uint16_t value : {uint16_t{0x7C00}, uint16_t{0x03E0}, uint16_t{0x001F}}) {
    PutU16(bytes, value);
  }
  // Row 0 keeps the three values drawn before the data ran out. Row 1, though it points at the
  // same segment, stays empty.
  const auto buffers = DecodeStatic(bytes);
  ASSERT_TRUE(buffers.has_value());
  ExpectStaticPixels(*buffers, {"abc.", "...."}, kColours);
}

TEST(StaticItemDecoding, DamagedRowTables) {
  const Bytes good = StaticItemData(3, 3, {{{0, {0x7C00}}}, {{1, {0x03E0}}}, {{2, {0x001F}}}});
  struct Case {
    const char* name;
    std::vector<std::pair<uint32_t, uint16_t>> entries;  // row, words from the row data
    std::vector<std::string> expected;
  };
  // The good data puts row 0 in words 0-4 (skip, count, value, end marker) and row 1 in words 5-9,
  // so word 8 is row 1's (0,0) end marker. 0xFFFF lies past the data: that row and the rows after
  // it stay transparent, and earlier rows keep their pixels.
  const Case cases[] = {
      {"row past the end stops the decoding", {{1, 0xFFFF}}, {"a..", "...", "..."}},
      {"first row past the end", {{0, 0xFFFF}}, {"...", "...", "..."}},
      {"row pointing at the end marker of its data is empty", {{1, 8}}, {"a..", "...", "..c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = good;
    for (auto [row, words] : c.entries) {
      PutU16At(bytes, 8 + 2 * row, words);
    }
    const auto buffers = DecodeStatic(bytes);
    ASSERT_TRUE(buffers.has_value());
    ExpectStaticPixels(*buffers, c.expected, kColours);
  }

  // Every row table entry into every position of the data (pixel values and
  // segment fields read as each other): the decoder always comes back and
  // writes only inside the image.
  for (uint16_t words = 0; words < good.size() / 2; ++words) {
    // Rows 0..2 point at consecutive words from `words` on, so segment fields and pixel values are
    // read as each other. StaticMask must never return -1, meaning every pixel is fully opaque or
    // fully transparent.
    Bytes bytes = good;
    for (uint32_t row = 0; row < 3; ++row) {
      PutU16At(bytes, 8 + 2 * row, static_cast<uint16_t>(words + row));
    }
    const auto buffers = DecodeStatic(bytes);
    ASSERT_TRUE(buffers.has_value());
    for (uint32_t i = 0; i < 9; ++i) {
      EXPECT_NE(StaticMask(*buffers, i % 3, i / 3), -1);
    }
  }
}

TEST(StaticItemDecoding, RowsSharingOneLongSegmentEachDrawTheirWholeRun) {
  // Every row points at the same segment, which runs on past the right edge
  // through the rows below. Each row's run starts at its own first column, so
  // the last row to reach a pixel is the pixel's own row: every row shows the
  // segment's first values, however much the runs overlap.
  struct Case {
    uint16_t width;
    uint16_t height;
    uint16_t count;
  };
  // In the second case, 0xFFFF values run about 64 rows deep at width 1023. The value at column x
  // is x because x stays below 0x7FFF.
  const Case cases[] = {{128, 128, 128 * 128}, {1023, 1023, 0xFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Bytes bytes;
    PutU32(bytes, 0);
    PutU16(bytes, c.width);
    PutU16(bytes, c.height);
    for (int row = 0; row < c.height; ++row) {
      PutU16(bytes, 0);
    }
    // The shared segment's header: skip 0, then the count.
    PutU16(bytes, 0);
    PutU16(bytes, c.count);
    for (uint32_t i = 0; i < c.count; ++i) {
      PutU16(bytes, static_cast<uint16_t>(i & 0x7FFF));
    }
    // The (0,0) end marker after the segment.
    PutU16(bytes, 0);
    PutU16(bytes, 0);
    const auto buffers = DecodeStatic(bytes);
    ASSERT_TRUE(buffers.has_value());
    for (uint32_t y = 0; y < c.height; ++y) {
      for (uint32_t x = 0; x < c.width; ++x) {
        ASSERT_EQ(StaticMask(*buffers, x, y), 0) << x << "," << y;
        ASSERT_EQ(BufferColour(*buffers, x, y), WidenPixel(static_cast<uint16_t>(x)))
            << x << "," << y;
      }
    }
  }
}

// Ids up to 0x3FFF are land tiles and ids from 0x4000 are static items; each decoder returns null
// for the other's range. The land tile fills bytes 0..2023, and the item starts at 2024.
TEST(ArtImageCache, LandTileAndStaticItemIdRanges) {
  ClientData data;
  Bytes file = LandTileData(Values(kLandTileValues, 0x7FFF));
  const Bytes item = StaticItemData(3, 2, {{{0, {0x7C00}}}});
  file.insert(file.end(), item.begin(), item.end());
  data.artFile = ByteSource::FromBytes(file);
  data.artIndex[0x3FFF] = ImageEntry{0, 2024, 44, 44, 0};
  data.artIndex[0x4000] = ImageEntry{2024, static_cast<uint32_t>(item.size()), 3, 2, 0};

  EXPECT_EQ(DecodeStaticItem(data, 0x3FFF), nullptr);
  EXPECT_EQ(DecodeLandTile(data, 0x4000), nullptr);

  const DecodedImage* land = GetArtImage(data, 0x3FFF);
  ASSERT_NE(land, nullptr);
  EXPECT_EQ(land->width, 44u);
  EXPECT_EQ(land->height, 44u);
  ExpectMaskConvention(*land);
  EXPECT_EQ(land->mask.at(0, 0), kWhite);
  EXPECT_EQ(land->colour.at(21, 0), kWhite);
  EXPECT_EQ(land->mask.at(21, 0), 0u);

  const DecodedImage* staticItem = GetArtImage(data, 0x4000);
  ASSERT_NE(staticItem, nullptr);
  EXPECT_EQ(staticItem->width, 3u);
  EXPECT_EQ(staticItem->height, 2u);
  ExpectMaskConvention(*staticItem);
  EXPECT_EQ(staticItem->colour.at(0, 0), 0xFF0000u);
  EXPECT_EQ(staticItem->mask.at(0, 0), 0u);
  EXPECT_EQ(staticItem->mask.at(1, 0), kWhite);
  EXPECT_EQ(staticItem->mask.at(0, 1), kWhite);
}

TEST(ArtImageCache, IdsWithoutAnImageGiveNone) {
  ClientData data;
  data.artFile = ByteSource::FromBytes(LandTileData(Values(kLandTileValues, 0x7FFF)));
  data.artIndex[1] = ImageEntry{kMissingOffset, 0, 44, 44, 0};
  data.artIndex[0x4001] = ImageEntry{kMissingOffset, 0, 1, 1, 0};
  // 65536 and 0xFFFFFFFF lie past the index. 1 and 0x4001 carry kMissingOffset. 0 and 0x4002 were
  // never given an entry.
  for (uint32_t id : {65536u, 0xFFFFFFFFu, 0u, 1u, 0x4001u, 0x4002u}) {
    EXPECT_EQ(GetArtImage(data, id), nullptr) << id;
  }
  // Failed lookups must leave their cache slots empty.
  EXPECT_FALSE(data.artImageCache[1]);
  EXPECT_FALSE(data.artImageCache[0x4001]);
}

TEST(ArtImageCache, ImpossibleStaticSizeLeavesTheSlotEmpty) {
  ClientData data;
  Bytes bytes = StaticItemData(1024, 1, {});
  data.artFile = ByteSource::FromBytes(bytes);
  // The index says 1024x1, but the refusal comes from the item header's width of 1024.
  data.artIndex[0x5000] = ImageEntry{0, 0, 1024, 1, 0};
  EXPECT_EQ(GetArtImage(data, 0x5000), nullptr);
  EXPECT_FALSE(data.artImageCache[0x5000]);

  // The next lookup reads the header again.
  PutU16At(bytes, 4, 1023);
  data.artFile = ByteSource::FromBytes(bytes);
  // This time the decode succeeds, with width 1023 taken from the header rather than the index's
  // 1024. The earlier failure was not cached.
  const DecodedImage* image = GetArtImage(data, 0x5000);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 1023u);
}

TEST(ArtImageCache, LookupCachesAndRenewsAge) {
  ClientData data;
  data.artFile = ByteSource::FromBytes(StaticItemData(2, 1, {{{0, {0x7C00}}}}));
  data.artIndex[0x4005] = ImageEntry{0, 0, 2, 1, 0};
  const DecodedImage* first = GetArtImage(data, 0x4005);
  ASSERT_NE(first, nullptr);
  // The first lookup decodes the item and stores it with age kFreshAge.
  EXPECT_EQ(first->age, kFreshAge);

  // With the art file emptied, any image returned from here on must come from the cache.
  data.artFile = ByteSource{};
  data.artImageCache[0x4005]->age = 9;
  // DecodeStaticItem returns the cached pointer but leaves the age at 9; only GetArtImage renews
  // it.
  EXPECT_EQ(DecodeStaticItem(data, 0x4005), first);
  EXPECT_EQ(first->age, 9u);
  EXPECT_EQ(GetArtImage(data, 0x4005), first);
  EXPECT_EQ(first->age, kFreshAge);
}

TEST(ArtImageCache, PatchedEntriesReadVerdata) {
  TemporaryDirectory directory("art-patch");
  Bytes art = LandTileData(Values(kLandTileValues, 0x7C00));
  const Bytes artItem = StaticItemData(1, 1, {{{0, {0x7C00}}}});
  art.insert(art.end(), artItem.begin(), artItem.end());
  ASSERT_TRUE(WriteBytes(directory / "art.mul", art));

  Bytes verdata(64, 0);
  const Bytes land = LandTileData(Values(kLandTileValues, 0x001F));
  verdata.insert(verdata.end(), land.begin(), land.end());
  const auto itemOffset = static_cast<uint32_t>(verdata.size());
  const Bytes item = StaticItemData(2, 1, {{{1, {0x03E0}}}});
  verdata.insert(verdata.end(), item.begin(), item.end());
  ASSERT_TRUE(WriteBytes(directory / "verdata.mul", verdata));

  ClientData data;
  ASSERT_TRUE(data.artFile.Open(directory / "art.mul"));
  ASSERT_TRUE(data.patchFile.Open(directory / "verdata.mul"));
  // A fifth ImageEntry field of 1 makes the lookup read patchFile. Offsets count into verdata.mul,
  // where the land tile starts after 64 zero bytes.
  data.artIndex[2] = ImageEntry{64, 2024, 44, 44, 1};
  data.artIndex[0x4002] = ImageEntry{itemOffset, static_cast<uint32_t>(item.size()), 2, 1, 1};

  const DecodedImage* patchedLand = GetArtImage(data, 2);
  ASSERT_NE(patchedLand, nullptr);
  // Blue from verdata's 0x001F, not the red 0x7C00 written into art.mul.
  EXPECT_EQ(patchedLand->colour.at(21, 0), 0x0000FFu);
  const DecodedImage* patchedItem = GetArtImage(data, 0x4002);
  ASSERT_NE(patchedItem, nullptr);
  EXPECT_EQ(patchedItem->width, 2u);
  // The patched item skips 1, so column 0 is transparent and the green value lands at column 1.
  EXPECT_EQ(patchedItem->mask.at(0, 0), kWhite);
  EXPECT_EQ(patchedItem->colour.at(1, 0), 0x00FF00u);
}

}  // namespace
