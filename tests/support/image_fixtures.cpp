/*
 * Turns text pictures into decoded images and font atlases and puts them straight into a
 * ClientData's indexes and caches, so view tests can draw exact pixels without reading any files.
 * Each character is one pixel. A '.' leaves colour 0 and mask 0xFFFFFF, and any other character
 * gets its palette colour with mask 0. Images are stamped with kFreshAge.
 */
#include "support/image_fixtures.h"

#include <memory>

// The palette is built once on the first call. PictureColour uses at(), so a character missing
// from the table throws std::out_of_range instead of drawing some colour.
const std::map<char, uint32_t>& PictureColours() {
  static const std::map<char, uint32_t> colours = {
      {'#', 0x000000}, {'r', 0xFF0000}, {'g', 0x00FF00}, {'b', 0x0000FF}, {'w', 0xFFFFFF},
      {'y', 0xFFFF00}, {'c', 0x00FFFF}, {'m', 0xFF00FF}, {'1', 0x111111}, {'2', 0x222222},
      {'3', 0x333333}, {'4', 0x444444}, {'5', 0x555555}, {'6', 0x666666}, {'7', 0x777777},
      {'8', 0x888888}, {'9', 0x999999},
  };
  return colours;
}

uint32_t PictureColour(char c) {
  return PictureColours().at(c);
}

DecodedImage MakeDecodedImage(const Picture& picture) {
  DecodedImage image;
  const int height = static_cast<int>(picture.size());
  // The width is taken from the first row; an empty picture gives a 0 × 0 image.
  const int width = height == 0 ? 0 : static_cast<int>(picture[0].size());
  image.width = static_cast<uint32_t>(width);
  image.height = static_cast<uint32_t>(height);
  image.colour = Surface(width, height, 0);
  image.mask = Surface(width, height, 0xFFFFFF);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const char c = picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (c != '.') {
        image.colour.at(x, y) = PictureColour(c);
        image.mask.at(x, y) = 0;
      }
    }
  }
  image.age = kFreshAge;
  // UpdateOpacity is called only after colour and mask hold their final pixels.
  UpdateOpacity(image);
  return image;
}

namespace {

void Put(ImageIndex& index, ImageCache& cache, uint32_t id, const Picture& picture) {
  auto image = std::make_unique<DecodedImage>(MakeDecodedImage(picture));
  // The index entry carries the picture's width and height. The cache owns the image, and either
  // map replaces any earlier entry under the same id.
  index[id] = ImageEntry{0, 0, image->width, image->height, 0};
  cache[id] = std::move(image);
}

}  // namespace

void PutGumpImage(ClientData& data, uint32_t id, const Picture& picture) {
  Put(data.gumpIndex, data.gumpImageCache, id, picture);
}

void PutArtImage(ClientData& data, uint32_t id, const Picture& picture) {
  Put(data.artIndex, data.artImageCache, id, picture);
}

void PutUndecodableGump(ClientData& data, uint32_t id, uint32_t width, uint32_t height) {
  // The id gets an index entry with kMissingOffset and a size but an empty cache slot.
  data.gumpIndex[id] = ImageEntry{kMissingOffset, 0, width, height, 1};
  data.gumpImageCache[id].reset();
}

void PutFontAtlas(ClientData& data, uint16_t hue, const std::map<char, Picture>& glyphs) {
  auto atlas = std::make_unique<FontAtlas>();
  // Glyphs for codes 32 onward are laid side by side. glyphX is the running width and the atlas
  // height is the tallest glyph. For example, ' ' 2 wide and '!' 3 wide give glyphX 0 and 2 and an
  // atlasWidth of 5. An absent or empty glyph is 0 × 0 and takes no room.
  for (uint32_t i = 0; i < kGlyphCount; ++i) {
    const auto code = static_cast<char>(i + 32);
    const auto found = glyphs.find(code);
    const uint32_t w = found == glyphs.end() || found->second.empty()
                           ? 0
                           : static_cast<uint32_t>(found->second[0].size());
    const uint32_t h = found == glyphs.end() ? 0 : static_cast<uint32_t>(found->second.size());
    atlas->glyphX[i] = atlas->atlasWidth;
    atlas->glyphWidth[i] = w;
    atlas->glyphHeight[i] = h;
    atlas->atlasWidth += w;
    atlas->atlasHeight = std::max(atlas->atlasHeight, h);
  }
  const auto width = static_cast<int>(atlas->atlasWidth);
  const auto height = static_cast<int>(atlas->atlasHeight);
  atlas->colour = Surface(width, height, 0);
  atlas->mask = Surface(width, height, 0xFFFFFF);
  for (const auto& [code, picture] : glyphs) {
    // Goes through unsigned char so that codes above 127 do not turn negative before 32 is taken
    // off.
    const uint32_t i = static_cast<unsigned char>(code) - 32U;
    for (std::size_t y = 0; y < picture.size(); ++y) {
      for (std::size_t x = 0; x < picture[y].size(); ++x) {
        if (picture[y][x] != '.') {
          const int ax = static_cast<int>(atlas->glyphX[i] + x);
          atlas->colour.at(ax, static_cast<int>(y)) = PictureColour(picture[y][x]);
          atlas->mask.at(ax, static_cast<int>(y)) = 0;
        }
      }
    }
  }
  atlas->age = kFreshAge;
  // Replaces any atlas already cached for this hue.
  data.fontAtlasCache[hue] = std::move(atlas);
}
