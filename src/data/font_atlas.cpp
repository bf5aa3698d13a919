#include "data/font_atlas.h"

#include <memory>
#include <new>
#include <vector>

#include "data/little_endian.h"
#include "raster/colour.h"
#include "raster/raster_ops.h"

namespace {

constexpr uint32_t Ref(uint32_t red, uint32_t green, uint32_t blue) {
  return red | (green << 8) | (blue << 16);
}

// The widened colour of every 15-bit value, made once: a glyph pixel then
// costs one table read.
const std::array<uint32_t, kClientColourBits + 1>& WidenedColours() {
  static const std::array<uint32_t, kClientColourBits + 1> table = [] {
    std::array<uint32_t, kClientColourBits + 1> colours{};
    for (uint32_t value = 0; value < colours.size(); ++value) {
      colours[value] = WidenPixel(static_cast<uint16_t>(value));
    }
    return colours;
  }();
  return table;
}

// Moves past one glyph record whose width and height were just read: the
// byte that is not used, then the pixels.
void SkipGlyphBody(ByteSource& file, uint32_t width, uint32_t height) {
  file.Skip((kGlyphHeaderSize - 2) + 2ULL * width * height);
}

void SkipFont(ByteSource& file) {
  file.Skip(kFontHeaderSize);
  for (uint32_t i = 0; i < kGlyphCount; ++i) {
    const uint32_t width = file.ReadU8();
    const uint32_t height = file.ReadU8();
    SkipGlyphBody(file, width, height);
  }
}

}  // namespace

uint32_t CountFonts(ByteSource& file) {
  file.ClearFailed();
  file.Seek(0);
  uint32_t fonts = 0;
  while (file.position() < file.size()) {
    SkipFont(file);
    if (file.failed() || file.position() > file.size()) {
      break;
    }
    ++fonts;
  }
  file.ClearFailed();
  return fonts;
}

// Hue 0, then five hues a line.
// clang-format off
const std::array<uint32_t, kHueCount> textHues = {
    Ref(0, 0, 0),
    Ref(0, 0, 176), Ref(0, 0, 224), Ref(48, 48, 224), Ref(96, 96, 239), Ref(143, 143, 239),
    Ref(63, 0, 176), Ref(79, 0, 224), Ref(111, 48, 224), Ref(143, 96, 239), Ref(175, 143, 239),
    Ref(111, 0, 176), Ref(143, 0, 224), Ref(159, 48, 224), Ref(175, 96, 239), Ref(192, 143, 239),
    Ref(160, 0, 176), Ref(207, 0, 224), Ref(208, 48, 224), Ref(223, 96, 239), Ref(224, 143, 239),
    Ref(176, 0, 144), Ref(224, 0, 176), Ref(224, 48, 191), Ref(239, 96, 207), Ref(239, 143, 208),
    Ref(176, 0, 95), Ref(224, 0, 112), Ref(224, 48, 144), Ref(239, 96, 160), Ref(239, 143, 191),
    Ref(176, 0, 47), Ref(224, 0, 48), Ref(224, 48, 95), Ref(239, 96, 128), Ref(239, 143, 160),
    Ref(176, 16, 0), Ref(224, 31, 0), Ref(224, 79, 48), Ref(239, 112, 96), Ref(239, 159, 143),
    Ref(176, 79, 0), Ref(224, 96, 0), Ref(224, 128, 48), Ref(239, 144, 96), Ref(239, 176, 143),
    Ref(176, 128, 0), Ref(224, 159, 0), Ref(224, 175, 48), Ref(239, 191, 96), Ref(239, 207, 143),
    Ref(176, 176, 0), Ref(224, 224, 0), Ref(224, 224, 48), Ref(239, 239, 96), Ref(239, 239, 143),
    Ref(128, 176, 0), Ref(159, 224, 0), Ref(175, 224, 48), Ref(191, 239, 96), Ref(207, 239, 143),
    Ref(79, 176, 0), Ref(96, 224, 0), Ref(128, 224, 48), Ref(144, 239, 96), Ref(176, 239, 143),
    Ref(16, 176, 0), Ref(31, 224, 0), Ref(79, 224, 48), Ref(112, 239, 96), Ref(159, 239, 143),
    Ref(0, 176, 47), Ref(0, 224, 48), Ref(48, 224, 95), Ref(96, 239, 128), Ref(143, 239, 160),
    Ref(0, 176, 95), Ref(0, 224, 127), Ref(48, 224, 144), Ref(96, 239, 160), Ref(143, 239, 191),
    Ref(0, 176, 144), Ref(0, 224, 176), Ref(48, 224, 191), Ref(96, 239, 207), Ref(143, 239, 208),
    Ref(0, 160, 176), Ref(0, 207, 224), Ref(48, 208, 224), Ref(96, 223, 239), Ref(143, 224, 239),
    Ref(0, 111, 176), Ref(0, 143, 224), Ref(48, 159, 224), Ref(96, 175, 239), Ref(143, 192, 239),
    Ref(0, 63, 176), Ref(0, 79, 224), Ref(48, 111, 224), Ref(96, 143, 239), Ref(143, 175, 239),
};
// clang-format on

namespace {

// The atlas of font 3 in one hue; nullptr when the file does not hold the
// whole font.
std::unique_ptr<FontAtlas> ReadFontAtlas(ByteSource& file, uint16_t hue) {
  file.ClearFailed();
  file.Seek(0);
  for (uint32_t font = 0; font < kTextFont; ++font) {
    SkipFont(file);
  }
  file.Skip(kFontHeaderSize);
  const uint64_t firstGlyph = file.position();

  // The size fields are single bytes, so the strip is at most 224 * 255
  // columns by 255 rows however damaged the file is.
  auto atlas = std::make_unique<FontAtlas>();
  for (uint32_t i = 0; i < kGlyphCount; ++i) {
    const uint32_t width = file.ReadU8();
    const uint32_t height = file.ReadU8();
    atlas->glyphX[i] = atlas->atlasWidth;
    atlas->glyphWidth[i] = width;
    atlas->glyphHeight[i] = height;
    atlas->atlasWidth += width;
    if (height > atlas->atlasHeight) {
      atlas->atlasHeight = height;
    }
    SkipGlyphBody(file, width, height);
  }
  // A file too short for the whole font gives no atlas rather than a partial one.
  if (file.failed() || file.position() > file.size()) {
    return nullptr;
  }

  // One read of the whole font instead of one per value.
  std::vector<uint8_t> records(static_cast<std::size_t>(file.position() - firstGlyph));
  file.Seek(firstGlyph);
  if (!file.Read(records.data(), records.size())) {
    return nullptr;
  }

  const auto width = static_cast<int>(atlas->atlasWidth);
  const auto height = static_cast<int>(atlas->atlasHeight);
  atlas->colour = Surface(width, height, 0);
  atlas->mask = Surface(width, height, kWhite);

  const uint32_t keyColour = ColourFromColorRef(textHues[hue]);
  const std::array<uint32_t, kClientColourBits + 1>& widened = WidenedColours();
  std::size_t at = 0;
  for (uint32_t i = 0; i < kGlyphCount; ++i) {
    at += kGlyphHeaderSize;
    const uint32_t glyphWidth = atlas->glyphWidth[i];
    const uint32_t glyphHeight = atlas->glyphHeight[i];
    for (uint32_t r = 0; r < glyphHeight; ++r) {
      uint32_t* colourRow = atlas->colour.row(static_cast<int>(r)) + atlas->glyphX[i];
      uint32_t* maskRow = atlas->mask.row(static_cast<int>(r)) + atlas->glyphX[i];
      for (uint32_t c = 0; c < glyphWidth; ++c, at += 2) {
        const uint32_t value = LoadU16(records.data() + at) & kClientColourBits;
        // Free of branches on the value: glyph pixels alternate too irregularly to predict.
        // The widened colour of 0 is black, as a transparent pixel needs.
        const uint32_t colour = widened[value];
        colourRow[c] = value == hueKeyValue ? keyColour : colour;
        maskRow[c] = value == 0 ? kWhite : 0;
      }
    }
  }

  atlas->age = kFreshAge;
  return atlas;
}

}  // namespace

const FontAtlas* BuildFontAtlas(ClientData& data, uint16_t hue) {
  if (hue >= kHueCount) {
    return nullptr;
  }
  std::unique_ptr<FontAtlas>& slot = data.fontAtlasCache[hue];
  if (slot) {
    return slot.get();
  }
  // Memory running out gives no atlas, as a short file does; the next
  // lookup tries again.
  try {
    slot = ReadFontAtlas(data.fontFile, hue);
  } catch (const std::bad_alloc&) {
    slot.reset();
  }
  return slot.get();
}

const FontAtlas* GetFontAtlas(ClientData& data, uint16_t hue) {
  if (hue >= kHueCount) {
    return nullptr;
  }
  std::unique_ptr<FontAtlas>& slot = data.fontAtlasCache[hue];
  if (!slot && BuildFontAtlas(data, hue) == nullptr) {
    return nullptr;
  }
  slot->age = kFreshAge;
  return slot.get();
}
