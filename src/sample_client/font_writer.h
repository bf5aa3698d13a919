#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/client_data.h"
#include "sample_client/le_bytes.h"

// One character record of fonts.mul: pixel values row by row from the top.
struct FontGlyph {
  uint8_t width = 0;
  uint8_t height = 0;
  std::vector<uint16_t> pixels;

  uint16_t& at(int x, int y) { return pixels.at(static_cast<std::size_t>(y * width + x)); }
};

// One font of fonts.mul: its header byte and 224 glyphs for the codes 32 to 255.
struct ClientFont {
  uint8_t header = 0;
  std::array<FontGlyph, kGlyphCount> glyphs{};
};

// The dark edge the readable font draws around its letters.
inline constexpr uint16_t kFontOutlineValue = 0x0842;

// fonts.mul holding these fonts in order.
Bytes FontFileBytes(const std::vector<ClientFont>& fonts);

// fonts.mul whose fourth font, the one the designer draws text with, is
// `textFont`; the three before it are filler of varied glyph sizes.
Bytes FontFileWithTextFont(const ClientFont& textFont);

// A glyph of one value throughout.
FontGlyph SolidGlyph(uint8_t width, uint8_t height, uint16_t value);

// A font whose every glyph is SolidGlyph(width, height, value).
ClientFont UniformFont(uint8_t width, uint8_t height, uint16_t value);

// A legible font: ASCII 33 to 126 as 5 x 7 letters in the hue key value with
// a one-pixel dark outline, 8 x 9 cells; the space is 4 pixels wide and
// empty; codes 127 to 255 show a hollow box.
ClientFont ReadableFont();

// The readable font's 5 x 7 letter of an ASCII code from 33 to 126: seven
// rows from the top, bit 4 the leftmost column; nothing for other codes.
std::optional<std::array<uint8_t, 7>> ReadableLetter(char32_t code);
