/*
 * Tests the font atlas that GetFontAtlas builds, one per text hue, from the text font in the font
 * file and keeps in the fontAtlasCache slot for that hue. The fixture writes a font with glyphs of
 * chosen sizes and pixel values, wrapped by FontFileWithTextFont so that it is read as the text
 * font. The tests then check the pieces of each atlas. The colour and mask surfaces show which
 * pixels are opaque and what colour they take. glyphX, glyphWidth and glyphHeight give the layout
 * of glyphs side by side. Key pixels are the only ones that change with the hue. Other tests check
 * how lookups reuse and age cached atlases, and that a damaged file yields no atlas.
 */
#include "data/font_atlas.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "sample_client/font_writer.h"

namespace {

// kWhite is the mask value for a transparent pixel; 0 means opaque. kKeyHigh is the key value with
// bit 15 set, which is still read as the key.
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint16_t kKey = hueKeyValue;
constexpr uint16_t kKeyHigh = hueKeyValue | 0x8000;

// Glyph 0 is 3 x 3 with one value of each kind, glyph 1 has width 0, glyph 2
// (2 x 6, green) is the tallest, glyph 3 (2 x 3, all key) is 3 rows shorter,
// and the rest are single dark grey pixels.
ClientFont FixtureFont() {
  // Every glyph starts 1 x 1 of 0x0421. Each 5-bit channel is 1, which scales to 1 * 255 / 31 = 8,
  // giving the Rgb(8, 8, 8) checked in the layout test.
  ClientFont font = UniformFont(1, 1, 0x0421);
  font.glyphs[0] = SolidGlyph(3, 3, 0);
  font.glyphs[0].pixels = {kKey, kKeyHigh, 0x8000, 0x0000, 0x7FFF, 0x001F, 0x4210, 0xFFFF, 0x7C00};
  font.glyphs[1] = SolidGlyph(0, 5, 0x7FFF);
  font.glyphs[2] = SolidGlyph(2, 6, 0x03E0);
  font.glyphs[3] = SolidGlyph(2, 3, kKey);
  return font;
}

// Atlas columns and rows of the fixture's key pixels.
const std::set<std::pair<int, int>> kKeyPixels = {{0, 0}, {1, 0}, {5, 0}, {6, 0},
                                                  {5, 1}, {6, 1}, {5, 2}, {6, 2}};

// Only the font file is set, which is all the atlas builder reads in these tests.
std::unique_ptr<ClientData> DataWith(Bytes fontFile) {
  auto data = std::make_unique<ClientData>();
  data->fontFile = ByteSource::FromBytes(std::move(fontFile));
  return data;
}

std::unique_ptr<ClientData> FixtureData() {
  return DataWith(FontFileWithTextFont(FixtureFont()));
}

// A mask value of 0 means the pixel is drawn.
bool Opaque(const FontAtlas& atlas, int x, int y) {
  return atlas.mask.at(x, y) == 0;
}

uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) {
  return (red << 16) | (green << 8) | blue;
}

TEST(FontAtlasHues, KeyPixelsTakeTheHueColour) {
  struct Case {
    uint16_t hue;
    uint32_t red, green, blue;
  };
  const Case cases[] = {
      {0, 0, 0, 0}, {1, 0, 0, 176}, {36, 176, 16, 0}, {57, 159, 224, 0}, {100, 143, 175, 239},
  };
  auto data = FixtureData();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hue);
    // textHues is stored with red in the low byte, while atlas colours put red in the high byte,
    // so the two layouts are checked separately.
    EXPECT_EQ(textHues[c.hue], c.red | (c.green << 8) | (c.blue << 16)) << "COLORREF";
    const FontAtlas* atlas = GetFontAtlas(*data, c.hue);
    ASSERT_NE(atlas, nullptr);
    for (auto [x, y] : kKeyPixels) {
      EXPECT_EQ(atlas->colour.at(x, y), Rgb(c.red, c.green, c.blue)) << x << "," << y;
      EXPECT_TRUE(Opaque(*atlas, x, y));
    }
  }
}

TEST(FontAtlasHues, HueAbove100GivesNone) {
  auto data = FixtureData();
  for (uint16_t hue : {uint16_t{101}, uint16_t{65535}}) {
    // Hues above 100 have no atlas, whether looked up or built directly.
    EXPECT_EQ(GetFontAtlas(*data, hue), nullptr) << hue;
    EXPECT_EQ(BuildFontAtlas(*data, hue), nullptr) << hue;
  }
}

TEST(FontAtlasPixels, ValuesBecomeColourAndMask) {
  struct Case {
    int x, y;
    const char* value;
    uint32_t colour;  // 0 with `opaque` false: transparent
    bool opaque;
  };
  // Only the low 15 bits decide, so 0x8000 is as transparent as 0x0000 and 0xFFFF is as white as
  // 0x7FFF. Channels scale as value * 255 / 31, so 16 gives 131 and 31 gives 255.
  const Case cases[] = {
      {0, 0, "key", Rgb(143, 175, 239), true},
      {1, 0, "key with bit 15", Rgb(143, 175, 239), true},
      {2, 0, "0x8000", 0, false},
      {0, 1, "0x0000", 0, false},
      {1, 1, "0x7FFF", Rgb(255, 255, 255), true},
      {2, 1, "0x001F", Rgb(0, 0, 255), true},
      {0, 2, "0x4210", Rgb(131, 131, 131), true},
      {1, 2, "0xFFFF", Rgb(255, 255, 255), true},
      {2, 2, "0x7C00", Rgb(255, 0, 0), true},
  };
  auto data = FixtureData();
  const FontAtlas* atlas = GetFontAtlas(*data, 100);
  ASSERT_NE(atlas, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(atlas->colour.at(c.x, c.y), c.colour);
    EXPECT_EQ(atlas->mask.at(c.x, c.y), c.opaque ? 0U : kWhite);
  }
  for (int y = 0; y < atlas->mask.height(); ++y) {
    for (int x = 0; x < atlas->mask.width(); ++x) {
      const uint32_t mask = atlas->mask.at(x, y);
      ASSERT_TRUE(mask == 0 || mask == kWhite) << x << "," << y;
      if (mask == kWhite) {
        ASSERT_EQ(atlas->colour.at(x, y), 0U) << "black where transparent at " << x << "," << y;
      }
    }
  }
}

TEST(FontAtlasLayout, GlyphsStandSideBySideFromColumnZero) {
  auto data = FixtureData();
  const FontAtlas* atlas = GetFontAtlas(*data, 0);
  ASSERT_NE(atlas, nullptr);
  // Widths run 3, 0, 2, 2, then 1 for each of the other 220 glyphs, which gives 3 + 0 + 2 + 2 +
  // 220 = 227 columns. The height of 6 comes from glyph 2. Glyph 1 is 5 tall but has width 0.
  EXPECT_EQ(atlas->glyphX[0], 0U);
  EXPECT_EQ(atlas->glyphWidth[1], 0U);
  EXPECT_EQ(atlas->glyphHeight[1], 5U);
  EXPECT_EQ(atlas->glyphX[1], 3U);
  EXPECT_EQ(atlas->glyphX[2], 3U) << "a glyph of width 0 takes no columns";
  EXPECT_EQ(atlas->glyphX[3], 5U);
  EXPECT_EQ(atlas->glyphX[4], 7U);
  for (uint32_t i = 0; i + 1 < kGlyphCount; ++i) {
    ASSERT_EQ(atlas->glyphX[i + 1], atlas->glyphX[i] + atlas->glyphWidth[i]) << i;
  }
  EXPECT_EQ(atlas->glyphX[223] + atlas->glyphWidth[223], atlas->atlasWidth);
  EXPECT_EQ(atlas->atlasWidth, 227U);
  EXPECT_EQ(atlas->atlasHeight, 6U);
  EXPECT_EQ(atlas->colour.width(), 227);
  EXPECT_EQ(atlas->colour.height(), 6);
  EXPECT_EQ(atlas->mask.width(), 227);
  EXPECT_EQ(atlas->mask.height(), 6);
}

TEST(FontAtlasLayout, RowsBelowAShorterGlyphAreTransparent) {
  auto data = FixtureData();
  const FontAtlas* atlas = GetFontAtlas(*data, 0);
  ASSERT_NE(atlas, nullptr);
  // Columns 3 and 4 are glyph 2, 5 and 6 are glyph 3, and 7 is the first 1 x 1 glyph.
  for (int y = 0; y < 6; ++y) {
    SCOPED_TRACE(y);
    for (int x : {3, 4}) {
      EXPECT_TRUE(Opaque(*atlas, x, y)) << "the tallest glyph fills every row";
      EXPECT_EQ(atlas->colour.at(x, y), Rgb(0, 255, 0));
    }
    for (int x : {5, 6}) {
      EXPECT_EQ(Opaque(*atlas, x, y), y < 3) << "glyph of 3 rows, column " << x;
    }
    EXPECT_EQ(Opaque(*atlas, 7, y), y == 0) << "glyph of 1 row";
  }
  EXPECT_EQ(atlas->colour.at(7, 0), Rgb(8, 8, 8));
}

TEST(FontAtlasHues, HuesShareGeometryAndDifferOnlyInKeyPixels) {
  auto data = FixtureData();
  // Two hues get separate atlases whose layout, mask and non-key pixels are identical.
  const FontAtlas* a = GetFontAtlas(*data, 7);
  const FontAtlas* b = GetFontAtlas(*data, 93);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a, b);
  EXPECT_EQ(a->glyphX, b->glyphX);
  EXPECT_EQ(a->glyphWidth, b->glyphWidth);
  EXPECT_EQ(a->glyphHeight, b->glyphHeight);
  EXPECT_EQ(a->atlasWidth, b->atlasWidth);
  EXPECT_EQ(a->atlasHeight, b->atlasHeight);
  std::set<std::pair<int, int>> differing;
  for (int y = 0; y < a->colour.height(); ++y) {
    for (int x = 0; x < a->colour.width(); ++x) {
      ASSERT_EQ(a->mask.at(x, y), b->mask.at(x, y)) << x << "," << y;
      if (a->colour.at(x, y) != b->colour.at(x, y)) {
        differing.insert({x, y});
      }
    }
  }
  EXPECT_EQ(differing, kKeyPixels);
}

TEST(FontAtlasCache, LookupsShareOneAtlasPerHueAndRenewItsAge) {
  auto data = FixtureData();
  const FontAtlas* first = GetFontAtlas(*data, 5);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(data->fontAtlasCache[5].get(), first);
  EXPECT_EQ(first->age, kFreshAge);

  // The age is set away from kFreshAge so the next two calls show which of them resets it.
  data->fontAtlasCache[5]->age = 3;
  EXPECT_EQ(BuildFontAtlas(*data, 5), first);
  EXPECT_EQ(first->age, 3U) << "building over a filled slot leaves its age";
  EXPECT_EQ(GetFontAtlas(*data, 5), first);
  EXPECT_EQ(first->age, kFreshAge) << "every lookup renews the age";

  // Another hue gets its own slot and its own atlas.
  EXPECT_EQ(data->fontAtlasCache[6], nullptr);
  EXPECT_NE(GetFontAtlas(*data, 6), first);
}

TEST(FontAtlasDamagedFile, GivesNoAtlas) {
  const Bytes whole = FontFileWithTextFont(FixtureFont());
  // The text font is the last part of the file, so its start is the whole size minus the size of a
  // file holding only that font.
  const std::size_t textFontStart = whole.size() - FontFileBytes({FixtureFont()}).size();
  auto cut = [&](std::size_t size) { return Bytes(whole.data(), whole.data() + size); };
  // Each glyph claims 255 x 255 from a 3-byte header but is followed by no pixel data.
  Bytes hugeGlyphs = cut(textFontStart + 1);
  for (uint32_t i = 0; i < kGlyphCount; ++i) {
    hugeGlyphs.insert(hugeGlyphs.end(), {255, 255, 0});
  }
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"empty file", {}},
      {"three fonts", cut(textFontStart)},
      {"only the header byte of font 3", cut(textFontStart + 1)},
      {"cut inside the first glyph", cut(textFontStart + 1 + 3 + 4)},
      {"cut inside the last glyph", cut(whole.size() - 1)},
      {"255 x 255 glyphs without pixels", hugeGlyphs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto data = DataWith(c.bytes);
    EXPECT_EQ(GetFontAtlas(*data, 0), nullptr);
    EXPECT_EQ(GetFontAtlas(*data, 100), nullptr);
    // A failed build leaves the cache slot empty.
    EXPECT_EQ(data->fontAtlasCache[0], nullptr);
  }
  EXPECT_NE(GetFontAtlas(*DataWith(whole), 0), nullptr) << "the uncut file is whole";
}

TEST(FontAtlasDamagedFile, EarlierFailedReadDoesNotSpoilTheBuild) {
  auto data = FixtureData();
  // Reading one byte at the end leaves the stream failed. The build must still succeed from that
  // state.
  data->fontFile.Seek(data->fontFile.size());
  data->fontFile.ReadU8();
  ASSERT_TRUE(data->fontFile.failed());
  EXPECT_NE(GetFontAtlas(*data, 0), nullptr);
}

TEST(ReadableFont, DrawsLettersInTheHueWithADarkOutline) {
  auto data = DataWith(FontFileWithTextFont(ReadableFont()));
  const FontAtlas* atlas = GetFontAtlas(*data, 100);
  ASSERT_NE(atlas, nullptr);
  // Space is 4 columns wide and fully transparent. 'I' is 8 wide: its bar and stem take the hue
  // 100 colour, with a Rgb(16, 16, 16) outline beside them and a transparent last column for
  // spacing.
  EXPECT_EQ(atlas->atlasHeight, 9U);
  EXPECT_EQ(atlas->glyphWidth[0], 4U) << "space";
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_FALSE(Opaque(*atlas, x, y)) << "space is empty at " << x << "," << y;
    }
  }
  // 'I': top row .###. drawn one pixel in from the cell's edge.
  const auto x0 = static_cast<int>(atlas->glyphX['I' - 32]);
  EXPECT_EQ(atlas->glyphWidth['I' - 32], 8U);
  EXPECT_EQ(atlas->colour.at(x0 + 1, 1), Rgb(16, 16, 16)) << "outline left of the bar";
  for (int x = x0 + 2; x <= x0 + 4; ++x) {
    EXPECT_EQ(atlas->colour.at(x, 1), Rgb(143, 175, 239));
  }
  EXPECT_EQ(atlas->colour.at(x0 + 3, 4), Rgb(143, 175, 239)) << "the stem";
  EXPECT_FALSE(Opaque(*atlas, x0 + 1, 4)) << "away from the stroke";
  for (int y = 0; y < 9; ++y) {
    EXPECT_FALSE(Opaque(*atlas, x0 + 7, y)) << "spacing column";
  }
}

}  // namespace
