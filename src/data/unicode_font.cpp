/*
 * Reads a bitmap Unicode font and draws single lines of bordered text with it. Read maps each code
 * point to an index into a shared glyph list and derives the line height. MeasureUnicodeText sums
 * the advances. DrawUnicodeText takes its image size from that sum, stamps glyph bits into an ink
 * buffer, then paints the ink and a one-pixel black border around it.
 */
#include "data/unicode_font.h"

#include <algorithm>
#include <unordered_map>

#include "data/little_endian.h"

namespace {

// One 4-byte offset per code point at the start of the file: 0x10000 * 4 = 262144 bytes.
constexpr uint64_t kTableBytes = static_cast<uint64_t>(UnicodeFont::kCodeCount) * 4;
constexpr uint32_t kWhiteMask = 0x00FFFFFF;
constexpr char16_t kReplacement = 0xFFFD;

}  // namespace

UnicodeFont UnicodeFont::Read(ByteSource& file) {
  UnicodeFont font;
  font.slot_.assign(kCodeCount, -1);
  // A cut table reads as zeros past the end: those codes have no glyph.
  std::vector<uint8_t> table(kTableBytes);
  file.Seek(0);
  file.Read(table.data(), table.size());
  // A short read leaves the rest of `table` zero; the failure is cleared and not treated as an
  // error.
  file.ClearFailed();

  // Several codes may share one glyph record; read it once.
  std::unordered_map<uint32_t, int32_t> byOffset;
  int bottom = 0;
  for (int code = 0; code < kCodeCount; ++code) {
    const auto offset = static_cast<int32_t>(LoadU32(table.data() + code * 4));
    // Offsets into the table itself are as damaged as those past the end.
    if (offset <= 0 || static_cast<uint64_t>(offset) < kTableBytes) {
      continue;
    }
    const auto at = static_cast<uint32_t>(offset);
    // A failed offset is cached as -1 too, so each bad offset is read only once.
    if (const auto known = byOffset.find(at); known != byOffset.end()) {
      font.slot_[static_cast<std::size_t>(code)] = known->second;
      continue;
    }
    int32_t index = -1;
    uint8_t header[4] = {};
    if (file.ReadAt(at, header, sizeof header)) {
      UnicodeGlyph glyph;
      glyph.xOffset = static_cast<int8_t>(header[0]);
      glyph.yOffset = static_cast<int8_t>(header[1]);
      glyph.width = header[2];
      glyph.height = header[3];
      // For example, width 10 gives RowBytes 2, so height 12 needs 24 bytes; a zero width or
      // height needs no second read.
      glyph.bits.resize(static_cast<std::size_t>(glyph.RowBytes()) * glyph.height);
      if (glyph.bits.empty() || file.ReadAt(at + 4, glyph.bits.data(), glyph.bits.size())) {
        // Tracks the lowest glyph bottom below the pen; a glyph with yOffset 2 and height 10 ends
        // at 12.
        bottom = std::max(bottom, glyph.yOffset + glyph.height);
        index = static_cast<int32_t>(font.glyphs_.size());
        font.glyphs_.push_back(std::move(glyph));
      }
    }
    byOffset.emplace(at, index);
    font.slot_[static_cast<std::size_t>(code)] = index;
  }
  // Adds one border row above and one below: a bottom of 12 gives a line height of 14.
  font.lineHeight_ = font.glyphs_.empty() ? 0 : bottom + 2;
  return font;
}

const UnicodeGlyph* UnicodeFont::Find(char16_t code) const {
  if (slot_.empty()) {
    return nullptr;
  }
  const int32_t index = slot_[code];
  return index < 0 ? nullptr : &glyphs_[static_cast<std::size_t>(index)];
}

int UnicodeFont::Advance(char16_t code) const {
  // A glyph reaching left of the pen still advances 1: xOffset -3 and width 2 give max(0, -1) + 1
  // = 1.
  if (const UnicodeGlyph* glyph = Find(code)) {
    // One column beyond the glyph for the border it shares with the next.
    return std::max(0, glyph->xOffset + glyph->width) + 1;
  }
  return code == u' ' ? kSpaceWidth : 0;
}

std::u16string DecodeUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    int length = 0;
    uint32_t code = 0;
    uint32_t least = 0;
    if (lead < 0x80) {
      out.push_back(static_cast<char16_t>(lead));
      ++i;
      continue;
    }
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1Fu;
      least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0Fu;
      least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07u;
      least = 0x10000;
    } else {
      // A stray continuation byte, or a lead of 0xF8 and above, becomes one U+FFFD and consumes
      // only itself.
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Stops at the first byte that is not a continuation: E2 82 followed by 'A' yields one U+FFFD,
    // and the 'A' is decoded next.
    int taken = 1;
    while (taken < length && i + static_cast<std::size_t>(taken) < text.size() &&
           (static_cast<uint8_t>(text[i + static_cast<std::size_t>(taken)]) & 0xC0) == 0x80) {
      code =
          (code << 6) | (static_cast<uint8_t>(text[i + static_cast<std::size_t>(taken)]) & 0x3Fu);
      ++taken;
    }
    i += static_cast<std::size_t>(taken);
    const bool whole = taken == length;
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // Rejects overlong forms (C0 80 decodes to 0, below `least` 0x80) and surrogates. Because
    // `least` is 0x10000 for four bytes, it also rejects every four-byte sequence.
    out.push_back(whole && code >= least && code <= 0xFFFF && !surrogate
                      ? static_cast<char16_t>(code)
                      : kReplacement);
  }
  return out;
}

TextSize MeasureUnicodeText(const UnicodeFont& font, std::u16string_view text) {
  int pen = 0;
  for (const char16_t code : text) {
    pen += font.Advance(code);
  }
  // For example, one glyph with xOffset 0 and width 5 advances 6 and gives width 7: border column
  // 0, ink in columns 1 to 5, border column 6.
  if (pen == 0) {
    return {};
  }
  // The last glyph's right border lies in the column the pen ends on.
  return {pen + 1, font.LineHeight() > 0 ? font.LineHeight() : 2};
}

TextSize MeasureUnicodeText(const UnicodeFont& font, std::string_view utf8) {
  return MeasureUnicodeText(font, std::u16string_view(DecodeUtf8(utf8)));
}

DecodedImage DrawUnicodeText(const UnicodeFont& font, std::u16string_view text, uint32_t colour) {
  const TextSize size = MeasureUnicodeText(font, text);
  DecodedImage image;
  image.width = static_cast<uint32_t>(size.width);
  image.height = static_cast<uint32_t>(size.height);
  image.colour = Surface(size.width, size.height, 0);
  image.mask = Surface(size.width, size.height, kWhiteMask);
  if (size.width == 0) {
    UpdateOpacity(image);
    return image;
  }

  // All glyph pixels are collected first, so the border pass also sees ink from glyphs drawn
  // later.
  std::vector<uint8_t> ink(
      static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), 0);
  int pen = 0;
  for (const char16_t code : text) {
    if (const UnicodeGlyph* glyph = font.Find(code)) {
      const int left = pen + 1 + glyph->xOffset;
      const int top = 1 + glyph->yOffset;
      for (int y = 0; y < glyph->height; ++y) {
        for (int x = 0; x < glyph->width; ++x) {
          // contains() drops pixels pushed outside the image by negative offsets, which keeps the
          // index into `ink` in range.
          if (glyph->Set(x, y) && image.colour.contains(left + x, top + y)) {
            ink[static_cast<std::size_t>((top + y) * size.width + left + x)] = 1;
          }
        }
      }
    }
    pen += font.Advance(code);
  }

  const auto inked = [&](int x, int y) {
    return image.colour.contains(x, y) && ink[static_cast<std::size_t>(y * size.width + x)] != 0;
  };
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      if (inked(x, y)) {
        image.colour.at(x, y) = colour & 0x00FFFFFF;
        image.mask.at(x, y) = 0;
        continue;
      }
      bool edge = false;
      for (int dy = -1; dy <= 1 && !edge; ++dy) {
        for (int dx = -1; dx <= 1 && !edge; ++dx) {
          edge = inked(x + dx, y + dy);
        }
      }
      if (edge) {
        image.mask.at(x, y) = 0;  // black border: the colour stays 0
      }
    }
  }
  UpdateOpacity(image);
  return image;
}

DecodedImage DrawUnicodeText(const UnicodeFont& font, std::string_view utf8, uint32_t colour) {
  return DrawUnicodeText(font, std::u16string_view(DecodeUtf8(utf8)), colour);
}
