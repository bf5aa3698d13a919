/*
 * Serialises glyph pictures into a unifont*.mul image: a table of 65536 32-bit offsets, then one
 * record per drawn code, made of header bytes followed by its bit rows.
 */
#include "sample_client/unicode_font_writer.h"

#include <algorithm>

#include "data/little_endian.h"

Bytes UnicodeGlyphBytes(const UnicodeGlyphPicture& glyph) {
  std::size_t width = 0;
  for (const std::string& row : glyph.rows) {
    width = std::max(width, row.size());
  }
  Bytes out;
  PutU8(out, static_cast<uint8_t>(glyph.xOffset));
  PutU8(out, static_cast<uint8_t>(glyph.yOffset));
  PutU8(out, static_cast<uint8_t>(width));
  PutU8(out, static_cast<uint8_t>(glyph.rows.size()));
  // Rows are padded to whole bytes: width 5 takes one byte per row, and a '#' at column 0 sets
  // 0x80.
  const std::size_t rowBytes = (width + 7) / 8;
  for (const std::string& row : glyph.rows) {
    const std::size_t start = out.size();
    out.resize(start + rowBytes, 0);
    for (std::size_t x = 0; x < row.size(); ++x) {
      if (row[x] == '#') {
        out[start + x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
      }
    }
  }
  return out;
}

Bytes UnicodeFontBytes(const std::map<char16_t, UnicodeGlyphPicture>& glyphs) {
  Bytes out(0x10000 * 4, 0);
  for (const auto& [code, glyph] : glyphs) {
    PutU32At(out, static_cast<std::size_t>(code) * 4, static_cast<uint32_t>(out.size()));
    const Bytes record = UnicodeGlyphBytes(glyph);
    out.insert(out.end(), record.begin(), record.end());
  }
  return out;
}

uint32_t UnicodeGlyphOffset(const Bytes& font, char16_t code) {
  // at() bounds-checks the entry's last byte before the read starts from its first.
  return LoadU32(&font.at(static_cast<std::size_t>(code) * 4 + 3) - 3);
}
