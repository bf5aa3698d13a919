/*
 * Supplies the sample client's hue records and Unicode glyphs. SampleHueRecords runs twelve wheel
 * colours and eight shades through Ramp, then adds eight grey ramps. SampleUnicodeGlyphs turns
 * each printable character's ReadableLetter bit rows into '#'/'.' glyph pictures with Letter, and
 * builds the accented letters on top of those.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "sample_client/font_writer.h"
#include "sample_client/sample_client.h"
#include "sample_client/sample_painting.h"

namespace {

using namespace sample_painting;

// Twelve colour families round the colour wheel, eight shades each, then
// eight greys: every text hue 0 to 100 the designer offers has a record.
constexpr std::array<const char*, 12> kFamilies = {"Red",   "Orange", "Yellow",  "Lime",
                                                   "Green", "Jade",   "Cyan",    "Azure",
                                                   "Blue",  "Violet", "Magenta", "Rose"};
// Shade s reaches Ramp as (s + 1) / 8, so Dusk gets 0.125 and Pale 1.0.
constexpr std::array<const char*, 8> kShades = {"Dusk",  "Dark",   "Deep",  "Rich",
                                                "Clear", "Bright", "Light", "Pale"};

// Each channel is a cosine bump, the three a third of a turn apart, clamped before scaling to 255:
// turn 0 gives (255, 0, 0); turn 1/12 gives red 255, green 255 * 0.5 = 127.5 and blue 0.
Rgb WheelColour(double turn) {
  const auto channel = [turn](double offset) {
    const double angle = 2.0 * kPi * (turn - offset);
    return 255.0 * std::clamp(0.5 + std::cos(angle), 0.0, 1.0);
  };
  return {channel(0.0), channel(1.0 / 3.0), channel(2.0 / 3.0)};
}

// Colour i of a ramp runs from near black through `colour` (about colour 16)
// towards white, less or more of it by the shade.
HueRecord Ramp(Rgb colour, double shade, std::string name) {
  HueRecord record;
  for (std::size_t i = 0; i < kHueRecordColours; ++i) {
    // t runs from 0 to 1 over the record. The first half scales the colour up from black to full
    // strength times light, and the second half blends it with white by up to shade. For Pale
    // (shade 1) the last colour is pure white; for Dusk (shade 0.125) the colour peaks at 0.34375
    // of its strength and gets at most an eighth of white.
    const double t = static_cast<double>(i) / (kHueRecordColours - 1);
    const double light = 0.25 + 0.75 * shade;
    const Rgb base = Scale(colour, std::min(1.0, 2.0 * t) * light);
    record.colours[i] = ToClient(Mix(base, Hex(0xFFFFFF), std::max(0.0, 2.0 * t - 1.0) * shade));
  }
  record.tableStart = record.colours.front();
  record.tableEnd = record.colours.back();
  record.name = std::move(name);
  return record;
}

// Each row byte holds five columns with bit 4 leftmost, so 0b10001 becomes "#...#"; the yOffset of
// 2 matches the space glyph's.
UnicodeGlyphPicture Letter(const std::array<uint8_t, 7>& rows) {
  UnicodeGlyphPicture glyph;
  glyph.yOffset = 2;
  for (const uint8_t bits : rows) {
    std::string row;
    for (int x = 4; x >= 0; --x) {
      row += ((bits >> x) & 1) != 0 ? '#' : '.';
    }
    glyph.rows.push_back(row);
  }
  return glyph;
}

// A lower-case letter with an accent in its two empty top rows.
UnicodeGlyphPicture Accented(char base, std::array<std::string, 2> accent) {
  // ReadableLetter's result is dereferenced unchecked, so base must be a character it draws.
  UnicodeGlyphPicture glyph = Letter(*ReadableLetter(static_cast<char32_t>(base)));
  glyph.rows[0] = accent[0];
  glyph.rows[1] = accent[1];
  return glyph;
}

}  // namespace

// Records come family by family, so record f * 8 + s is shade s of family f; the 96 coloured
// records are followed by the 8 greys, 104 in all.
std::vector<HueRecord> SampleHueRecords() {
  std::vector<HueRecord> records;
  for (std::size_t f = 0; f < kFamilies.size(); ++f) {
    const Rgb colour = WheelColour(static_cast<double>(f) / kFamilies.size());
    for (std::size_t s = 0; s < kShades.size(); ++s) {
      records.push_back(Ramp(colour, static_cast<double>(s + 1) / kShades.size(),
                             std::string(kShades[s]) + " " + kFamilies[f]));
    }
  }
  for (std::size_t s = 0; s < kShades.size(); ++s) {
    records.push_back(Ramp(Hex(0xA0A0A0), static_cast<double>(s + 1) / kShades.size(),
                           std::string(kShades[s]) + " Grey"));
  }
  return records;
}

std::map<char16_t, UnicodeGlyphPicture> SampleUnicodeGlyphs() {
  std::map<char16_t, UnicodeGlyphPicture> glyphs;
  // The space has a glyph without ink, narrower than a missing one's advance.
  glyphs[u' '] = {0, 2, {"..."}};
  for (char32_t code = 33; code <= 126; ++code) {
    glyphs[static_cast<char16_t>(code)] = Letter(*ReadableLetter(code));
  }
  const std::array<std::string, 2> acute = {"...#.", "..#.."};
  const std::array<std::string, 2> grave = {".#...", "..#.."};
  const std::array<std::string, 2> circumflex = {"..#..", ".#.#."};
  const std::array<std::string, 2> diaeresis = {".#.#.", "....."};
  const std::array<std::string, 2> tilde = {".#.#.", "#.#.."};
  glyphs[u'\u00E0'] = Accented('a', grave);
  glyphs[u'\u00E2'] = Accented('a', circumflex);
  glyphs[u'\u00E4'] = Accented('a', diaeresis);
  glyphs[u'\u00E8'] = Accented('e', grave);
  glyphs[u'\u00E9'] = Accented('e', acute);
  glyphs[u'\u00EA'] = Accented('e', circumflex);
  glyphs[u'\u00F1'] = Accented('n', tilde);
  glyphs[u'\u00F6'] = Accented('o', diaeresis);
  glyphs[u'\u00FC'] = Accented('u', diaeresis);
  // The cedilla keeps c's seven rows and adds an eighth below them for the hook.
  UnicodeGlyphPicture cedilla = Letter(*ReadableLetter(U'c'));
  cedilla.rows.push_back("..#..");
  glyphs[u'\u00E7'] = cedilla;
  return glyphs;
}
