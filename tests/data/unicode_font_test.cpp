/*
 * Checks the Unicode font reader, the drawing and measuring of UTF-16 and UTF-8 text with it, and
 * the UTF-8 decoder. Most fonts are built from glyph pictures by the sample writer and read back
 * through ByteSource, so each test runs the real reader. One font is written byte by byte, so the
 * reader and the writer cannot share a bit-order mistake. Drawn images are turned into character
 * rows by Picture and compared whole, and each drawing is also checked against the measured size.
 */
#include "data/unicode_font.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "sample_client/unicode_font_writer.h"

namespace {

// Ink colour passed to every draw call; Picture reports a pixel as '#' only when its colour equals
// this and its mask is zero.
constexpr uint32_t kInk = 0x00C08040;

// Takes the bytes by value and moves them into the source, so callers may pass a temporary or a
// copy they still need.
UnicodeFont ReadFont(Bytes bytes) {
  ByteSource source = ByteSource::FromBytes(std::move(bytes));
  return UnicodeFont::Read(source);
}

// Round trip through the writer, so these tests also depend on the reader accepting exactly what
// the writer produces.
UnicodeFont FontOf(const std::map<char16_t, UnicodeGlyphPicture>& glyphs) {
  return ReadFont(UnicodeFontBytes(glyphs));
}

// The image as rows: '#' ink, 'b' black border, '.' transparent, '?' for a
// pixel that is none of them (a transparent pixel with colour, say).
std::vector<std::string> Picture(const DecodedImage& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.colour.height(); ++y) {
    std::string row;
    for (int x = 0; x < image.colour.width(); ++x) {
      const uint32_t colour = image.colour.at(x, y);
      const uint32_t mask = image.mask.at(x, y);
      // A mask of 0x00FFFFFF over black is see-through; a zero mask is opaque, and then only ink
      // or black is expected, so anything else shows up as '?' in a failed comparison.
      if (mask == 0x00FFFFFF && colour == 0) {
        row += '.';
      } else if (mask == 0 && colour == kInk) {
        row += '#';
      } else if (mask == 0 && colour == 0) {
        row += 'b';
      } else {
        row += '?';
      }
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(UnicodeFontTest, GlyphBitsAreReadMostSignificantBitFirst) {
  // Written by hand rather than by the writer, so a shared mistake in bit
  // order cannot pass: 10 pixels wide, two bytes a row.
  Bytes bytes(0x10000 * 4, 0);
  // The table holds one four-byte offset per UTF-16 code, 0x10000 * 4 bytes in all; B's entry
  // points just past the table, where its record is appended below.
  PutU32At(bytes, 'B' * 4, static_cast<uint32_t>(bytes.size()));
  // Header bytes are xOffset, yOffset, width and height, then rows of (10 + 7) / 8 = 2 bytes: 0x80
  // 0x40 sets pixels 0 and 9, and 0x01 0x80 sets pixels 7 and 8. The 0xFF xOffset must read back
  // as -1, so offsets are signed.
  for (const int value : {0xFF, 0x02, 10, 2, 0x80, 0x40, 0x01, 0x80}) {
    PutU8(bytes, static_cast<uint8_t>(value));
  }
  const UnicodeFont font = ReadFont(bytes);
  const UnicodeGlyph* glyph = font.Find(u'B');
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(glyph->xOffset, -1);
  EXPECT_EQ(glyph->yOffset, 2);
  EXPECT_EQ(glyph->width, 10);
  EXPECT_EQ(glyph->height, 2);
  std::vector<std::string> rows;
  for (int y = 0; y < glyph->height; ++y) {
    std::string row;
    for (int x = 0; x < glyph->width; ++x) {
      row += glyph->Set(x, y) ? '#' : '.';
    }
    rows.push_back(row);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"#........#", ".......##."}));
  // A's table entry was never set, so A has no glyph and the font counts only B.
  EXPECT_EQ(font.Find(u'A'), nullptr);
  EXPECT_EQ(font.glyphCount(), 1u);
}

// One drawing case: the name shown by SCOPED_TRACE, the glyphs the font is written from, the text
// to draw and the rows Picture must return.
struct DrawCase {
  const char* name;
  std::map<char16_t, UnicodeGlyphPicture> glyphs;
  std::u16string text;
  std::vector<std::string> expected;
};

// Widths follow from advance = xOffset + width + 1 for each glyph found, plus one closing border
// column: "AA" with the dot is 2 + 2 + 1 = 5, and "A A" without a space glyph is 2 + 8 + 2 + 1 =
// 13. Every line is as tall as the font's largest yOffset + height plus two border rows, and the
// border covers diagonal neighbours too, as the corners of the first case show.
TEST(UnicodeFontTest, DrawsGlyphsWithTheirOffsetsAndABlackBorder) {
  // A one-pixel glyph at the origin with advance 0 + 1 + 1 = 2, shared by most cases.
  const UnicodeGlyphPicture dot{0, 0, {"#"}};
  // In the clipped case the glyph advances -1 + 2 + 1 = 2, so the image is 3 wide; its first pixel
  // lands on column 0 in place of the border, and the border left of it falls outside the image.
  // The 10-wide glyph advances 11, giving 12 columns.
  const std::vector<DrawCase> cases = {
      {"border around every glyph pixel",
       {{u'A', {0, 0, {"#.#", ".#."}}}},
       u"A",
       {"bbbbb", "b#b#b", "bb#bb", ".bbb."}},
      {"x and y offsets move the glyph",
       {{u'A', {2, 1, {"#"}}}},
       u"A",
       {".....", "..bbb", "..b#b", "..bbb"}},
      {"neighbours share the border column between them",
       {{u'A', dot}},
       u"AA",
       {"bbbbb", "b#b#b", "bbbbb"}},
      {"a code without a glyph takes no room", {{u'A', dot}}, u"AzA", {"bbbbb", "b#b#b", "bbbbb"}},
      {"a space without a glyph is eight pixels wide",
       {{u'A', dot}},
       u"A A",
       {"bbb.......bbb", "b#b.......b#b", "bbb.......bbb"}},
      {"the font's own space glyph sets its width",
       {{u'A', dot}, {u' ', {0, 0, {".."}}}},
       u"A A",
       {"bbb..bbb", "b#b..b#b", "bbb..bbb"}},
      {"the tallest glyph sets the height of every line",
       {{u'A', dot}, {u'g', {0, 1, {"#", "#"}}}},
       u"A",
       {"bbb", "b#b", "bbb", "...", "..."}},
      {"glyphs of different heights share the top",
       {{u'A', dot}, {u'g', {0, 1, {"#", "#"}}}},
       u"gA",
       {"..bbb", "bbb#b", "b#bbb", "b#b..", "bbb.."}},
      {"a glyph reaching left of the line is cut off",
       {{u'A', {-1, 0, {"##"}}}},
       u"A",
       {"bbb", "##b", "bbb"}},
      {"a glyph wider than a byte",
       {{u'W', {0, 0, {"#........#"}}}},
       u"W",
       {"bbb......bbb", "b#b......b#b", "bbb......bbb"}},
  };
  for (const DrawCase& test : cases) {
    SCOPED_TRACE(test.name);
    const UnicodeFont font = FontOf(test.glyphs);
    const DecodedImage image = DrawUnicodeText(font, std::u16string_view(test.text), kInk);
    EXPECT_EQ(Picture(image), test.expected);
    // The measured size must equal the drawn size, and the image's own width and height must agree
    // with its colour and mask planes.
    const TextSize size = MeasureUnicodeText(font, std::u16string_view(test.text));
    EXPECT_EQ(image.width, static_cast<uint32_t>(size.width));
    EXPECT_EQ(image.height, static_cast<uint32_t>(size.height));
    EXPECT_EQ(image.colour.width(), size.width);
    EXPECT_EQ(image.mask.height(), size.height);
  }
}

TEST(UnicodeFontTest, MeasuresOneLine) {
  const UnicodeFont font =
      FontOf({{u'A', {0, 0, {"###"}}}, {u'i', {1, 2, {"#", "#", "#"}}}, {0x4E2D, {0, 0, {"#"}}}});
  struct Case {
    const char* text;
    TextSize expected;
  };
  // Advances: A 4, i 3, space 8, U+4E2D 2; the line is 7 rows (5 + border).
  const Case cases[] = {
      {"", {0, 0}},    {"A", {5, 7}},  {"Ai", {8, 7}},           {"A i", {16, 7}},
      {"  ", {17, 7}}, {"zz", {0, 0}}, {"\xE4\xB8\xAD", {3, 7}}, {"A\xE4\xB8\xAD", {7, 7}},
  };
  // Each width is the advances plus one border column: "A i" is 4 + 8 + 3 + 1 = 16, two spaces 8 +
  // 8 + 1 = 17. Text that takes no room at all, empty or only codes without glyphs, measures 0 x 0
  // rather than a lone border.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(MeasureUnicodeText(font, std::string_view(test.text)), test.expected);
  }
  // The line height belongs to the font, not to any text: 7 even though "zz" measures 0 high.
  EXPECT_EQ(font.LineHeight(), 7);
}

TEST(UnicodeFontTest, DrawsUtf8TextAsItsCodePoints) {
  // Both strings below hold A then U+4E2D, drawn 2 + 3 + 1 = 6 wide and 2 + 2 = 4 high, with the
  // border column between the glyphs shared.
  const UnicodeFont font = FontOf({{0x4E2D, {0, 0, {"#.", ".#"}}}, {u'A', {0, 0, {"#"}}}});
  const DecodedImage fromUtf8 = DrawUnicodeText(font, std::string_view("A\xE4\xB8\xAD"), kInk);
  const DecodedImage fromCodes = DrawUnicodeText(font, std::u16string_view(u"A\u4E2D"), kInk);
  EXPECT_EQ(Picture(fromUtf8), Picture(fromCodes));
  EXPECT_EQ(Picture(fromUtf8), (std::vector<std::string>{"bbbbb.", "b#b#bb", "bbbb#b", "...bbb"}));
}

TEST(UnicodeFontTest, DecodesUtf8WithinTheBasicPlane) {
  struct Case {
    const char* name;
    std::string text;
    std::u16string expected;
  };
  // Each bad sequence must become exactly one U+FFFD without swallowing the ASCII byte after it,
  // and a four-byte sequence becomes one U+FFFD rather than a surrogate pair. The split literal
  // stops 'b' from being read as part of the \xB8 hex escape.
  const Case cases[] = {
      {"ascii, two and three bytes", "A\xC3\xA9\xE4\xB8\xAD", u"A\u00E9\u4E2D"},
      {"beyond the basic plane", "a\xF0\x9F\x98\x80z", u"a\uFFFDz"},
      {"cut sequence at the end", "a\xC3", u"a\uFFFD"},
      {"cut sequence before ascii",
       "\xE4\xB8"
       "b",
       u"\uFFFDb"},
      {"overlong encoding", std::string("\xC0\x80", 2), u"\uFFFD"},
      {"surrogate", "\xED\xA0\x80", u"\uFFFD"},
      {"stray continuation byte", "\x80x", u"\uFFFDx"},
      {"invalid lead byte", "\xFFx", u"\uFFFDx"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(DecodeUtf8(test.text), test.expected);
  }
}

TEST(UnicodeFontTest, DamagedGlyphsAreAbsentAndTheRestStayReadable) {
  const std::map<char16_t, UnicodeGlyphPicture> glyphs = {{u'A', {0, 0, {"#", "#"}}},
                                                          {u'B', {0, 0, {"##"}}}};
  const Bytes whole = UnicodeFontBytes(glyphs);
  // The cases take B's record to be the last in the file, so cutting the file's end damages only
  // B.
  const uint32_t atB = UnicodeGlyphOffset(whole, u'B');
  struct Case {
    const char* name;
    Bytes bytes;
    bool hasA;
    bool hasB;
  };
  // Points one code's table entry at another offset and leaves every other byte as written.
  auto withOffset = [&](char16_t code, uint32_t offset) {
    Bytes bytes = whole;
    PutU32At(bytes, static_cast<std::size_t>(code) * 4, offset);
    return bytes;
  };
  // Keeps only the first size bytes of the whole file.
  auto cut = [&](std::size_t size) {
    return Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
  };
  // A's bad offsets lose only A: past the end, exactly at the end with no room for a header,
  // wrapping to 0xFFFFFFF0, or landing inside the 0x40000-byte table. A file cut to 0x20000 bytes
  // holds half the table and yields no glyph at all, even though A's entry lies in that half.
  const std::vector<Case> cases = {
      {"whole", whole, true, true},
      {"offset past the end", withOffset(u'A', static_cast<uint32_t>(whole.size()) + 100), false,
       true},
      {"offset at the very end", withOffset(u'A', static_cast<uint32_t>(whole.size())), false,
       true},
      {"negative offset", withOffset(u'A', 0xFFFFFFF0u), false, true},
      {"offset into the table", withOffset(u'A', 0x100), false, true},
      {"last glyph's bits cut", cut(whole.size() - 1), true, false},
      {"last glyph's header cut", cut(atB + 2), true, false},
      {"table cut", cut(0x20000), false, false},
      {"empty file", Bytes{}, false, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const UnicodeFont font = ReadFont(test.bytes);
    EXPECT_EQ(font.Find(u'A') != nullptr, test.hasA);
    EXPECT_EQ(font.Find(u'B') != nullptr, test.hasB);
    const DecodedImage image = DrawUnicodeText(font, std::u16string_view(u"AB"), kInk);
    // A advances 0 + 1 + 1 = 2 and B 0 + 2 + 1 = 3, plus one border column: 6 for the whole file,
    // and 0 when neither glyph is found.
    const int expectedWidth = (test.hasA ? 2 : 0) + (test.hasB ? 3 : 0);
    EXPECT_EQ(image.colour.width(), expectedWidth == 0 ? 0 : expectedWidth + 1);
  }
}

TEST(UnicodeFontTest, CodesSharingARecordShareTheGlyph) {
  Bytes bytes = UnicodeFontBytes({{u'A', {0, 0, {"#"}}}});
  // Both codes now lead to one record, and the reader must give back the same glyph object for
  // both, as the pointer comparison below requires.
  PutU32At(bytes, u'a' * 4, UnicodeGlyphOffset(bytes, u'A'));
  const UnicodeFont font = ReadFont(bytes);
  ASSERT_NE(font.Find(u'a'), nullptr);
  EXPECT_EQ(font.Find(u'a'), font.Find(u'A'));
  EXPECT_EQ(Picture(DrawUnicodeText(font, std::string_view("aA"), kInk)),
            (std::vector<std::string>{"bbbbb", "b#b#b", "bbbbb"}));
}

}  // namespace
