#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/font_atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  // The index tables are large and unused here, so one record serves every input.
  static ClientData data;
  for (auto& slot : data.fontAtlasCache) {
    slot.reset();
  }
  data.fontFile = ByteSource::FromBytes(std::vector<uint8_t>(bytes, bytes + size));
  for (uint16_t hue : {uint16_t{0}, uint16_t{100}}) {
    const FontAtlas* atlas = GetFontAtlas(data, hue);
    if (atlas == nullptr) {
      continue;
    }
    // The strip must hold every glyph it lists and no more than 255 rows.
    if (atlas->glyphX[kGlyphCount - 1] + atlas->glyphWidth[kGlyphCount - 1] != atlas->atlasWidth ||
        atlas->atlasHeight > 255 || atlas->colour.height() != atlas->mask.height()) {
      __builtin_trap();
    }
  }
  return 0;
}
