#include "data/hues.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "sample_client/hues_writer.h"

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;

// Colour i is green i with blue 1, so even colour 0 shows; colour 3 is red
// with bit 15 set, which hued pixels must drop.
HueRecord FixtureHue() {
  HueRecord hue = RampHue(0x03E0, "fixture");
  for (auto& colour : hue.colours) {
    colour = static_cast<uint16_t>(colour | 0x0001);
  }
  hue.colours[3] = 0xFC00;
  return hue;
}

// Record r has every colour r, tables r and r + 1, and the name "hue r".
std::vector<HueRecord> NumberedHues(uint16_t count) {
  std::vector<HueRecord> records;
  for (uint16_t r = 0; r < count; ++r) {
    HueRecord record;
    record.colours.fill(r);
    record.tableStart = r;
    record.tableEnd = static_cast<uint16_t>(r + 1);
    record.name = "hue " + std::to_string(r);
    records.push_back(record);
  }
  return records;
}

HueTable TableOf(Bytes bytes) {
  ByteSource source = ByteSource::FromBytes(std::move(bytes));
  return HueTable::Read(source);
}

TEST(HuedPixels, TakeTheColourTheRedChannelSelects) {
  struct Case {
    uint16_t value;
    uint32_t full;
    uint32_t partial;
  };
  const Case cases[] = {
      {0x0000, 0x000008, 0x000008},  // black is grey: colour 0
      {0x7FFF, 0x00FF08, 0x00FF08},  // white: colour 31
      {0xFFFF, 0x00FF08, 0x00FF08},  // bit 15 selects nothing
      {0x0800, 0x001008, 0x100000},  // red 2 alone is no grey
      {0x8C1F, 0xFF0000, 0x1800FF},  // colour 3 loses its bit 15
      {0x03FF, 0x000008, 0x00FFFF},  // no red: colour 0
      {0x5294, 0x00A408, 0x00A408},  // grey 20
      {0x4210, 0x008308, 0x008308},  // grey 16
      {0x4211, 0x008308, 0x83838B},  // one blue step from grey
      {0x7C00, 0x00FF08, 0xFF0000},
  };
  const HueRecord hue = FixtureHue();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(HuedPixel(hue, c.value), c.full);
    EXPECT_EQ(PartiallyHuedPixel(hue, c.value), c.partial);
    EXPECT_EQ(HuedValue(hue, c.value) & 0x8000, 0);
  }
}

TEST(HuedPixels, NarrowingUndoesWidening) {
  for (uint32_t value = 0; value <= kClientColourBits; ++value) {
    ASSERT_EQ(NarrowPixel(WidenPixel(static_cast<uint16_t>(value))), value);
  }
}

TEST(HuedImages, OpaquePixelsChangeAndTransparentOnesAndTheMaskStay) {
  struct Case {
    HueMode mode;
    uint32_t grey, red;
  };
  const Case cases[] = {
      {HueMode::Full, 0x008308, 0x00FF08},
      {HueMode::Partial, 0x008308, 0xFF0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Grey 16, a transparent pixel, red 31, and a transparent pixel whose
    // colour is not black (never so in a decoded image, but it must stay).
    DecodedImage image;
    image.width = 4;
    image.height = 1;
    image.colour = Surface(4, 1);
    image.mask = Surface(4, 1);
    image.colour.at(0, 0) = WidenPixel(0x4210);
    image.mask.at(1, 0) = kWhite;
    image.colour.at(2, 0) = 0xFF0000;
    image.colour.at(3, 0) = 0x838383;
    image.mask.at(3, 0) = kWhite;
    const Surface mask = image.mask;

    ApplyHue(image, FixtureHue(), c.mode);

    EXPECT_EQ(image.colour.at(0, 0), c.grey);
    EXPECT_EQ(image.colour.at(1, 0), 0u);
    EXPECT_EQ(image.colour.at(2, 0), c.red);
    EXPECT_EQ(image.colour.at(3, 0), 0x838383u);
    EXPECT_EQ(image.mask, mask);
  }
}

TEST(HueTables, FindRecordsAcrossGroups) {
  // Three groups, the last one part empty, behind a header that is no colour.
  const std::vector<HueRecord> records = NumberedHues(19);
  const HueTable table = TableOf(HueFileBytes(records, 0xDEADBEEF));
  ASSERT_EQ(table.size(), 24u);
  for (const uint16_t r : std::initializer_list<uint16_t>{0, 1, 7, 8, 9, 15, 16, 18}) {
    SCOPED_TRACE(r);
    const HueRecord* found = table.Find(r);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, records[r]);
  }
  ASSERT_NE(table.Find(23), nullptr);
  EXPECT_EQ(*table.Find(23), HueRecord{});
  EXPECT_EQ(table.Find(24), nullptr);
  EXPECT_EQ(table.Find(0xFFFFFFFF), nullptr);
}

TEST(HueTables, ANameFillingAllTwentyBytesEndsThere) {
  std::vector<HueRecord> records = NumberedHues(2);
  records[0].name = "abcdefghijklmnopqrst";
  const HueTable table = TableOf(HueFileBytes(records));
  ASSERT_NE(table.Find(1), nullptr);
  EXPECT_EQ(table.Find(0)->name, "abcdefghijklmnopqrst");
  EXPECT_EQ(table.Find(1)->name, "hue 1");
}

TEST(HueTables, FilesCutShortKeepTheirWholeRecords) {
  const std::vector<HueRecord> records = NumberedHues(16);
  const Bytes whole = HueFileBytes(records);
  ASSERT_EQ(whole.size(), 2 * kHueGroupSize);
  struct Case {
    std::size_t length;
    uint32_t records;
  };
  const Case cases[] = {
      {0, 0},
      {3, 0},                                         // inside the first header
      {kHueGroupHeaderSize, 0},                       // a header alone
      {kHueGroupHeaderSize + kHueRecordSize - 1, 0},  // one byte short
      {kHueGroupHeaderSize + kHueRecordSize, 1},
      {kHueGroupSize - 1, 7},
      {kHueGroupSize, 8},
      {kHueGroupSize + 2, 8},  // the next header cut
      {kHueGroupSize + kHueGroupHeaderSize + 2 * kHueRecordSize + 10, 10},
      {2 * kHueGroupSize, 16},
      {2 * kHueGroupSize + kHueGroupHeaderSize + 7, 16},  // trailing bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Bytes bytes = whole;
    bytes.resize(c.length, 0x5A);
    const HueTable table = TableOf(bytes);
    ASSERT_EQ(table.size(), c.records);
    EXPECT_EQ(table.empty(), c.records == 0);
    if (c.records > 0) {
      ASSERT_NE(table.Find(c.records - 1), nullptr);
      EXPECT_EQ(*table.Find(c.records - 1), records[c.records - 1]);
    }
    EXPECT_EQ(table.Find(c.records), nullptr);
  }
}

TEST(HueTables, NoFileGivesNoRecords) {
  ByteSource unopened;
  EXPECT_TRUE(HueTable::Read(unopened).empty());
  ByteSource missing;
  EXPECT_FALSE(missing.Open("/nonexistent/folder/hues.mul"));
  EXPECT_TRUE(HueTable::Read(missing).empty());
}

}  // namespace
