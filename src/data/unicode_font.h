#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/byte_source.h"
#include "data/client_data.h"

// The Unicode font the client draws gump text with.
inline constexpr char kUnicodeFontFileName[] = "unifont1.mul";

// One glyph of a Unicode font: a one-bit picture placed at an offset from
// the pen. Rows hold ceil(width / 8) bytes each, the leftmost pixel in the
// most significant bit.
struct UnicodeGlyph {
  int8_t xOffset = 0;
  int8_t yOffset = 0;
  uint8_t width = 0;
  uint8_t height = 0;
  std::vector<uint8_t> bits;

  int RowBytes() const { return (width + 7) / 8; }
  bool Set(int x, int y) const {
    const uint8_t byte = bits[static_cast<std::size_t>(y * RowBytes() + x / 8)];
    return (byte & (0x80u >> (x % 8))) != 0;
  }
};

// A unifont*.mul read whole. Damage never fails the read: a glyph whose
// offset lies outside the file or whose bits are cut short is simply absent.
class UnicodeFont {
 public:
  static constexpr int kCodeCount = 0x10000;
  // The advance of a space when the font has no glyph for it; real fonts
  // often leave the space without one.
  static constexpr int kSpaceWidth = 8;

  static UnicodeFont Read(ByteSource& file);

  // nullptr when the font has no glyph for `code`.
  const UnicodeGlyph* Find(char16_t code) const;
  std::size_t glyphCount() const { return glyphs_.size(); }
  // The height of every line drawn with the font, borders included: the
  // lowest glyph bottom below the pen plus one border row above and below.
  // 0 for a font without glyphs.
  int LineHeight() const { return lineHeight_; }
  // How far the pen moves after `code`; 0 for a code point without a glyph
  // other than the space.
  int Advance(char16_t code) const;

 private:
  std::vector<int32_t> slot_;  // kCodeCount entries, -1 for no glyph
  std::vector<UnicodeGlyph> glyphs_;
  int lineHeight_ = 0;
};

// Code points of UTF-8 text. Malformed sequences and code points beyond the
// Basic Multilingual Plane become U+FFFD.
std::u16string DecodeUtf8(std::string_view text);

struct TextSize {
  int width = 0;
  int height = 0;
  bool operator==(const TextSize&) const = default;
};

// The size of one line as DrawUnicodeText draws it; 0 x 0 for a line that
// moves the pen nowhere.
TextSize MeasureUnicodeText(const UnicodeFont& font, std::u16string_view text);
TextSize MeasureUnicodeText(const UnicodeFont& font, std::string_view utf8);

// One line of text in `colour` (0x00RRGGBB) with a one-pixel black border
// around the glyph pixels (the eight neighbours of each). Glyph pixels sit
// one column right of the pen plus the glyph's x offset and one row below
// the top plus its y offset, so the border fits; parts of glyphs with
// negative offsets are cut off. The image has the size MeasureUnicodeText
// gives, with the mask convention of DecodedImage.
DecodedImage DrawUnicodeText(const UnicodeFont& font, std::u16string_view text, uint32_t colour);
DecodedImage DrawUnicodeText(const UnicodeFont& font, std::string_view utf8, uint32_t colour);
