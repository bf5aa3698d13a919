#pragma once

// The heavy page the render benchmarks compose: 150 items of every kind over
// the whole canvas of the sample client data set.
#include <iterator>
#include <string>

#include "data/client_data.h"
#include "data/font_atlas.h"
#include "document/document.h"
#include "view/image_sizes.h"

namespace heavy_page {

inline GumpItem Item(ItemType type, uint32_t imageId, int x, int y, int width, int height) {
  GumpItem item;
  item.type = type;
  item.imageId = imageId;
  item.x = x;
  item.y = y;
  item.width = width;
  item.height = height;
  return item;
}

inline ImageSize GumpSize(ClientData& data, uint32_t id) {
  return IndexedImageSize(data.gumpIndex, id).value_or(ImageSize{});
}

// Text measured the way the text dialog does, with the hue-0 glyph widths.
inline int TextWidth(ClientData& data, const std::string& text) {
  const FontAtlas* atlas = GetFontAtlas(data, 0);
  int width = 0;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (atlas != nullptr && code >= 32) {
      width += static_cast<int>(atlas->glyphWidth[code - 32U]);
    }
  }
  return width;
}

// 150 items over the whole canvas: frames of every style in many sizes, gump
// images and buttons, land tiles and static items, plain and sized texts;
// every third item selected. With `backdrop`, page 0 holds a canvas-sized
// frame behind them.
inline void BuildHeavyPages(ClientData& data, GumpPage& background, GumpPage& page, bool backdrop) {
  InitPage(background);
  InitPage(page);
  if (backdrop) {
    AppendItem(background, Item(ItemResizePic, 2620, 4, 4, 1016, 760));
  }
  const uint32_t frames[] = {83, 2520, 2620, 3000, 3500, 3600, 5054, 5100, 9250, 9270};
  const uint32_t gumps[] = {60970, 9200, 9300, 60971, 210, 211, 1209};
  const uint32_t buttons[] = {247, 241, 4005, 4014, 4017};
  for (uint32_t i = 0; i < 150; ++i) {
    const int x = static_cast<int>((i * 137) % 900);
    const int y = static_cast<int>((i * 211) % 680);
    GumpItem item;
    switch (i % 6) {
      case 0:
        item = Item(ItemResizePic, frames[(i / 6) % std::size(frames)], x / 2, y / 2,
                    static_cast<int>(80 + (i * 29) % 320), static_cast<int>(60 + (i * 31) % 240));
        break;
      case 1: {
        const uint32_t id = gumps[(i / 6) % std::size(gumps)];
        const ImageSize size = GumpSize(data, id);
        item = Item(ItemGumpPic, id, x, y, size.width, size.height);
        break;
      }
      case 2: {
        const uint32_t id = i % 4 == 0 ? (i * 7) % 41 : 0x4000 + (i * 7) % 40;
        const ImageSize size = IndexedImageSize(data.artIndex, id).value_or(ImageSize{});
        item = Item(ItemTilePic, id, x, y, size.width, size.height);
        break;
      }
      case 3:
      case 4: {
        const bool sized = i % 6 == 4;
        item = Item(sized ? ItemSizedText : ItemText, 0, x, y, 0, 0);
        item.text = "Line " + std::to_string(i) + ": the quick brown fox";
        item.param = static_cast<int32_t>(i % kHueCount);
        item.width = sized ? 120 : TextWidth(data, item.text);
        item.height = sized ? 8 : 9;
        break;
      }
      default: {
        const uint32_t id = buttons[(i / 6) % std::size(buttons)];
        const ImageSize size = GumpSize(data, id);
        item = Item(ItemPushButton, id, x, y, size.width, size.height);
        item.downImageId = id + 1;
        item.name = "button" + std::to_string(i);
        item.param = static_cast<int32_t>(i);
        break;
      }
    }
    item.selected = i % 3 == 0 ? 1 : 0;
    AppendItem(page, item);
  }
}

}  // namespace heavy_page
