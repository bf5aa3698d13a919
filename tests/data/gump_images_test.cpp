/*
 * Tests the gump image decoder and the gump cache in ClientData. Decode wraps a byte vector as a
 * ByteSource and builds an ImageEntry with the data's own size, so each case calls
 * DecodeGumpBuffers directly. AddGump only fills data.gumpIndex, which GetGumpImage and DecodeGump
 * then combine with data.gumpFile. The cases cover runs that cross rows, the optional row table,
 * widening of 16-bit values, transparency, cut or missing data, size limits, cache ageing, and
 * entries read from the patch file.
 */
#include "data/gump_images.h"

#include <gtest/gtest.h>

#include <random>

#include "decode_checks.h"
#include "sample_client/image_writer.h"
#include "sample_client/le_bytes.h"
#include "support/temporary_directory.h"

namespace {

// Expected colour of 0x7FFF once widened; the top byte is always 0 in decoded colours.
constexpr uint32_t kWhite = 0x00FFFFFF;

// The ImageEntry fields are offset, size, width, height and a patch flag of 0, so the bytes are
// read from the plain source starting at `offset`.
std::optional<ImageBuffers> Decode(const Bytes& bytes, uint32_t width, uint32_t height,
                                   uint32_t offset = 0) {
  ByteSource source = ByteSource::FromBytes(bytes);
  ImageEntry entry{offset, static_cast<uint32_t>(bytes.size()), width, height, 0};
  return DecodeGumpBuffers(source, entry);
}

// A ClientData whose gump file is `bytes`, with gump `id` at `offset`.
void AddGump(ClientData& data, uint32_t id, uint32_t width, uint32_t height, uint32_t offset = 0) {
  // The entry's size is left 0; each test sets data.gumpFile itself.
  data.gumpIndex[id] = ImageEntry{offset, 0, width, height, 0};
}

TEST(GumpDecoding, RunContinuesOnNextRow) {
  // The client's data begins with a table of row positions; with or without
  // it the runs give the same pixels.
  for (bool rowTable : {true, false}) {
    SCOPED_TRACE(rowTable ? "with row table" : "runs only");
    // Runs of 5 white and 1 transparent fill a 3 x 2 image row by row: row 0 takes three whites,
    // and row 1 takes two whites and then the transparent pixel.
    const auto buffers = Decode(GumpData(3, 2, {{0x7FFF, 5}, {0, 1}}, rowTable), 3, 2);
    ASSERT_TRUE(buffers.has_value());
    const std::vector<uint8_t> white = {255, 255, 255, 0};
    std::vector<uint8_t> colour;
    for (int i = 0; i < 5; ++i) {
      colour.insert(colour.end(), white.begin(), white.end());
    }
    colour.insert(colour.end(), {0, 0, 0, 0});
    EXPECT_EQ(buffers->colour, colour);
    // Mask rows are padded to 4 bytes, so width 3 gives 3 pixel bytes plus one zero per row.
    // Colour rows are not padded: 6 pixels of 4 bytes each.
    EXPECT_EQ(buffers->mask, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 1, 0}));
  }
}

TEST(GumpDecoding, RowTableOfTheWriterReadsAsZeroCountRecords) {
  const Bytes bytes = GumpData(3, 2, {{0x7FFF, 5}, {0, 1}});
  // 8 bytes of row table (two rows of 4 bytes) plus two 4-byte runs.
  ASSERT_EQ(bytes.size(), 16u);
  // Row 0 starts in run 0 (record 2), row 1 still in run 0.
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[4], 2);
  EXPECT_EQ(bytes[2] | bytes[3] | bytes[6] | bytes[7], 0);
}

TEST(GumpDecoding, ChannelWidening) {
  struct Case {
    uint16_t value;
    uint32_t rgb;
  };
  const Case cases[] = {
      {0x001F, 0x0000FF}, {0x03E0, 0x00FF00}, {0x7C00, 0xFF0000}, {0x4210, 0x838383},
      {0x0001, 0x000008}, {0x000F, 0x00007B}, {0x001E, 0x0000F6}, {0x8000, 0x000000},
      {0xFFFF, 0xFFFFFF}, {0x0000, 0x000000},
  };
  for (const Case& c : cases) {
    // The cases match each 5-bit channel c becoming c*255/31 truncated, for example 16 to 0x83 and
    // 1 to 0x08. Bit 15 never adds colour.
    EXPECT_EQ(WidenPixel(c.value), c.rgb) << std::hex << c.value;
  }
}

TEST(GumpDecoding, OnlyValueZeroIsTransparent) {
  struct Case {
    uint16_t value;
    uint32_t rgb;
    uint8_t transparent;
  };
  const Case cases[] = {
      {0x001F, 0x0000FF, 0}, {0x4210, 0x838383, 0}, {0x8000, 0, 0}, {0x0000, 0, 1}};
  for (const Case& c : cases) {
    // A single one-pixel run, so the mask byte is 1 only for value 0. 0x8000 stays opaque black.
    const auto buffers = Decode(GumpData(1, 1, {{c.value, 1}}), 1, 1);
    ASSERT_TRUE(buffers.has_value());
    EXPECT_EQ(BufferColour(*buffers, 0, 0), c.rgb) << std::hex << c.value;
    EXPECT_EQ(BufferMaskByte(*buffers, 0, 0), c.transparent) << std::hex << c.value;
  }
}

TEST(GumpDecoding, ZeroCountRecordsAnywhereAreDropped) {
  const auto buffers =
      Decode(GumpData(2, 1, {{0x001F, 1}, {0x7FFF, 0}, {0, 0}, {0x03E0, 1}}), 2, 1);
  ASSERT_TRUE(buffers.has_value());
  EXPECT_EQ(BufferColour(*buffers, 0, 0), 0x0000FFu);
  EXPECT_EQ(BufferColour(*buffers, 1, 0), 0x00FF00u);
}

TEST(GumpDecoding, RestOfTheLastRunIsNotRead) {
  // The last run covers more than the image and the data ends right after
  // it: no pixel is left undecoded.
  const auto buffers = Decode(GumpData(2, 2, {{0x7FFF, 40}}), 2, 2);
  // Decoding stops once all 4 pixels are set, so the other 36 counts of the run are never used.
  ASSERT_TRUE(buffers.has_value());
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(BufferColour(*buffers, i % 2, i / 2), kWhite);
    EXPECT_EQ(BufferMaskByte(*buffers, i % 2, i / 2), 0);
  }
}

TEST(GumpDecoding, MaskRowsArePaddedWithZeros) {
  // Width 5: rows of 8 mask bytes, the last three always 0.
  const auto buffers = Decode(GumpData(5, 2, {{0, 10}}), 5, 2);
  ASSERT_TRUE(buffers.has_value());
  EXPECT_EQ(buffers->mask, (std::vector<uint8_t>{1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0}));
  // 5 x 2 pixels of 4 bytes: colour has no row padding.
  EXPECT_EQ(buffers->colour.size(), 5u * 2u * 4u);
}

TEST(GumpDecoding, ManyPixelsRoundTripThroughAFile) {
  // Large enough to cross the decoder's and the file reader's block edges.
  const uint32_t width = 301;
  const uint32_t height = 257;
  std::mt19937 random(7);
  std::vector<uint16_t> pixels(width * height);
  // random() % 4 is drawn first; only when it is nonzero is a second value drawn, giving 1, 0x2109
  // or 0x4211.
  for (auto& pixel : pixels) {
    // Short runs, some of them transparent.
    pixel = (random() % 4 == 0) ? 0 : static_cast<uint16_t>(random() % 3 * 0x2108 + 1);
  }
  // 1000 filler bytes before the gump, so the decoder must start at the entry's offset of 1000.
  Bytes file(1000, 0xEE);
  const Bytes gump = GumpData(width, height, GumpRunsFromPixels(width, height, pixels));
  file.insert(file.end(), gump.begin(), gump.end());
  TemporaryDirectory directory("gump");
  ASSERT_TRUE(WriteBytes(directory / "gumpart.mul", file));
  ByteSource source;
  ASSERT_TRUE(source.Open(directory / "gumpart.mul"));

  const auto buffers = DecodeGumpBuffers(
      source, ImageEntry{1000, static_cast<uint32_t>(gump.size()), width, height, 0});
  ASSERT_TRUE(buffers.has_value());
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const uint16_t value = pixels[y * width + x];
      ASSERT_EQ(BufferColour(*buffers, x, y), WidenPixel(value)) << x << "," << y;
      ASSERT_EQ(BufferMaskByte(*buffers, x, y), value == 0 ? 1 : 0) << x << "," << y;
    }
  }
}

TEST(GumpDecoding, SizesWithoutAnImage) {
  struct Case {
    uint32_t width;
    uint32_t height;
    uint32_t offset;
    bool decodes;
  };
  // Only the pixel count is capped: 4096 x 4096 passes and 4097 x 4096 fails. A zero side or
  // kMissingOffset gives no image.
  const Case cases[] = {
      {0, 5, 0, false},
      {5, 0, 0, false},
      {65535, 65535, 0, false},
      // Long strips are fine as long as their pixel count is bounded.
      {5000, 20, 0, true},
      {20, 5000, 0, true},
      {65535, 1, 0, true},
      {1, 65535, 0, true},
      {4096, 4096, 0, true},
      {4097, 4096, 0, false},
      {65535, kMaxGumpPixels / 65535, 0, true},
      {65535, kMaxGumpPixels / 65535 + 1, 0, false},
      {2, 2, kMissingOffset, false},
  };
  // One white run of count 0xFFFF serves every size. The accepted cases decode even though this
  // run cannot fill them.
  const Bytes bytes = GumpData(1, 1, {{0x7FFF, 0xFFFF}});
  for (const Case& c : cases) {
    const auto buffers = Decode(bytes, c.width, c.height, c.offset);
    EXPECT_EQ(buffers.has_value(), c.decodes) << c.width << "x" << c.height;
  }
}

TEST(GumpDecoding, DataEndingEarlyLeavesTheRestTransparent) {
  // Every cut of a 3 x 3 gump's data decodes without reading past the end;
  // each pixel is either what the whole data gives or transparent black.
  const Bytes whole = GumpData(3, 3, {{0x001F, 2}, {0x7FFF, 3}, {0, 1}, {0x4210, 3}});
  const auto full = Decode(whole, 3, 3);
  ASSERT_TRUE(full.has_value());
  // Each prefix, from empty to whole, must still decode. Pixels the prefix does not reach come out
  // with colour 0 and mask 1.
  for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    const auto buffers = Decode(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)), 3, 3);
    ASSERT_TRUE(buffers.has_value());
    for (uint32_t y = 0; y < 3; ++y) {
      for (uint32_t x = 0; x < 3; ++x) {
        const bool same = BufferColour(*buffers, x, y) == BufferColour(*full, x, y) &&
                          BufferMaskByte(*buffers, x, y) == BufferMaskByte(*full, x, y);
        const bool transparent =
            BufferColour(*buffers, x, y) == 0 && BufferMaskByte(*buffers, x, y) == 1;
        EXPECT_TRUE(same || transparent) << x << "," << y;
      }
    }
  }
  // Cut in the middle of the second run: its first pixels stay.
  Bytes cut(whole.begin(), whole.begin() + 12 + 4 + 2);
  auto buffers = Decode(cut, 3, 3);
  ASSERT_TRUE(buffers.has_value());
  EXPECT_EQ(BufferColour(*buffers, 1, 0), 0x0000FFu);
  EXPECT_EQ(BufferMaskByte(*buffers, 2, 0), 1);
  // Appending count 2 completes the second record as white x 2. It covers (2,0) and (0,1), so
  // (1,1) is still the first pixel left undecoded.
  PutU16(cut, 2);
  buffers = Decode(cut, 3, 3);
  ASSERT_TRUE(buffers.has_value());
  EXPECT_EQ(BufferColour(*buffers, 0, 1), kWhite);
  EXPECT_EQ(BufferMaskByte(*buffers, 1, 1), 1);
}

TEST(GumpDecoding, ZeroCountRecordsRunningIntoTheEndStop) {
  Bytes bytes;
  for (int i = 0; i < 100000; ++i) {
    // Value i with count 0 for 100000 records: the decoder walks all of them up to the end of the
    // data and paints nothing.
    PutU32(bytes, static_cast<uint32_t>(i & 0xFFFF));
  }
  const auto buffers = Decode(bytes, 4, 4);
  ASSERT_TRUE(buffers.has_value());
  // Width 4 needs no padding, so all 16 mask bytes are 1.
  EXPECT_EQ(buffers->mask, std::vector<uint8_t>(16, 1));
}

TEST(GumpDecoding, OffsetPastTheEndGivesATransparentImage) {
  const auto buffers = Decode(GumpData(2, 1, {{0x7FFF, 2}}), 2, 1, 4000);
  ASSERT_TRUE(buffers.has_value());
  // Width 2 is padded to 4 mask bytes: two transparent pixels and two zero pad bytes.
  EXPECT_EQ(buffers->mask, (std::vector<uint8_t>{1, 1, 0, 0}));
  EXPECT_EQ(buffers->colour, std::vector<uint8_t>(8, 0));
}

TEST(GumpImageCache, SurfacesFollowTheMaskConvention) {
  ClientData data;
  // Row 0 is white, white, black; row 1 is black, black, transparent. The 3 runs of 0x8000 wrap
  // from (2,0) to (1,1).
  data.gumpFile = ByteSource::FromBytes(GumpData(3, 2, {{0x7FFF, 2}, {0x8000, 3}, {0, 1}}));
  AddGump(data, 12, 3, 2);
  const DecodedImage* image = GetGumpImage(data, 12);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 3u);
  EXPECT_EQ(image->height, 2u);
  ExpectMaskConvention(*image);
  EXPECT_EQ(image->colour.at(1, 0), kWhite);
  EXPECT_EQ(image->mask.at(1, 0), 0u);
  EXPECT_EQ(image->colour.at(1, 1), 0u);  // 0x8000: opaque black
  EXPECT_EQ(image->mask.at(1, 1), 0u);
  EXPECT_EQ(image->colour.at(2, 1), 0u);  // 0: transparent
  EXPECT_EQ(image->mask.at(2, 1), kWhite);
}

TEST(GumpImageCache, IdsWithoutAnImageGiveNone) {
  ClientData data;
  data.gumpFile = ByteSource::FromBytes(GumpData(1, 1, {{0x7FFF, 1}}));
  AddGump(data, 1, 1, 1, kMissingOffset);
  AddGump(data, 2, 0, 1);
  AddGump(data, 65535, 1, 1);
  // 65536 and 0xFFFFFFFF lie past the last id, 0 has no entry, 1 has kMissingOffset and 2 has
  // width 0. 65535 still works.
  for (uint32_t id : {65536u, 0xFFFFFFFFu, 0u, 1u, 2u}) {
    EXPECT_EQ(GetGumpImage(data, id), nullptr) << id;
    EXPECT_EQ(DecodeGump(data, id), nullptr) << id;
  }
  // Failed lookups leave their cache slots empty.
  EXPECT_FALSE(data.gumpImageCache[1]);
  EXPECT_FALSE(data.gumpImageCache[2]);
  EXPECT_NE(GetGumpImage(data, 65535), nullptr);
}

TEST(GumpImageCache, LookupCachesAndRenewsAge) {
  ClientData data;
  data.gumpFile = ByteSource::FromBytes(GumpData(1, 1, {{0x7FFF, 1}}));
  AddGump(data, 7, 1, 1);
  const DecodedImage* first = GetGumpImage(data, 7);
  ASSERT_NE(first, nullptr);
  // The first lookup decodes, stores the record in slot 7 and sets its age to kFreshAge.
  EXPECT_EQ(first->age, kFreshAge);
  EXPECT_EQ(data.gumpImageCache[7].get(), first);

  // Later lookups use the cached record, not the file.
  data.gumpFile = ByteSource::FromBytes(GumpData(1, 1, {{0x001F, 1}}));
  // The age is lowered by hand and the file replaced with a blue gump. DecodeGump must return the
  // cached white record without renewing its age, while GetGumpImage renews it.
  data.gumpImageCache[7]->age = 3;
  const DecodedImage* decoded = DecodeGump(data, 7);
  EXPECT_EQ(decoded, first);
  EXPECT_EQ(decoded->age, 3u);
  const DecodedImage* again = GetGumpImage(data, 7);
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->age, kFreshAge);
  EXPECT_EQ(again->colour.at(0, 0), kWhite);
}

TEST(GumpImageCache, PatchedEntryReadsVerdataAtThePatchOffsetAndSize) {
  TemporaryDirectory directory("gump-patch");
  // gumpart.mul holds a 2 x 2 blue gump at 0; verdata.mul a 3 x 1 red, white,
  // transparent gump at 100.
  ASSERT_TRUE(WriteBytes(directory / "gumpart.mul", GumpData(2, 2, {{0x001F, 4}})));
  Bytes verdata(100, 0xAB);
  const Bytes patch = GumpData(3, 1, {{0x7C00, 1}, {0x7FFF, 1}, {0, 1}});
  verdata.insert(verdata.end(), patch.begin(), patch.end());
  ASSERT_TRUE(WriteBytes(directory / "verdata.mul", verdata));

  ClientData data;
  ASSERT_TRUE(data.gumpFile.Open(directory / "gumpart.mul"));
  ASSERT_TRUE(data.patchFile.Open(directory / "verdata.mul"));
  // Gump 5 has the patch flag 1, so it is read from data.patchFile at offset 100 with the patch's
  // size. Gump 6 has flag 0 and is read from gumpart.mul.
  data.gumpIndex[5] = ImageEntry{100, static_cast<uint32_t>(patch.size()), 3, 1, 1};
  data.gumpIndex[6] = ImageEntry{0, 16, 2, 2, 0};

  const DecodedImage* patched = GetGumpImage(data, 5);
  ASSERT_NE(patched, nullptr);
  EXPECT_EQ(patched->width, 3u);
  EXPECT_EQ(patched->height, 1u);
  EXPECT_EQ(patched->colour.at(0, 0), 0xFF0000u);
  EXPECT_EQ(patched->colour.at(1, 0), kWhite);
  EXPECT_EQ(patched->mask.at(2, 0), kWhite);

  const DecodedImage* plain = GetGumpImage(data, 6);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->colour.at(1, 1), 0x0000FFu);
}

}  // namespace
