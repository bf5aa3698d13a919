#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sample_client/le_bytes.h"

// One glyph of a unifont*.mul drawn as text: a row a string, '#' for a set
// pixel and any other character for a clear one. The width is the longest
// row's length.
struct UnicodeGlyphPicture {
  int8_t xOffset = 0;
  int8_t yOffset = 0;
  std::vector<std::string> rows;
};

// The bytes of one glyph record: its four header bytes and its rows of bits,
// most significant bit first.
Bytes UnicodeGlyphBytes(const UnicodeGlyphPicture& glyph);

// unifont*.mul holding these glyphs, each code's record written once in code
// order after the offset table; every other code has offset 0.
Bytes UnicodeFontBytes(const std::map<char16_t, UnicodeGlyphPicture>& glyphs);

// The offset of `code`'s record in bytes made by UnicodeFontBytes.
uint32_t UnicodeGlyphOffset(const Bytes& font, char16_t code);
