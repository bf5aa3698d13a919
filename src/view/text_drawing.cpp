/*
 * Draws the text of an HTML area in one of two faces, chosen per call behind the TextFace
 * interface. A UnicodeFace over the client's unicode font is used when client text is available;
 * otherwise an AtlasFace draws from font atlases coloured per text hue. DrawHtmlText lays the text
 * out with the face's advances, then draws it line by line, cutting everything to the clip. Bold
 * adds a second copy one pixel right, and underline adds a one-row rule on the line's last row.
 * ClientTextColour and NearestTextHue turn hue numbers into colours and colours into the nearest
 * text hue.
 */
#include "view/text_drawing.h"

#include <algorithm>
#include <vector>

#include "data/client_data.h"
#include "data/font_atlas.h"
#include "data/hues.h"
#include "data/unicode_font.h"
#include "document/text_encoding.h"
#include "raster/colour.h"

namespace {

// What a client text takes when its hue has no record.
constexpr uint32_t kNearBlack = 0x010101;

// The result may be empty, with left at or past right or top at or past bottom; the atlas blit
// checks for that before drawing.
TextClip Intersect(const TextClip& a, const TextClip& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// One face HTML text is drawn in.
class TextFace {
 public:
  virtual ~TextFace() = default;
  virtual int Advance(char32_t code) const = 0;
  virtual int LineHeight() const = 0;
  // The colour the face draws `colour` in.
  virtual uint32_t Ink(uint32_t colour) const = 0;
  // The glyph with its pen at (x, y) on a line starting at row y; italic
  // glyphs lean by shifting their upper rows right.
  virtual void Glyph(Surface& canvas, Coord x, Coord y, char32_t code, uint32_t colour, bool italic,
                     bool inverted, const TextClip& clip) const = 0;
};

// How far an italic row is pushed right: a column every four rows up from
// the line's bottom.
int ItalicShift(int row, int lineHeight) {
  // Rows count from the line's top: with a line height of 16, row 15 shifts 0, row 11 shifts 1 and
  // row 0 shifts 3.
  return (lineHeight - 1 - row) / 4;
}

class UnicodeFace final : public TextFace {
 public:
  explicit UnicodeFace(const UnicodeFont& font) : font_(font) {}

  int Advance(char32_t code) const override {
    // The font is indexed by 16-bit code units, so code points beyond 0xFFFF advance 0 and draw
    // nothing.
    return code > 0xFFFF ? 0 : font_.Advance(static_cast<char16_t>(code));
  }
  int LineHeight() const override { return font_.LineHeight(); }
  uint32_t Ink(uint32_t colour) const override { return colour & kColourBits; }

  void Glyph(Surface& canvas, Coord x, Coord y, char32_t code, uint32_t colour, bool italic,
             bool inverted, const TextClip& clip) const override {
    const UnicodeGlyph* glyph = code > 0xFFFF ? nullptr : font_.Find(static_cast<char16_t>(code));
    if (glyph == nullptr) {
      return;
    }
    // Placed as DrawUnicodeText places them, the border's room kept.
    const Coord left = x + 1 + glyph->xOffset;
    const Coord top = y + 1 + glyph->yOffset;
    const uint32_t ink = inverted ? ~colour & kColourBits : colour & kColourBits;
    for (int row = 0; row < glyph->height; ++row) {
      const Coord py = top + row;
      // The shift uses the pixel row relative to the line top, so the glyph's yOffset and the
      // border row are included in it.
      const Coord shift = italic ? ItalicShift(static_cast<int>(py - y), LineHeight()) : 0;
      for (int column = 0; column < glyph->width; ++column) {
        const Coord px = left + column + shift;
        if (glyph->Set(column, row) && px >= clip.left && px < clip.right && py >= clip.top &&
            py < clip.bottom) {
          SetPixel(canvas, px, py, ink);
        }
      }
    }
  }

 private:
  const UnicodeFont& font_;
};

class AtlasFace final : public TextFace {
 public:
  // Advances and line height come from the atlas of hue 0, fetched once; the glyphs themselves
  // come from the atlas of each colour's hue.
  explicit AtlasFace(ClientData& data) : data_(data), metrics_(GetFontAtlas(data, 0)) {}

  int Advance(char32_t code) const override {
    const int glyph = GlyphIndex(code);
    return metrics_ == nullptr || glyph < 0
               ? 0
               : static_cast<int>(metrics_->glyphWidth[static_cast<std::size_t>(glyph)]);
  }
  int LineHeight() const override {
    return metrics_ == nullptr ? 0 : static_cast<int>(metrics_->atlasHeight);
  }
  // Maps the colour to its nearest text hue and returns that hue's table colour, which is the
  // colour the atlas glyphs are drawn in.
  uint32_t Ink(uint32_t colour) const override {
    return ColourFromColorRef(textHues[HueOf(colour)]);
  }

  void Glyph(Surface& canvas, Coord x, Coord y, char32_t code, uint32_t colour, bool italic,
             bool inverted, const TextClip& clip) const override {
    const int glyph = GlyphIndex(code);
    const FontAtlas* atlas = GetFontAtlas(data_, HueOf(colour));
    if (atlas == nullptr || glyph < 0) {
      return;
    }
    const auto index = static_cast<std::size_t>(glyph);
    const Coord width = atlas->glyphWidth[index];
    const Coord height = atlas->glyphHeight[index];
    for (Coord row = 0; row < height; ++row) {
      const Coord shift = italic ? ItalicShift(static_cast<int>(row), LineHeight()) : 0;
      // Clips one glyph row at a time, since italic rows are shifted by different amounts; for
      // example x = 10, shift 1 and clip.left = 13 give a piece starting at 13 and a source column
      // of glyphX + 2.
      const TextClip piece = Intersect(clip, {x + shift, y + row, x + shift + width, y + row + 1});
      if (piece.left >= piece.right || piece.top >= piece.bottom) {
        continue;
      }
      BlitMaskedPixels(canvas, piece.left, piece.top, atlas->colour, atlas->mask,
                       atlas->glyphX[index] + (piece.left - x - shift), row,
                       piece.right - piece.left, 1, inverted);
    }
  }

 private:
  static int GlyphIndex(char32_t code) {
    const uint8_t byte = EncodeWindows1252(code);
    // Characters are encoded to Windows-1252, and the atlas starts at byte 32: 'A' (65) is glyph
    // 33, and control bytes have no glyph.
    return byte < 32 ? -1 : byte - 32;
  }

  // Runs of one colour are the rule: the last colour's hue is kept.
  uint16_t HueOf(uint32_t colour) const {
    // The mutable cache lets a const face remember the last colour and its hue, so a run of one
    // colour scans the hue table only once.
    if (colour != lastColour_) {
      lastColour_ = colour;
      lastHue_ = NearestTextHue(colour);
    }
    return lastHue_;
  }

  ClientData& data_;
  const FontAtlas* metrics_;
  mutable uint32_t lastColour_ = 0;
  mutable uint16_t lastHue_ = NearestTextHue(0);
};

}  // namespace

std::optional<uint32_t> ClientTextColour(const ClientData& data, int32_t hue) {
  if (!data.hues) {
    return std::nullopt;
  }
  const HueRecord* record = hue < 0 ? nullptr : data.hues->Find(static_cast<uint32_t>(hue));
  if (record == nullptr) {
    return kNearBlack;
  }
  return WidenPixel(record->colours[kHueTextColour]);
}

bool ClientTextAvailable(const ClientData& data, bool wanted) {
  return wanted && data.hues && data.unicodeFont;
}

uint16_t NearestTextHue(uint32_t colour) {
  const auto channel = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
  uint16_t best = 0;
  // -1 marks that there is no candidate yet; the strict comparison keeps the lowest hue number
  // among equally near ones.
  int bestDistance = -1;
  for (uint16_t hue = 0; hue < kHueCount; ++hue) {
    const uint32_t candidate = ColourFromColorRef(textHues[hue]);
    int distance = 0;
    for (const int shift : {0, 8, 16}) {
      const int d = channel(candidate, shift) - channel(colour, shift);
      distance += d * d;
    }
    if (bestDistance < 0 || distance < bestDistance) {
      best = hue;
      bestDistance = distance;
    }
  }
  return best;
}

void DrawHtmlText(Surface& canvas, ClientData& data, bool clientText, std::u32string_view text,
                  Coord x, Coord y, int width, uint32_t colour, bool inverted,
                  const TextClip& clip) {
  // Both faces are optional locals, so the chosen one lives on the stack for this call only, and
  // face points into whichever one was built.
  std::optional<UnicodeFace> unicodeFace;
  std::optional<AtlasFace> atlasFace;
  const TextFace* face = nullptr;
  if (ClientTextAvailable(data, clientText)) {
    face = &unicodeFace.emplace(*data.unicodeFont);
  } else {
    face = &atlasFace.emplace(data);
  }
  const int lineHeight = face->LineHeight();
  // A face with no line height, such as an AtlasFace without its hue-0 atlas, draws nothing.
  if (lineHeight <= 0) {
    return;
  }
  const std::vector<HtmlLine> lines =
      LayOutHtml(text, width, colour, [face](char32_t code) { return face->Advance(code); });
  Coord top = y;
  for (const HtmlLine& line : lines) {
    // Lines are stacked by line height, so once a line starts at or below the clip's bottom, no
    // later line can show.
    if (top >= clip.bottom) {
      break;
    }
    // Centred lines are offset by half the spare width, never by a negative amount: a width of 200
    // and a 150-pixel line start 25 pixels to the right.
    const Coord left = x + (line.centred ? std::max(0, (width - line.width) / 2) : 0);
    for (const HtmlGlyph& glyph : line.glyphs) {
      const Coord pen = left + glyph.x;
      const HtmlStyle& style = glyph.style;
      face->Glyph(canvas, pen, top, glyph.code, style.colour, style.italic, inverted, clip);
      if (style.bold) {
        face->Glyph(canvas, pen + 1, top, glyph.code, style.colour, style.italic, inverted, clip);
      }
      if (style.underline) {
        // The rule spans the glyph's advance plus the bold copy's extra column, and it lies on the
        // line's bottom row.
        const int advance = face->Advance(glyph.code) + (style.bold ? 1 : 0);
        const TextClip rule =
            Intersect(clip, {pen, top + lineHeight - 1, pen + advance, top + lineHeight});
        const uint32_t ink = face->Ink(style.colour);
        FillRect(canvas, rule.left, rule.top, rule.right, rule.bottom,
                 (inverted ? ~ink : ink) & kColourBits);
      }
    }
    top += lineHeight;
  }
}
